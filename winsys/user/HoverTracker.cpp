/*
 * Tracks one window at a time: Request arms it, the input router reports each pointer position
 * through PointerAt, and the message loop polls TakeHover for a due hover and TimeToHover for how
 * long it may sleep. A leave is pushed onto the router at once, while a hover is built only when
 * polled after its deadline. Reset clears all state, and Forget does so only when given the
 * tracked window.
 */
#include "winsys/user/HoverTracker.h"

#include "winsys/user/Desktop.h"

namespace winsys {

namespace {

constexpr DWORD DefaultHoverTime = 400;

} // namespace

void HoverTracker::Forget(HWND handle) {
    if (FWindow == handle)
        Reset();
}

void HoverTracker::Reset() {
    FWindow = nullptr;
    FFlags = 0;
    FHoverTime = 0;
    FHoverDue = 0;
    FHoverArmed = false;
}

void HoverTracker::PointerAt(HWND window, bool nonClient) {
    if (!FWindow)
        return;
    bool tracksNonClient = (FFlags & TME_NONCLIENT) != 0;
    // Moving to another window, or between the client and non-client part, ends tracking; a leave
    // message goes out only if one was asked for.
    if (window != FWindow || nonClient != tracksNonClient) {
        if (FFlags & TME_LEAVE) {
            MSG leave;
            leave.hwnd = FWindow;
            leave.message = tracksNonClient ? WM_NCMOUSELEAVE : WM_MOUSELEAVE;
            leave.time = FDesktop.Now();
            leave.pt = FDesktop.Router().CursorPos();
            FDesktop.Router().Push(leave);
        }
        Reset();
        return;
    }
    if (FFlags & TME_HOVER) {
        // Each move over the tracked part pushes the deadline back, so the hover comes only once
        // the pointer rests.
        FHoverDue = FDesktop.Now() + FHoverTime;
        FHoverArmed = true;
    }
}

bool HoverTracker::TakeHover(const MessageFilter& filter, bool remove, MSG& out) {
    // The signed difference survives tick wrap-around; a window destroyed meanwhile gets no hover.
    if (!FHoverArmed || int32_t(FHoverDue - FDesktop.Now()) > 0 || !FDesktop.Find(FWindow))
        return false;
    POINT cursor = FDesktop.Router().CursorPos();
    MSG msg;
    msg.hwnd = FWindow;
    msg.message = (FFlags & TME_NONCLIENT) ? WM_NCMOUSEHOVER : WM_MOUSEHOVER;
    msg.time = FDesktop.Now();
    msg.pt = cursor;
    POINT origin = FDesktop.Tree().ClientOrigin(FWindow);
    msg.wParam = FDesktop.Router().Buttons();
    // Like a client mouse message, wParam holds the held buttons and lParam the point relative to
    // the client origin.
    msg.lParam = MAKELPARAM(unsigned(cursor.x - origin.x), unsigned(cursor.y - origin.y));
    if (!filter.Matches(msg))
        return false;
    out = msg;
    if (remove) {
        // A hover is reported once; the window asks again for the next one.
        FHoverArmed = false;
        FFlags &= ~TME_HOVER;
        if (!(FFlags & TME_LEAVE))
            Reset();
    }
    return true;
}

std::optional<DWORD> HoverTracker::TimeToHover(DWORD now) const {
    if (!FHoverArmed)
        return std::nullopt;
    // Example: due 1400 gives 100 at now 1300, and 0 (already due) at 1500.
    return int32_t(FHoverDue - now) > 0 ? FHoverDue - now : 0;
}

bool HoverTracker::Request(const TRACKMOUSEEVENT& request) {
    if (request.dwFlags & TME_CANCEL) {
        // A cancel for another window leaves the flags alone, but still resets when nothing is
        // left to track.
        if (FWindow == request.hwndTrack)
            FFlags &= ~(request.dwFlags & (TME_HOVER | TME_LEAVE));
        if (!(FFlags & (TME_HOVER | TME_LEAVE)))
            Reset();
        return true;
    }
    if (!FDesktop.Find(request.hwndTrack))
        return false;
    HWND under = FDesktop.Tree().WindowFromPoint(FDesktop.Router().CursorPos());
    if (under != request.hwndTrack && !FDesktop.Focus().Capture()) {
        // The mouse is not over the window: a leave request is answered at once.
        if (request.dwFlags & TME_LEAVE)
            FDesktop.Loop().Post(request.hwndTrack,
                                 (request.dwFlags & TME_NONCLIENT) ? WM_NCMOUSELEAVE : WM_MOUSELEAVE, 0, 0);
        return true;
    }
    FWindow = request.hwndTrack;
    FFlags = request.dwFlags & (TME_HOVER | TME_LEAVE | TME_NONCLIENT);
    // Example: a request at Now 1000 with HOVER_DEFAULT or 0 arms the hover for 1400.
    FHoverTime = request.dwHoverTime == HOVER_DEFAULT || request.dwHoverTime == 0 ? DefaultHoverTime
                                                                                  : request.dwHoverTime;
    FHoverArmed = (FFlags & TME_HOVER) != 0;
    FHoverDue = FDesktop.Now() + FHoverTime;
    return true;
}

} // namespace winsys
