/*
 * Keeps three handles (the focus window, the active top-level window and the mouse capture) and
 * performs every change to them together with its notifications. The focus can only enter an
 * enabled window, and moving it first activates that window's root. Activating a new root takes
 * the focus out of the old one, and disabling a window drops any focus and capture inside it. Sent
 * messages and CBT hooks can run other code, so the handles are checked again after each send.
 * Forget clears any handle that names the given window.
 */
#include "winsys/user/FocusTracker.h"

#include "winsys/user/Desktop.h"

namespace winsys {

void FocusTracker::Forget(HWND handle) {
    if (FFocus == handle)
        FFocus = nullptr;
    if (FActive == handle)
        FActive = nullptr;
    if (FCapture == handle)
        FCapture = nullptr;
}

// Asking for the current focus returns it and sends nothing. A CBT hook returning nonzero vetoes
// the move.
HWND FocusTracker::SetFocus(HWND handle) {
    if (handle == FFocus)
        return handle;
    if (handle) {
        Window* w = FDesktop.Find(handle);
        if (!w || (w->Style & WS_DISABLED))
            return nullptr;
        if (FDesktop.Hooks().Call(HCBT_SETFOCUS, WPARAM(handle), LPARAM(FFocus)) != 0)
            return nullptr;
        HWND root = FDesktop.Tree().Root(handle);
        if (root != FActive && !Activate(root, false))
            return nullptr;
        // Activation sends messages that may have destroyed the window or moved the focus already.
        // If the focus is already on the window, nothing more is sent.
        if (!FDesktop.Find(handle) || FFocus == handle)
            return FFocus == handle ? handle : nullptr;
    }
    HWND old = FFocus;
    // FFocus changes before WM_KILLFOCUS, so the losing window already sees the new focus.
    // WM_SETFOCUS is sent only if the focus did not move again during that message. A null handle
    // sends only WM_KILLFOCUS.
    FFocus = handle;
    if (old && FDesktop.Find(old))
        FDesktop.Sender().Send(old, WM_KILLFOCUS, WPARAM(handle), 0);
    if (handle && FFocus == handle && FDesktop.Find(handle))
        FDesktop.Sender().Send(handle, WM_SETFOCUS, WPARAM(old), 0);
    return old;
}

void FocusTracker::DropFocusWithin(HWND handle) {
    if (FFocus && (FFocus == handle || FDesktop.Tree().IsDescendant(handle, FFocus)))
        SetFocus(nullptr);
}

// Any window is reduced to its root first, and a disabled root is refused. Reactivating the active
// window returns true and sends nothing. Returns whether the window really ended up active, since
// the messages to the old window may change FActive.
bool FocusTracker::Activate(HWND handle, bool byMouse) {
    if (handle) {
        handle = FDesktop.Tree().Root(handle);
        if (!handle || (FDesktop.Get(handle).Style & WS_DISABLED))
            return false;
    }
    if (handle == FActive)
        return true;
    CBTACTIVATESTRUCT cbt{byMouse, FActive};
    if (handle && FDesktop.Hooks().Call(HCBT_ACTIVATE, WPARAM(handle), PtrToLParam(&cbt)) != 0)
        return false;
    HWND old = FActive;
    FActive = handle;
    MessageSender& sender = FDesktop.Sender();
    if (old && FDesktop.Find(old)) {
        sender.Send(old, WM_NCACTIVATE, 0, 0);
        sender.Send(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), LPARAM(handle));
        // The old window loses its focus only if nothing else was activated while it handled
        // WM_ACTIVATE.
        if (FActive == handle)
            DropFocusWithin(old);
    }
    if (!handle || !FDesktop.Find(handle) || FActive != handle)
        return FActive == handle;
    // The new window is raised before its WM_NCACTIVATE and WM_ACTIVATE.
    FDesktop.Placement().BringToTop(handle);
    sender.Send(handle, WM_NCACTIVATE, 1, 0);
    sender.Send(handle, WM_ACTIVATE, MAKEWPARAM(byMouse ? WA_CLICKACTIVE : WA_ACTIVE, 0), LPARAM(old));
    return true;
}

void FocusTracker::ActivateNextAfter(HWND closing) {
    WindowTree& tree = FDesktop.Tree();
    HWND owner = tree.Find(closing) ? tree.Get(closing).Owner : nullptr;
    // The owner comes back first, as after a dialog; else the topmost shown window.
    if (owner && tree.Find(owner) && tree.Visible(owner) && !(tree.Get(owner).Style & WS_DISABLED)) {
        Activate(owner, false);
        return;
    }
    for (HWND top : tree.TopLevels()) {
        Window& w = tree.Get(top);
        if (top != closing && tree.Visible(top) && !(w.Style & WS_DISABLED) && !w.Class->NeverActive) {
            Activate(top, false);
            return;
        }
    }
    // With no candidate, nothing stays active.
    Activate(nullptr, false);
}

HWND FocusTracker::SetCapture(HWND handle) {
    HWND old = FCapture;
    FCapture = handle;
    // Setting the capture to the window that already holds it sends nothing.
    if (old && old != handle)
        FDesktop.Sender().Send(old, WM_CAPTURECHANGED, 0, LPARAM(handle));
    return old;
}

void FocusTracker::ReleaseCapture() {
    HWND old = FCapture;
    FCapture = nullptr;
    if (old)
        FDesktop.Sender().Send(old, WM_CAPTURECHANGED, 0, 0);
}

// An unchanged state returns at once and sends nothing. When disabling, the focus and capture are
// dropped after the style bit is set, and WM_ENABLE goes out last.
bool FocusTracker::Enable(HWND handle, bool enable) {
    Window& w = FDesktop.Get(handle);
    bool wasDisabled = (w.Style & WS_DISABLED) != 0;
    if (wasDisabled == !enable)
        return wasDisabled;
    if (enable) {
        w.Style &= ~WS_DISABLED;
    } else {
        w.Style |= WS_DISABLED;
        DropFocusWithin(handle);
        if (FCapture == handle)
            ReleaseCapture();
    }
    FDesktop.Sender().Send(handle, WM_ENABLE, enable ? 1 : 0, 0);
    return wasDisabled;
}

} // namespace winsys
