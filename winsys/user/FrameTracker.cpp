/*
 * Keeps the two kinds of frame mouse work: a drag that moves or sizes a window, and a pressed
 * caption button. The Begin calls record state only while the left button is down. Continue then
 * receives the following mouse events; caption tracking takes precedence, and the return value
 * says whether the event was consumed. A caption button goes from tracking (held) to armed
 * (released over it, Tracking false) to cleared; TakeArmedCaptionButton ends the armed phase when
 * WM_NCLBUTTONUP arrives. Forget drops any state for a window that goes away.
 */
#include "winsys/user/FrameTracker.h"

#include "winsys/user/Desktop.h"

#include <algorithm>

namespace winsys {

void FrameTracker::Forget(HWND handle) {
    if (FDrag.Window == handle)
        FDrag = {};
    if (FCaptionButton.Window == handle)
        FCaptionButton = {};
}

void FrameTracker::BeginDrag(HWND handle, int hitTest) {
    if (!(FDesktop.Router().Buttons() & MK_LBUTTON) || !FDesktop.Find(handle))
        return;
    Window& w = FDesktop.Get(handle);
    FDrag = {};
    FDrag.Window = handle;
    FDrag.Hit = hitTest;
    FDrag.Start = FDesktop.Router().CursorPos();
    // A child window starts from its stored Rect, a top-level window from its screen rectangle.
    // The limits are asked for once, so every later move clamps to the same values.
    FDrag.StartRect = w.Parent ? w.Rect : FDesktop.Tree().ScreenRect(handle);
    FDrag.Limits = FDesktop.Placement().AskLimits(handle);
}

void FrameTracker::BeginCaptionButton(HWND handle, int hitTest) {
    if (!(FDesktop.Router().Buttons() & MK_LBUTTON))
        return;
    // Starts out tracking with the pointer inside, and repaints so the button is drawn pressed.
    FCaptionButton = {handle, hitTest, true, true};
    FDesktop.Painting().Invalidate(handle, nullptr, false, true, false);
}

int FrameTracker::PressedCaptionButton(HWND handle) const {
    // Once the button is released and only armed, this returns 0, so the button is drawn up again.
    return FCaptionButton.Window == handle && FCaptionButton.Tracking && FCaptionButton.Inside
               ? FCaptionButton.Hit
               : 0;
}

bool FrameTracker::TakeArmedCaptionButton(HWND handle, int hitTest) {
    // Only an armed button counts; a button still held or one released elsewhere gives false. The
    // state is cleared either way.
    bool armed = FCaptionButton.Window == handle && FCaptionButton.Hit == hitTest && !FCaptionButton.Tracking;
    FCaptionButton = {};
    return armed;
}

bool FrameTracker::Continue(const InputEvent& event) {
    if (FCaptionButton.Tracking)
        return ContinueCaptionButton(event);
    return ContinueDrag(event);
}

bool FrameTracker::ContinueCaptionButton(const InputEvent& event) {
    HWND handle = FCaptionButton.Window;
    if (!FDesktop.Find(handle)) {
        FCaptionButton = {};
        return false;
    }
    // The window's own hit test decides whether the pointer is still on the button. A repaint
    // happens only when that changes.
    bool inside =
        FDesktop.Sender().Send(handle, WM_NCHITTEST, 0, PointToLParam(event.Screen)) == FCaptionButton.Hit;
    if (inside != FCaptionButton.Inside) {
        FCaptionButton.Inside = inside;
        FDesktop.Painting().Invalidate(handle, nullptr, false, true, false);
    }
    // Every event before the release is consumed.
    if (event.Type != InputEvent::Kind::MouseUp)
        return true;
    // The release goes on to the window as WM_NCLBUTTONUP, which fires an armed button.
    if (inside)
        FCaptionButton.Tracking = false;
    else
        FCaptionButton = {};
    FDesktop.Painting().Invalidate(handle, nullptr, false, true, false);
    // Returning false lets the release reach the window.
    return false;
}

bool FrameTracker::ContinueDrag(const InputEvent& event) {
    if (!FDrag.Window)
        return false;
    // A release, or a window that has gone, ends the drag. That release is still consumed.
    if (!FDesktop.Find(FDrag.Window) || event.Type == InputEvent::Kind::MouseUp) {
        FDrag = {};
        return true;
    }
    if (event.Type != InputEvent::Kind::MouseMove)
        return true;
    RECT r = DraggedRect(event.Screen.x - FDrag.Start.x, event.Screen.y - FDrag.Start.y);
    // The z-order and activation are left as they are while the window moves.
    FDesktop.Placement().SetPos(FDrag.Window, nullptr, r.left, r.top, r.Width(), r.Height(),
                                SWP_NOZORDER | SWP_NOACTIVATE);
    return true;
}

// A caption drag moves the rectangle unchanged. A border drag keeps the opposite edge fixed and
// clamps the new size to the limits. Example: with width 300, minimum 100 and the left border
// dragged by dx +250, the width becomes 300 - 250 = 50, is clamped to 100, and left is set to
// right - 100.
RECT FrameTracker::DraggedRect(int dx, int dy) const {
    RECT r = FDrag.StartRect;
    if (FDrag.Hit == HTCAPTION)
        return OffsetRect(r, dx, dy);
    const MINMAXINFO& limits = FDrag.Limits;
    int minW = limits.ptMinTrackSize.x, minH = limits.ptMinTrackSize.y;
    int maxW = limits.ptMaxTrackSize.x, maxH = limits.ptMaxTrackSize.y;
    int hit = FDrag.Hit;
    bool left = hit == HTLEFT || hit == HTTOPLEFT || hit == HTBOTTOMLEFT;
    bool right = hit == HTRIGHT || hit == HTTOPRIGHT || hit == HTBOTTOMRIGHT;
    bool top = hit == HTTOP || hit == HTTOPLEFT || hit == HTTOPRIGHT;
    bool bottom = hit == HTBOTTOM || hit == HTBOTTOMLEFT || hit == HTBOTTOMRIGHT;
    if (left)
        r.left = r.right - std::clamp(r.Width() - dx, minW, maxW);
    if (right)
        r.right = r.left + std::clamp(r.Width() + dx, minW, maxW);
    if (top)
        r.top = r.bottom - std::clamp(r.Height() - dy, minH, maxH);
    if (bottom)
        r.bottom = r.top + std::clamp(r.Height() + dy, minH, maxH);
    return r;
}

} // namespace winsys
