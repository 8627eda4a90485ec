/*
 * Keeps the paint state held in the Desktop's windows. Invalidate and Validate grow and shrink
 * each window's client update region and its erase and frame flags. PaintNow sends WM_NCPAINT and
 * WM_PAINT at once down a subtree, and FindPaint picks the next WM_PAINT for the message loop.
 * Each method finds the window again by handle, because a sent message can destroy it.
 */
#include "winsys/user/PaintScheduler.h"

#include "winsys/user/Desktop.h"

namespace winsys {

void PaintScheduler::Invalidate(HWND handle, const Region* area, bool erase, bool frame, bool children) {
    Window* w = FDesktop.Find(handle);
    if (!w)
        return;
    // Only the client area can be invalid. For a 200x100 client and an area of (150,80,300,200),
    // the update grows by (150,80,200,100). An area wholly outside the client leaves the update
    // and the erase flag alone, but the frame flag is still set.
    Region part(RECT{0, 0, w->Client.Width(), w->Client.Height()});
    if (area)
        part = Region::Combine(part, *area, RGN_AND);
    if (!part.Empty()) {
        w->Update = Region::Combine(w->Update, part, RGN_OR);
        w->EraseNeeded = w->EraseNeeded || erase;
    }
    w->FrameNeeded = w->FrameNeeded || frame;
    if (!children)
        return;
    for (HWND child : w->Children) {
        Window& c = FDesktop.Get(child);
        if (!area) {
            Invalidate(child, nullptr, erase, frame, true);
            continue;
        }
        Region inChild = *area;
        // The child's part is the area moved into the child's client coordinates. With the child
        // at Rect.left 10 and Client.left 2, a parent x of 50 becomes 38.
        inChild.Offset(-(c.Rect.left + c.Client.left), -(c.Rect.top + c.Client.top));
        Invalidate(child, &inChild, erase, frame, true);
    }
}

void PaintScheduler::Validate(HWND handle, const Region* area) {
    Window* w = FDesktop.Find(handle);
    if (!w)
        return;
    if (area)
        w->Update = Region::Combine(w->Update, *area, RGN_DIFF);
    else
        w->Update = Region();
    if (w->Update.Empty())
        w->EraseNeeded = false;
}

void PaintScheduler::PaintNow(HWND handle, bool children) {
    Window* w = FDesktop.Find(handle);
    if (!w || !FDesktop.Tree().Visible(handle))
        return;
    PaintFrameIfNeeded(handle);
    // The window is looked up again after each send because a handler can destroy it. The child
    // list is copied because a handler can change it.
    if ((w = FDesktop.Find(handle)) && !w->Update.Empty())
        FDesktop.Sender().Send(handle, WM_PAINT);
    if (!children || !(w = FDesktop.Find(handle)))
        return;
    for (HWND child : std::vector<HWND>(w->Children))
        PaintNow(child, true);
}

void PaintScheduler::PaintFrameIfNeeded(HWND handle) {
    Window* w = FDesktop.Find(handle);
    if (!w || !w->FrameNeeded)
        return;
    // The flag is cleared before sending, so an invalidation made by the WM_NCPAINT handler sets
    // it again.
    w->FrameNeeded = false;
    Region frame(RECT{0, 0, w->Width(), w->Height()});
    FDesktop.Sender().Send(handle, WM_NCPAINT, reinterpret_cast<WPARAM>(&frame), 0);
}

bool PaintScheduler::FindPaint(const MessageFilter& filter, MSG& out) {
    for (HWND top : std::vector<HWND>(FDesktop.Tree().TopLevels())) {
        HWND dirty = FindPaintIn(top);
        // Frames are painted in a pass of their own, before the client areas they surround; a
        // window whose client area is valid gets no WM_PAINT for a frame.
        for (int frames = 0; dirty && FDesktop.Find(dirty) && FDesktop.Get(dirty).FrameNeeded && frames < 8;
             ++frames) {
            // At most 8 frames are painted per top-level window. After each one the tree is
            // searched again, since painting can destroy windows or mark others.
            PaintFrameIfNeeded(dirty);
            dirty = FDesktop.Find(top) ? FindPaintIn(top) : nullptr;
        }
        if (!dirty || !FDesktop.Find(dirty) || FDesktop.Get(dirty).Update.Empty())
            continue;
        MSG msg;
        msg.hwnd = dirty;
        msg.message = WM_PAINT;
        msg.time = FDesktop.Now();
        if (!filter.Matches(msg))
            continue;
        out = msg;
        return true;
    }
    return false;
}

HWND PaintScheduler::FindPaintIn(HWND handle) {
    Window& w = FDesktop.Get(handle);
    // A hidden window, a window with redraw off, or a minimized top-level window hides its whole
    // subtree. Otherwise the search is depth first, a parent before its children.
    if (!(w.Style & WS_VISIBLE) || w.RedrawOff || (!w.Parent && (w.Style & WS_MINIMIZE)))
        return nullptr;
    if (!w.Update.Empty() || w.FrameNeeded)
        return handle;
    for (HWND child : w.Children)
        if (HWND found = FindPaintIn(child))
            return found;
    return nullptr;
}

} // namespace winsys
