/*
 * Creates and destroys windows on the running Desktop, reaching its tree, class registry, hooks,
 * message sender, placement, painting and focus through FDesktop. Create adds the record to the
 * tree before the CBT hook sees it. It links the record only once the hook lets it through. It
 * then sends WM_NCCREATE, WM_CREATE, WM_SIZE and WM_MOVE, checking after each send that the handle
 * still names a window, since a procedure may destroy it. Destroy marks the window, destroys the
 * top-level windows it owns, hides it and moves capture, activation and focus away. It then sends
 * WM_DESTROY parent first and WM_NCDESTROY children first, and Forget removes the window from each
 * desktop part.
 */
#include "winsys/user/WindowLifetime.h"

#include "base/Format.h"
#include "winsys/user/Desktop.h"

#include <algorithm>

namespace winsys {

HWND WindowLifetime::Create(DWORD exStyle, const std::string& className, const base::AnsiString& text,
                            DWORD style, RECT rect, HWND parent, LONG_PTR id, LPARAM param) {
    WindowTree& tree = FDesktop.Tree();
    auto cls = FDesktop.Classes().Find(className);
    if (!cls)
        throw EWindowError(base::Format("Window class \"%s\" is not registered", className));
    if (parent && !tree.Find(parent))
        throw EWindowError("Invalid parent window handle");
    if ((style & WS_CHILD) && !parent)
        throw EWindowError("A child window needs a parent");

    auto window = std::make_unique<Window>();
    window->Class = cls;
    window->Proc = std::make_shared<const WNDPROC>(cls->lpfnWndProc);
    window->ExStyle = exStyle;
    window->Text = text;
    window->Id = id;
    bool child = (style & WS_CHILD) != 0;
    // A child is shown from the start; a top-level window is shown once created, as ShowWindow would.
    window->Style = child ? style : style & ~WS_VISIBLE;
    if (child)
        window->Parent = parent;
    else if (parent)
        window->Owner = tree.Root(parent);
    // The handle exists from here on, so the CBT hook receives a handle it can look up.
    HWND handle = tree.Add(std::move(window));

    CREATESTRUCT cs;
    cs.lpCreateParams = param;
    cs.hwndParent = parent;
    cs.x = rect.left;
    cs.y = rect.top;
    cs.cx = rect.Width();
    cs.cy = rect.Height();
    cs.style = style;
    cs.dwExStyle = exStyle;
    cs.lpszName = text.c_str();
    cs.lpszClass = className.c_str();
    CBT_CREATEWND cbt{&cs, HWND_TOP};
    // A nonzero hook result vetoes creation: the record is removed before any message is sent, and
    // the caller gets null.
    if (FDesktop.Hooks().Call(HCBT_CREATEWND, WPARAM(handle), PtrToLParam(&cbt)) != 0) {
        tree.Remove(handle);
        return nullptr;
    }

    // The hook may have edited cs, so the rectangle is built from it; a hook that changes cs.cx
    // from 200 to 300 yields a Rect 300 wide.
    tree.Get(handle).Rect = {cs.x, cs.y, cs.x + cs.cx, cs.y + cs.cy};
    tree.Link(handle);
    if (!child) {
        FDesktop.Display().WindowCreated(handle);
        // Windows with a frame the user can grab learn their size limits before anything else.
        if (style & (WS_THICKFRAME | WS_CAPTION))
            FitToLimits(handle);
    }
    MessageSender& sender = FDesktop.Sender();
    WindowPlacement& placement = FDesktop.Placement();
    // WM_NCCREATE returning zero, or the procedure destroying the window, ends creation through
    // Destroy, so the teardown messages still go out.
    if (!sender.Send(handle, WM_NCCREATE, 0, PtrToLParam(&cs)) || !tree.Find(handle)) {
        Destroy(handle);
        return nullptr;
    }
    // The client area is computed after WM_NCCREATE, and a top-level surface is sized before
    // WM_CREATE runs.
    placement.RecalcClient(tree.Get(handle));
    if (!child)
        FDesktop.Surfaces().ResizeSurface(tree.Get(handle));
    // Only -1 from WM_CREATE refuses; 0 and every other value accept.
    if (sender.Send(handle, WM_CREATE, 0, PtrToLParam(&cs)) == -1 || !tree.Find(handle)) {
        Destroy(handle);
        return nullptr;
    }
    RECT client = tree.Get(handle).Client;
    sender.Send(handle, WM_SIZE, SIZE_RESTORED,
                MAKELPARAM(unsigned(client.Width()), unsigned(client.Height())));
    sender.Send(handle, WM_MOVE, 0, MAKELPARAM(unsigned(cs.x), unsigned(cs.y)));
    // Handlers of WM_SIZE or WM_MOVE may destroy the window, leaving nothing to paint, place or
    // show.
    if (!tree.Find(handle))
        return nullptr;
    FDesktop.Painting().Invalidate(handle, nullptr, true, true, false);
    if (!child) {
        placement.PlaceInBackend(handle);
        FDesktop.Display().SetTitle(handle, tree.Get(handle).Text);
        // WS_VISIBLE was held back from the stored style, so Show finds the window hidden and
        // takes its full showing path, activation included.
        if (style & WS_VISIBLE)
            placement.Show(handle, SW_SHOW);
    }
    return tree.Find(handle) ? handle : nullptr;
}

void WindowLifetime::FitToLimits(HWND handle) {
    MINMAXINFO limits = FDesktop.Placement().AskLimits(handle);
    // WM_GETMINMAXINFO may have destroyed the window, hence the fresh lookup. The top-left corner
    // stays and only the size is clamped; a width of 50 with ptMinTrackSize.x 120 becomes 120.
    if (Window* w = FDesktop.Find(handle)) {
        RECT& r = w->Rect;
        r.right = r.left + std::clamp(r.Width(), limits.ptMinTrackSize.x, limits.ptMaxTrackSize.x);
        r.bottom = r.top + std::clamp(r.Height(), limits.ptMinTrackSize.y, limits.ptMaxTrackSize.y);
    }
}

void WindowLifetime::Destroy(HWND handle) {
    WindowTree& tree = FDesktop.Tree();
    Window* w = tree.Find(handle);
    // Destroying makes the call reentrant: a window already being torn down ignores further
    // Destroy calls.
    if (!w || w->Destroying)
        return;
    // A nonzero CBT result keeps the window alive. The hook may itself destroy the window, so it
    // is looked up again.
    if (FDesktop.Hooks().Call(HCBT_DESTROYWND, WPARAM(handle), 0) != 0)
        return;
    w = tree.Find(handle);
    if (!w || w->Destroying)
        return;
    w->Destroying = true;
    std::vector<HWND> owned;
    // Owned windows are collected before any is destroyed, because each Destroy changes the
    // top-level list.
    for (HWND top : tree.TopLevels())
        if (tree.Find(top) && tree.Get(top).Owner == handle)
            owned.push_back(top);
    for (HWND top : owned)
        Destroy(top);
    // Hiding first lets SetPos invalidate the area the window covered in its parent while the
    // record still exists.
    if (tree.Find(handle) && (tree.Get(handle).Style & WS_VISIBLE))
        FDesktop.Placement().SetPos(handle, nullptr, 0, 0, 0, 0,
                                    SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    FocusTracker& focus = FDesktop.Focus();
    // Capture is released when the window or any of its descendants holds it.
    if (focus.Capture() && (focus.Capture() == handle || tree.IsDescendant(handle, focus.Capture())))
        focus.ReleaseCapture();
    if (focus.Active() == handle)
        focus.ActivateNextAfter(handle);
    focus.DropFocusWithin(handle);
    NotifyDestroyed(handle);
    SendNcDestroy(handle);
}

void WindowLifetime::NotifyDestroyed(HWND handle) {
    Window* w = FDesktop.Find(handle);
    if (!w)
        return;
    // Each window is marked before its WM_DESTROY, so a Destroy from inside a handler returns at
    // once; the children list is copied because handlers may change it.
    w->Destroying = true;
    FDesktop.Sender().Send(handle, WM_DESTROY);
    if (Window* again = FDesktop.Find(handle))
        for (HWND child : std::vector<HWND>(again->Children))
            NotifyDestroyed(child);
}

void WindowLifetime::SendNcDestroy(HWND handle) {
    Window* w = FDesktop.Find(handle);
    if (!w)
        return;
    // Children get WM_NCDESTROY and are forgotten before their parent, so a parent record outlives
    // all of its descendants.
    for (HWND child : std::vector<HWND>(w->Children))
        SendNcDestroy(child);
    FDesktop.Sender().Send(handle, WM_NCDESTROY);
    Forget(handle);
}

void WindowLifetime::Forget(HWND handle) {
    WindowTree& tree = FDesktop.Tree();
    Window* w = tree.Find(handle);
    if (!w)
        return;
    tree.Unlink(handle);
    // Only windows without a parent were announced to the display, so only they are withdrawn from
    // it.
    if (!w->Parent)
        FDesktop.Display().WindowDestroyed(handle);
    FDesktop.Menus().Destroy(w->SystemMenu);
    FDesktop.Loop().Queue().ForgetWindow(handle);
    FDesktop.Router().Forget(handle);
    FDesktop.Surfaces().Forget(handle);
    FDesktop.Focus().Forget(handle);
    FDesktop.Hover().Forget(handle);
    FDesktop.Frames().Forget(handle);
    // The record leaves the tree last; after this the handle no longer resolves.
    tree.Remove(handle);
}

} // namespace winsys
