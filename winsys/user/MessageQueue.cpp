/*
 * Holds posted messages in arrival order and timers with a due tick, and answers the message loop:
 * take a matching posted message, take a due timer, time until the next timer, and a timer's
 * callback. Timers are never queued; a WM_TIMER is built each time a timer is found due.
 * ForgetWindow drops both the posted messages and the timers of a window.
 */
#include "winsys/user/MessageQueue.h"

#include "winsys/user/Messages.h"

#include <algorithm>

namespace winsys {

namespace {

// Tick counts wrap; a deadline is reached when the signed distance to it is not positive.
bool Reached(DWORD now, DWORD due) {
    // Example: now 0xFFFFFF00 and due 0x100 differ by 0x200 as signed, so the deadline is still
    // ahead despite the wrap.
    return int32_t(due - now) <= 0;
}

} // namespace

bool MessageFilter::Matches(const MSG& msg) const {
    if (Window && msg.hwnd != Window)
        return false;
    // A range of 0 to 0 matches every message.
    if (Min == 0 && Max == 0)
        return true;
    return msg.message >= Min && msg.message <= Max;
}

bool MessageQueue::TakePosted(const MessageFilter& filter, bool remove, MSG& out) {
    auto it = std::find_if(FPosted.begin(), FPosted.end(), [&](const MSG& m) { return filter.Matches(m); });
    if (it == FPosted.end())
        return false;
    out = *it;
    if (remove)
        FPosted.erase(it);
    return true;
}

void MessageQueue::ForgetWindow(HWND window) {
    std::erase_if(FPosted, [&](const MSG& m) { return m.hwnd == window; });
    std::erase_if(FTimers, [&](const Timer& t) { return t.Window == window; });
}

UINT_PTR MessageQueue::SetTimer(HWND window, UINT_PTR id, UINT intervalMs, TIMERPROC proc, DWORD now) {
    // A thread timer gets a fresh identifier on each call, so it never replaces an earlier one.
    if (!window)
        id = FNextThreadTimerId++;
    // A zero interval becomes 1 ms.
    DWORD interval = std::max<DWORD>(intervalMs, 1);
    for (Timer& timer : FTimers) {
        // Setting an existing window timer again restarts it with the new interval and callback.
        if (timer.Window == window && timer.Id == id) {
            timer.Interval = interval;
            timer.Due = now + interval;
            timer.Proc = std::move(proc);
            return id;
        }
    }
    FTimers.push_back({window, id, interval, now + interval, std::move(proc)});
    return id;
}

bool MessageQueue::KillTimer(HWND window, UINT_PTR id) {
    return std::erase_if(FTimers, [&](const Timer& t) { return t.Window == window && t.Id == id; }) > 0;
}

bool MessageQueue::TakeDueTimer(const MessageFilter& filter, bool remove, DWORD now, MSG& out) {
    // Timers are checked in the order they were set; the first due one that matches wins.
    for (Timer& timer : FTimers) {
        if (!Reached(now, timer.Due))
            continue;
        MSG msg;
        msg.hwnd = timer.Window;
        msg.message = WM_TIMER;
        msg.wParam = timer.Id;
        msg.time = now;
        if (!filter.Matches(msg))
            continue;
        out = msg;
        if (remove)
            timer.Due = now + timer.Interval;
        return true;
    }
    return false;
}

std::optional<DWORD> MessageQueue::TimeToNextTimer(DWORD now) const {
    std::optional<DWORD> best;
    for (const Timer& timer : FTimers) {
        // An overdue timer counts as 0, so the loop does not sleep.
        DWORD wait = Reached(now, timer.Due) ? 0 : timer.Due - now;
        if (!best || wait < *best)
            best = wait;
    }
    return best;
}

TIMERPROC MessageQueue::TimerCallback(HWND window, UINT_PTR id) const {
    for (const Timer& timer : FTimers)
        if (timer.Window == window && timer.Id == id)
            return timer.Proc;
    return nullptr;
}

} // namespace winsys
