/*
 * Desktop handling of focus, activation, mouse capture, enabling, the cursor and interactive frame
 * drags. SetFocus activates the focus window's root first. Activate drops focus from the window it
 * deactivates, and Enable takes focus and capture away from a window it disables. After sending
 * messages, each method re-checks Find and the current field, because handlers may destroy windows
 * or change focus or activation on the way. Frame drags and caption-button presses keep their
 * state in FDrag and FCaptionButton: the Begin methods start them, and ContinueFrameDrag advances
 * them with each input event.
 */
#include "winsys/user/Desktop.h"

#include "winsys/user/Messages.h"
#include "winsys/user/Styles.h"
#include "winsys/user/SystemFrame.h"

#include <algorithm>

namespace winsys {

// Returns the previous focus, or nullptr when refused. Unknown or disabled windows are refused,
// and so is any nonzero answer from the HCBT_SETFOCUS hook.
HWND Desktop::SetFocus(HWND handle) {
    if (handle == FFocus)
        return handle;
    if (handle) {
        Window* w = Find(handle);
        if (!w || (w->Style & WS_DISABLED))
            return nullptr;
        if (FHooks.Call(HCBT_SETFOCUS, WPARAM(handle), LPARAM(FFocus)) != 0)
            return nullptr;
        // Activating the root sends messages that may destroy the window or focus it already,
        // hence the check that follows.
        HWND root = Root(handle);
        if (root != FActive && !Activate(root, false))
            return nullptr;
        // If a handler focused the window during activation, that counts as success and no further
        // messages are sent.
        if (!Find(handle) || FFocus == handle)
            return FFocus == handle ? handle : nullptr;
    }
    HWND old = FFocus;
    // FFocus changes before WM_KILLFOCUS, so the losing window sees the new focus. WM_SETFOCUS
    // goes out only if nothing moved focus or destroyed the window meanwhile.
    FFocus = handle;
    if (old && Find(old))
        Send(old, WM_KILLFOCUS, WPARAM(handle), 0);
    if (handle && FFocus == handle && Find(handle))
        Send(handle, WM_SETFOCUS, WPARAM(old), 0);
    return old;
}

// Works on top-level roots, so a child handle activates its root. nullptr deactivates everything
// and skips the hook. Returns whether handle is the active window at the end.
bool Desktop::Activate(HWND handle, bool byMouse) {
    if (handle) {
        handle = Root(handle);
        if (!handle || (Get(handle).Style & WS_DISABLED))
            return false;
    }
    if (handle == FActive)
        return true;
    CBTACTIVATESTRUCT cbt{byMouse, FActive};
    // The HCBT_ACTIVATE hook receives the new window, the old active one and whether the mouse did
    // it; a nonzero answer vetoes.
    if (handle && FHooks.Call(HCBT_ACTIVATE, WPARAM(handle), PtrToLParam(&cbt)) != 0)
        return false;
    HWND old = FActive;
    FActive = handle;
    // The old window gets WM_NCACTIVATE 0, then WM_ACTIVATE WA_INACTIVE naming the new one. Focus
    // inside it is cleared only if no handler changed the activation meanwhile.
    if (old && Find(old)) {
        Send(old, WM_NCACTIVATE, 0, 0);
        Send(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), LPARAM(handle));
        if (FFocus && (FFocus == old || IsDescendant(old, FFocus)) && FActive == handle)
            SetFocus(nullptr);
    }
    // If a handler activated something else or destroyed handle, the result reports whether handle
    // still ended up active.
    if (!handle || !Find(handle) || FActive != handle)
        return FActive == handle;
    // The newly active window is raised, then told WM_NCACTIVATE 1 and WM_ACTIVATE with
    // WA_CLICKACTIVE or WA_ACTIVE and the old window.
    BringToTop(handle);
    Send(handle, WM_NCACTIVATE, 1, 0);
    Send(handle, WM_ACTIVATE, MAKEWPARAM(byMouse ? WA_CLICKACTIVE : WA_ACTIVE, 0), LPARAM(old));
    return true;
}

void Desktop::ActivateNextAfter(HWND closing) {
    HWND owner = Find(closing) ? Get(closing).Owner : nullptr;
    // The owner comes back first, as after a dialog; else the topmost shown window.
    if (owner && Find(owner) && Visible(owner) && !(Get(owner).Style & WS_DISABLED)) {
        Activate(owner, false);
        return;
    }
    // The closing window, hidden or disabled windows and windows whose class has NeverActive are
    // skipped. If none is left, nothing stays active.
    for (HWND top : FTopLevels) {
        Window& w = Get(top);
        if (top != closing && Visible(top) && !(w.Style & WS_DISABLED) && !w.Class->NeverActive) {
            Activate(top, false);
            return;
        }
    }
    Activate(nullptr, false);
}

// The old holder hears WM_CAPTURECHANGED naming the new holder, after FCapture has changed. No
// message goes out when the same window captures again.
HWND Desktop::SetCapture(HWND handle) {
    HWND old = FCapture;
    FCapture = handle;
    if (old && old != handle)
        Send(old, WM_CAPTURECHANGED, 0, LPARAM(handle));
    return old;
}

void Desktop::ReleaseCapture() {
    HWND old = FCapture;
    FCapture = nullptr;
    if (old)
        Send(old, WM_CAPTURECHANGED, 0, 0);
}

