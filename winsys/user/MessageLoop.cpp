/*
 * Holds the posted-message queue and the quit request, and draws messages for Fetch from the
 * queue, the input router, the hover tracker, painting and timers. Fetch first polls the display
 * without blocking, then tries each source; when none has anything it presents the surfaces and,
 * if waiting, sleeps on the display until the nearest timer or hover deadline.
 */
#include "winsys/user/MessageLoop.h"

#include "winsys/user/Desktop.h"

#include <algorithm>

namespace winsys {

void MessageLoop::Post(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    MSG msg;
    msg.hwnd = handle;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = FDesktop.Now();
    msg.pt = FDesktop.Router().CursorPos();
    FQueue.Post(msg);
}

void MessageLoop::PostQuit(int exitCode) {
    // Quit is a flag, not a queued message; a second call only replaces the exit code.
    FQuit = true;
    FQuitCode = exitCode;
}

bool MessageLoop::TakeQuit(const MessageFilter& filter, bool remove, MSG& msg) {
    // WM_QUIT has no window, so only the range is checked; a filter with Min 0 always lets it
    // through.
    if (!FQuit || (filter.Min != 0 && (WM_QUIT < filter.Min || WM_QUIT > filter.Max)))
        return false;
    msg = MSG{};
    msg.message = WM_QUIT;
    msg.wParam = WPARAM(FQuitCode);
    msg.time = FDesktop.Now();
    if (remove)
        FQuit = false;
    return true;
}

bool MessageLoop::Fetch(MSG& msg, const MessageFilter& filter, bool remove, bool wait) {
    InputRouter& input = FDesktop.Router();
    for (;;) {
        FDesktop.Display().WaitInput(0, input);
        if (FQueue.TakePosted(filter, remove, msg) || TakeQuit(filter, remove, msg) ||
            input.Take(filter, remove, msg) || FDesktop.Hover().TakeHover(filter, remove, msg) ||
            FDesktop.Painting().FindPaint(filter, msg) ||
            FQueue.TakeDueTimer(filter, remove, FDesktop.Now(), msg))
            return true;
        FDesktop.Surfaces().PresentAll();
        if (!wait)
            return false;
        std::optional<DWORD> wake = TimeToWake();
        // -1 waits without a time limit when no timer or hover is pending.
        FDesktop.Display().WaitInput(wake ? int(*wake) : -1, input);
    }
}

std::optional<DWORD> MessageLoop::TimeToWake() {
    DWORD now = FDesktop.Now();
    std::optional<DWORD> wake = FQueue.TimeToNextTimer(now);
    if (std::optional<DWORD> hover = FDesktop.Hover().TimeToHover(now))
        wake = wake ? std::min(*wake, *hover) : *hover;
    return wake;
}

LRESULT MessageLoop::Dispatch(const MSG& msg) {
    if (msg.message == WM_TIMER) {
        // A timer with a callback runs it here instead of being sent to a window.
        if (TIMERPROC callback = FQueue.TimerCallback(msg.hwnd, msg.wParam)) {
            callback(msg.hwnd, WM_TIMER, msg.wParam, msg.time);
            return 0;
        }
    }
    // Messages without a window, such as a thread timer with no callback, are dropped.
    if (!msg.hwnd)
        return 0;
    return FDesktop.Sender().Send(msg.hwnd, msg.message, msg.wParam, msg.lParam);
}

} // namespace winsys
