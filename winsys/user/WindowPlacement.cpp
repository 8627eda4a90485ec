/*
 * Moves, sizes, shows, hides, minimizes, maximizes, restores and reshapes windows. SetPos is the
 * core. It lets the procedure edit a WINDOWPOS through WM_WINDOWPOSCHANGING and applies the
 * rectangle and visibility. It then recomputes the client area with WM_NCCALCSIZE, restacks,
 * invalidates and reports what really changed in WM_WINDOWPOSCHANGED. Show and the state methods
 * build on SetPos and on the focus tracker, and top-level windows are mirrored to the display
 * through PlaceInBackend. Sent messages may destroy the window, so most sends are followed by a
 * fresh lookup.
 */
#include "winsys/user/WindowPlacement.h"

#include "winsys/user/Desktop.h"
#include "winsys/user/SystemFrame.h"

#include <algorithm>

namespace winsys {

MINMAXINFO WindowPlacement::AskLimits(HWND handle) {
    SystemFrame frame = FrameOf(FDesktop.Get(handle));
    // The frame is measured on a 1000 by 1000 window, so the default minimum is the frame's
    // thickness, plus 100 in width: a 984 by 960 client area gives 116 by 40.
    RECT inside = frame.ClientArea(RECT{0, 0, 1000, 1000});
    SIZE screen = FDesktop.Display().ScreenSize();
    // Value-initialised, so ptMaxPosition defaults to (0, 0); WM_GETMINMAXINFO may change any
    // field.
    MINMAXINFO limits{};
    limits.ptMaxSize = {screen.cx, screen.cy};
    limits.ptMinTrackSize = {1000 - inside.Width() + 100, 1000 - inside.Height()};
    limits.ptMaxTrackSize = {1 << 15, 1 << 15};
    FDesktop.Sender().Send(handle, WM_GETMINMAXINFO, 0, PtrToLParam(&limits));
    return limits;
}

void WindowPlacement::RecalcClient(Window& window) {
    NCCALCSIZE_PARAMS params;
    params.rgrc[0] = window.Rect;
    HWND handle = window.Handle;
    // wParam 1 asks for the client rectangle in rgrc[0], given the window rectangle in parent
    // coordinates.
    FDesktop.Sender().Send(handle, WM_NCCALCSIZE, 1, PtrToLParam(&params));
    Window* w = FDesktop.Find(handle);
    if (!w)
        return;
    // The result is shifted to window-relative and clamped so Client never extends outside the
    // window or has negative size. For example, Rect {100,100,300,250} and a returned
    // {104,130,296,246} give Client {4,30,196,146}.
    RECT c = OffsetRect(params.rgrc[0], -w->Rect.left, -w->Rect.top);
    c.left = std::clamp(c.left, 0, w->Width());
    c.top = std::clamp(c.top, 0, w->Height());
    c.right = std::clamp(c.right, c.left, w->Width());
    c.bottom = std::clamp(c.bottom, c.top, w->Height());
    w->Client = c;
}

bool WindowPlacement::SetPos(HWND handle, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    Window* w = FDesktop.Find(handle);
    if (!w)
        return false;
    // Negative sizes become zero, and the NOMOVE and NOSIZE parts are filled from the current
    // rectangle, so WM_WINDOWPOSCHANGING sees complete values it may edit.
    WINDOWPOS pos{handle, insertAfter, x, y, std::max(cx, 0), std::max(cy, 0), flags};
    if (flags & SWP_NOMOVE)
        pos.x = w->Rect.left, pos.y = w->Rect.top;
    if (flags & SWP_NOSIZE)
        pos.cx = w->Width(), pos.cy = w->Height();
    FDesktop.Sender().Send(handle, WM_WINDOWPOSCHANGING, 0, PtrToLParam(&pos));
    w = FDesktop.Find(handle);
    if (!w)
        return false;
    PaintScheduler& painting = FDesktop.Painting();
    RECT old = w->Rect;
    RECT oldClient = OffsetRect(w->Client, old.left, old.top);
    RECT now{pos.x, pos.y, pos.x + pos.cx, pos.y + pos.cy};
    bool moved = now.left != old.left || now.top != old.top;
    bool sized = now.Width() != old.Width() || now.Height() != old.Height();
    bool wasVisible = (w->Style & WS_VISIBLE) != 0;
    // Show and hide count only when they change visibility.
    bool show = (pos.flags & SWP_SHOWWINDOW) && !wasVisible;
    bool hide = (pos.flags & SWP_HIDEWINDOW) && wasVisible;
    // A visible child's old rectangle is invalidated in its parent so the area it leaves is
    // repainted.
    if (w->Parent && wasVisible && (moved || sized || hide)) {
        Region uncovered(old);
        painting.Invalidate(w->Parent, &uncovered, true, false, false);
    }
    w = &FDesktop.Get(handle);
    w->Rect = now;
    if (show)
        w->Style |= WS_VISIBLE;
    if (hide)
        w->Style &= ~WS_VISIBLE;
    // The client area is recomputed only on a size or frame change, and a top-level surface is
    // resized only on a real size change.
    if (sized || (pos.flags & SWP_FRAMECHANGED)) {
        RecalcClient(*w);
        if (!(w = FDesktop.Find(handle)))
            return false;
        if (!w->Parent && sized)
            FDesktop.Surfaces().ResizeSurface(*w);
    }
    if (!(pos.flags & SWP_NOZORDER)) {
        FDesktop.Tree().Restack(handle, pos.hwndInsertAfter);
        if (!w->Parent)
            FDesktop.Display().ZOrderChanged(FDesktop.Tree().TopLevels());
    }
    // A top-level window that only moved is not invalidated, since its surface holds its own
    // pixels; a moved child must be painted again at its new place.
    if (!(pos.flags & SWP_NOREDRAW) &&
        (sized || show || (pos.flags & SWP_FRAMECHANGED) || (moved && w->Parent)))
        painting.Invalidate(handle, nullptr, true, true, true);
    if (!w->Parent && (moved || sized || show || hide))
        PlaceInBackend(handle);
    // The flags reported describe what actually changed; a call that asks to move to the current
    // position reports SWP_NOMOVE.
    if (!moved)
        pos.flags |= SWP_NOMOVE;
    if (!sized)
        pos.flags |= SWP_NOSIZE;
    // A new frame can change the client area of a window that kept its size and place.
    RECT client = OffsetRect(w->Client, w->Rect.left, w->Rect.top);
    if (client.Width() == oldClient.Width() && client.Height() == oldClient.Height())
        pos.flags |= SWP_NOCLIENTSIZE;
    if (client.left == oldClient.left && client.top == oldClient.top)
        pos.flags |= SWP_NOCLIENTMOVE;
    FDesktop.Sender().Send(handle, WM_WINDOWPOSCHANGED, 0, PtrToLParam(&pos));
    return true;
}

void WindowPlacement::PlaceInBackend(HWND handle) {
    Window& w = FDesktop.Get(handle);
    FDesktop.Display().WindowPlaced(handle, w.Rect, (w.Style & WS_VISIBLE) != 0,
                                    (w.Style & WS_MINIMIZE) != 0);
}

// The return value is the visibility before the call.
bool WindowPlacement::Show(HWND handle, int command) {
    Window& w = FDesktop.Get(handle);
    FocusTracker& focus = FDesktop.Focus();
    bool wasVisible = (w.Style & WS_VISIBLE) != 0;
    switch (command) {
    case SW_HIDE: {
        // Hiding a hidden window does nothing and returns false. Hiding also drops focus inside
        // the window and passes activation on if it was active.
        if (!wasVisible)
            return false;
        FDesktop.Sender().Send(handle, WM_SHOWWINDOW, 0, 0);
        bool wasActive = focus.Active() == handle;
        SetPos(handle, nullptr, 0, 0, 0, 0,
               SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        focus.DropFocusWithin(handle);
        if (wasActive)
            focus.ActivateNextAfter(handle);
        return true;
    }
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_MAXIMIZE:
    case SW_RESTORE:
        // State commands first show the window without activating it; the state methods then
        // decide on activation.
        if (!wasVisible) {
            FDesktop.Sender().Send(handle, WM_SHOWWINDOW, 1, 0);
            SetPos(handle, nullptr, 0, 0, 0, 0,
                   SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        SetWindowState(handle, command);
        return wasVisible;
    default:
        break;
    }
    // Children never activate, and neither does SW_SHOWNA or SW_SHOWNOACTIVATE; an activating show
    // also lets SetPos restack.
    bool activate = command != SW_SHOWNA && command != SW_SHOWNOACTIVATE && !w.Parent;
    if (!wasVisible) {
        FDesktop.Sender().Send(handle, WM_SHOWWINDOW, 1, 0);
        SetPos(handle, nullptr, 0, 0, 0, 0,
               SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | (activate ? 0 : SWP_NOACTIVATE | SWP_NOZORDER));
    }
    if (activate && FDesktop.Find(handle))
        focus.Activate(handle, false);
    return wasVisible;
}

void WindowPlacement::BringToTop(HWND handle) {
    const std::vector<HWND>& list = FDesktop.Tree().Siblings(handle);
    // Children are kept topmost first, so a window already at the front is left alone and no
    // messages are sent.
    if (!list.empty() && list.front() == handle)
        return;
    SetPos(handle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void WindowPlacement::SetWindowState(HWND handle, int command) {
    if (command == SW_MINIMIZE || command == SW_SHOWMINIMIZED)
        Minimize(handle);
    else if (command == SW_MAXIMIZE)
        Maximize(handle);
    else
        Restore(handle);
}

void WindowPlacement::Minimize(HWND handle) {
    Window& w = FDesktop.Get(handle);
    if (w.Style & WS_MINIMIZE)
        return;
    // RestoreRect is saved only from the normal state, so minimizing a maximized window keeps the
    // normal rectangle for a later restore.
    if (!(w.Style & WS_MAXIMIZE))
        w.RestoreRect = w.Rect;
    // The rectangle stays as it is; only the style and the display change.
    w.Style |= WS_MINIMIZE;
    PlaceInBackend(handle);
    FDesktop.Sender().Send(handle, WM_SIZE, SIZE_MINIMIZED, 0);
    if (FDesktop.Focus().Active() == handle)
        FDesktop.Focus().ActivateNextAfter(handle);
}

void WindowPlacement::Maximize(HWND handle) {
    Window& w = FDesktop.Get(handle);
    bool minimized = (w.Style & WS_MINIMIZE) != 0;
    if ((w.Style & WS_MAXIMIZE) && !minimized)
        return;
    // Coming from minimized, RestoreRect already holds the rectangle saved before, so it is kept.
    if (!minimized)
        w.RestoreRect = w.Rect;
    w.Style = (w.Style | WS_MAXIMIZE) & ~WS_MINIMIZE;
    MINMAXINFO limits = AskLimits(handle);
    // Without changes from WM_GETMINMAXINFO this covers the screen from (0, 0).
    SetPos(handle, nullptr, limits.ptMaxPosition.x, limits.ptMaxPosition.y, limits.ptMaxSize.x,
           limits.ptMaxSize.y, SWP_FRAMECHANGED | SWP_NOZORDER);
    FDesktop.Focus().Activate(handle, false);
}

// From minimised to the state before, from maximised to the normal rectangle.
void WindowPlacement::Restore(HWND handle) {
    Window& w = FDesktop.Get(handle);
    bool minimized = (w.Style & WS_MINIMIZE) != 0, maximized = (w.Style & WS_MAXIMIZE) != 0;
    if (minimized) {
        w.Style &= ~WS_MINIMIZE;
        // A minimized window that was maximized returns to maximized without moving, because its
        // rectangle never changed.
        if (maximized) {
            PlaceInBackend(handle);
            FDesktop.Painting().Invalidate(handle, nullptr, true, true, true);
            FDesktop.Focus().Activate(handle, false);
            return;
        }
    } else if (!maximized) {
        return;
    }
    w.Style &= ~WS_MAXIMIZE;
    RECT r = w.RestoreRect;
    // The frame change makes RecalcClient run even when RestoreRect has the same size as the
    // maximized rectangle.
    SetPos(handle, nullptr, r.left, r.top, r.Width(), r.Height(), SWP_FRAMECHANGED | SWP_NOZORDER);
    if (FDesktop.Find(handle)) {
        PlaceInBackend(handle);
        FDesktop.Focus().Activate(handle, false);
    }
}

void WindowPlacement::SetShape(HWND handle, std::optional<Region> shape, bool redraw) {
    Window& w = FDesktop.Get(handle);
    w.Shape = std::move(shape);
    // A top-level window's shape is passed to the display; for a child, redraw invalidates the
    // area it covers in the parent.
    if (!w.Parent)
        FDesktop.Display().SetShape(handle, w.Shape ? &*w.Shape : nullptr);
    else if (redraw) {
        Region area(w.Rect);
        FDesktop.Painting().Invalidate(w.Parent, &area, true, false, false);
    }
    if (redraw)
        FDesktop.Painting().Invalidate(handle, nullptr, true, true, true);
}

} // namespace winsys