// Returns the previous disabled state. An unchanged state sends no WM_ENABLE. Disabling takes
// focus away from the window and its descendants, and capture away from the window, before
// WM_ENABLE goes out.
bool Desktop::Enable(HWND handle, bool enable) {
    Window& w = Get(handle);
    bool wasDisabled = (w.Style & WS_DISABLED) != 0;
    if (wasDisabled == !enable)
        return wasDisabled;
    if (enable) {
        w.Style &= ~WS_DISABLED;
    } else {
        w.Style |= WS_DISABLED;
        if (FFocus && (FFocus == handle || IsDescendant(handle, FFocus)))
            SetFocus(nullptr);
        if (FCapture == handle)
            ReleaseCapture();
    }
    Send(handle, WM_ENABLE, enable ? 1 : 0, 0);
    return wasDisabled;
}

void Desktop::SetCursor(int cursorId) {
    // The backend is told only when the cursor actually changes.
    if (cursorId == FCursorId)
        return;
    FCursorId = cursorId;
    FBackend->SetCursor(cursorId);
}

// Starts only while the left button is down. It snapshots the cursor, the start rectangle (parent
// coordinates for a child, screen coordinates for a top-level) and the track-size limits, which
// are asked once per drag.
void Desktop::BeginFrameDrag(HWND handle, int hitTest) {
    if (!(FButtons & MK_LBUTTON) || !Find(handle))
        return;
    Window& w = Get(handle);
    FDrag = {};
    FDrag.Window = handle;
    FDrag.Hit = hitTest;
    FDrag.Start = FCursor;
    FDrag.StartRect = w.Parent ? w.Rect : ScreenRect(handle);
    FDrag.Limits = AskLimits(handle);
}

// Returns true when the event belongs to a drag, false when it should go on as usual.
bool Desktop::ContinueFrameDrag(const InputEvent& event) {
    if (FCaptionButton.Tracking) {
        HWND handle = FCaptionButton.Window;
        if (!Find(handle)) {
            FCaptionButton = {};
            return false;
        }
        // Each event hit-tests again, and the frame is repainted whenever Inside flips.
        bool inside = Send(handle, WM_NCHITTEST, 0, PointToLParam(event.Screen)) == FCaptionButton.Hit;
        if (inside != FCaptionButton.Inside) {
            FCaptionButton.Inside = inside;
            Invalidate(handle, nullptr, false, true, false);
        }
        if (event.Type != InputEvent::Kind::MouseUp)
            return true;
        // The release goes on to the window as WM_NCLBUTTONUP, which fires an armed button.
        if (inside)
            FCaptionButton.Tracking = false;
        else
            FCaptionButton = {};
        Invalidate(handle, nullptr, false, true, false);
        return false;
    }
    if (!FDrag.Window)
        return false;
    // Button release, or the window's destruction, ends the drag and consumes the event.
    if (!Find(FDrag.Window) || event.Type == InputEvent::Kind::MouseUp) {
        FDrag = {};
        return true;
    }
    if (event.Type != InputEvent::Kind::MouseMove)
        return true;
    // Deltas are taken from the start cursor and applied to the start rectangle, so repeated moves
    // do not drift.
    int dx = event.Screen.x - FDrag.Start.x, dy = event.Screen.y - FDrag.Start.y;
    RECT r = FDrag.StartRect;
    const MINMAXINFO& limits = FDrag.Limits;
    int minW = limits.ptMinTrackSize.x, minH = limits.ptMinTrackSize.y;
    int maxW = limits.ptMaxTrackSize.x, maxH = limits.ptMaxTrackSize.y;
    switch (FDrag.Hit) {
    case HTCAPTION:
        r = OffsetRect(r, dx, dy);
        break;
    default: {
        bool left = FDrag.Hit == HTLEFT || FDrag.Hit == HTTOPLEFT || FDrag.Hit == HTBOTTOMLEFT;
        bool right = FDrag.Hit == HTRIGHT || FDrag.Hit == HTTOPRIGHT || FDrag.Hit == HTBOTTOMRIGHT;
        bool top = FDrag.Hit == HTTOP || FDrag.Hit == HTTOPLEFT || FDrag.Hit == HTTOPRIGHT;
        bool bottom = FDrag.Hit == HTBOTTOM || FDrag.Hit == HTBOTTOMLEFT || FDrag.Hit == HTBOTTOMRIGHT;
        // The opposite edge stays put and the size is clamped. Example: width 200, min 100,
        // dragging the left edge with dx 150 gives width 100, with left = right - 100.
        if (left)
            r.left = r.right - std::clamp(r.Width() - dx, minW, maxW);
        if (right)
            r.right = r.left + std::clamp(r.Width() + dx, minW, maxW);
        if (top)
            r.top = r.bottom - std::clamp(r.Height() - dy, minH, maxH);
        if (bottom)
            r.bottom = r.top + std::clamp(r.Height() + dy, minH, maxH);
        break;
    }
    }
    // The drag keeps the z-order and does not activate the window.
    SetPos(FDrag.Window, nullptr, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    return true;
}

void Desktop::BeginCaptionButton(HWND handle, int hitTest) {
    if (!(FButtons & MK_LBUTTON))
        return;
    // Window, hit code, Tracking and Inside, so the button looks pressed at once.
    FCaptionButton = {handle, hitTest, true, true};
    Invalidate(handle, nullptr, false, true, false);
}

int Desktop::PressedCaptionButton(HWND handle) const {
    // Nonzero only while tracking with the pointer inside; it gives the hit code of the button to
    // draw pressed.
    return FCaptionButton.Window == handle && FCaptionButton.Tracking && FCaptionButton.Inside
               ? FCaptionButton.Hit
               : 0;
}

bool Desktop::TakeArmedCaptionButton(HWND handle, int hitTest) {
    // The state is cleared whether or not the button was armed, so each release is taken at most
    // once.
    bool armed = FCaptionButton.Window == handle && FCaptionButton.Hit == hitTest && !FCaptionButton.Tracking;
    FCaptionButton = {};
    return armed;
}

} // namespace winsys
