#pragma once
// The GUI thread's queue of posted messages and its window timers. Posted messages come out in
// the order they went in; a timer is due once its interval has passed and fires again an interval
// after it was taken, so a slow handler never makes a backlog of WM_TIMER messages.
#include "winsys/user/WinTypes.h"

#include <deque>
#include <optional>
#include <vector>

namespace winsys {

struct MessageFilter {
    HWND Window = nullptr; // null: any window
    UINT Min = 0;
    UINT Max = 0; // 0 and 0: any message

    bool Matches(const MSG& msg) const;
};

class MessageQueue {
public:
    void Post(const MSG& msg) { FPosted.push_back(msg); }
    // The first posted message that matches, removed when remove is set.
    bool TakePosted(const MessageFilter& filter, bool remove, MSG& out);
    // Drops everything posted to a window that no longer exists.
    void ForgetWindow(HWND window);

    UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT intervalMs, TIMERPROC proc, DWORD now);
    bool KillTimer(HWND window, UINT_PTR id);
    // A WM_TIMER message for the first due timer that matches; taking it restarts the interval.
    bool TakeDueTimer(const MessageFilter& filter, bool remove, DWORD now, MSG& out);
    // Milliseconds until the next timer is due, none without timers.
    std::optional<DWORD> TimeToNextTimer(DWORD now) const;
    // The callback given with a timer, or null.
    TIMERPROC TimerCallback(HWND window, UINT_PTR id) const;

private:
    struct Timer {
        HWND Window;
        UINT_PTR Id;
        DWORD Interval;
        DWORD Due;
        TIMERPROC Proc;
    };

    std::deque<MSG> FPosted;
    std::vector<Timer> FTimers;
    UINT_PTR FNextThreadTimerId = 1;
};

} // namespace winsys
