/*
 * Implements the Desktop's painting side: invalid regions and frame flags per window, immediate
 * painting, and the region a window can show on its top-level window's surface. It also hands out
 * device contexts clipped to that region, applies window shapes, and presents the dirty part of
 * each surface. A released device context adds its clip bounds to the top-level window's dirty
 * rectangle, which PresentAll hands to the backend and clears.
 */
#include "winsys/user/Desktop.h"

#include "winsys/user/Messages.h"
#include "winsys/user/Styles.h"

namespace winsys {

void Desktop::Invalidate(HWND handle, const Region* area, bool erase, bool frame, bool children) {
    Window* w = Find(handle);
    if (!w)
        return;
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
        Window& c = Get(child);
        if (!area) {
            Invalidate(child, nullptr, erase, frame, true);
            continue;
        }
        Region inChild = *area;
        inChild.Offset(-(c.Rect.left + c.Client.left), -(c.Rect.top + c.Client.top));
        Invalidate(child, &inChild, erase, frame, true);
    }
}

void Desktop::Validate(HWND handle, const Region* area) {
    Window* w = Find(handle);
    if (!w)
        return;
    if (area)
        w->Update = Region::Combine(w->Update, *area, RGN_DIFF);
    else
        w->Update = Region();
    if (w->Update.Empty())
        w->EraseNeeded = false;
}

void Desktop::PaintNow(HWND handle, bool children) {
    Window* w = Find(handle);
    if (!w || !Visible(handle))
        return;
    PaintFrameIfNeeded(handle);
    if ((w = Find(handle)) && !w->Update.Empty())
        Send(handle, WM_PAINT);
    if (!children || !(w = Find(handle)))
        return;
    // The list is copied because a WM_PAINT handler may create or destroy children while the loop
    // runs.
    for (HWND child : std::vector<HWND>(w->Children))
        PaintNow(child, true);
}

void Desktop::PaintFrameIfNeeded(HWND handle) {
    Window* w = Find(handle);
    if (!w || !w->FrameNeeded)
        return;
    w->FrameNeeded = false;
    Region frame(RECT{0, 0, w->Width(), w->Height()});
    Send(handle, WM_NCPAINT, reinterpret_cast<WPARAM>(&frame), 0);
}

Region Desktop::VisibleArea(HWND handle, bool client) {
    if (!Visible(handle))
        return Region();
    Window& w = Get(handle);
    // The result is in surface coordinates. It starts as the window or client rectangle, keeps
    // only what lies inside the window's shape, then loses every visible child, even when the
    // whole window was asked for.
    Region visible(SurfaceRect(handle, client));
    auto clipToShape = [&](const Window& owner) {
        if (!owner.Shape)
            return;
        Region shape = *owner.Shape;
        RECT at = SurfaceRect(owner.Handle, false);
        // A shape is relative to its owner's window corner, so it is moved to where that corner
        // sits on the surface.
        shape.Offset(at.left, at.top);
        visible = Region::Combine(visible, shape, RGN_AND);
    };
    clipToShape(w);
    for (HWND child : w.Children) {
        Window& c = Get(child);
        if (c.Style & WS_VISIBLE)
            visible = Region::Combine(visible, Region(SurfaceRect(child, false)), RGN_DIFF);
    }
    for (Window* current = &w; current->Parent; current = &Get(current->Parent)) {
        Window& parent = Get(current->Parent);
        visible = Region::Combine(visible, Region(SurfaceRect(parent.Handle, true)), RGN_AND);
        clipToShape(parent);
        // Siblings above this window cover it.
        for (HWND sibling : parent.Children) {
            // Children earlier in the list are the ones above, so the scan stops at the window
            // itself.
            if (sibling == current->Handle)
                break;
            if (Get(sibling).Style & WS_VISIBLE)
                visible = Region::Combine(visible, Region(SurfaceRect(sibling, false)), RGN_DIFF);
        }
    }
    return visible;
}

HDC Desktop::AcquireDC(HWND handle, bool wholeWindow, const Region* extraClip) {
    Window& top = Get(Root(handle));
    if (!top.Surface)
        ResizeSurface(top);
    RECT area = SurfaceRect(handle, !wholeWindow);
    Region visible = VisibleArea(handle, !wholeWindow);
    if (extraClip) {
        Region clip = *extraClip;
        // extraClip is in the DC's coordinates, whose origin is the area's corner, so it is moved
        // onto the surface before intersecting.
        clip.Offset(area.left, area.top);
        visible = Region::Combine(visible, clip, RGN_AND);
    }
    auto dc = std::make_unique<DC>(*top.Surface, POINT{area.left, area.top}, visible);
    if (Get(handle).WindowFont)
        dc->SelectObject(*Get(handle).WindowFont);
    HDC result = dc.get();
    // The desktop owns the DC. The HDC handed out is its address and stays valid until ReleaseDC.
    FDCs[result] = {handle, std::move(dc)};
    return result;
}

void Desktop::ReleaseDC(HDC dc) {
    auto it = FDCs.find(dc);
    if (it == FDCs.end())
        return;
    // The whole clip bounds are marked dirty, whatever was drawn. An HDC that AcquireDC did not
    // hand out is ignored.
    if (Window* top = Find(Root(it->second.first)))
        top->Dirty = UnionRect(top->Dirty, dc->DeviceClip().Bounds());
    FDCs.erase(it);
}

void Desktop::SetShape(HWND handle, std::optional<Region> shape, bool redraw) {
    Window& w = Get(handle);
    w.Shape = std::move(shape);
    if (!w.Parent)
        FBackend->SetShape(handle, w.Shape ? &*w.Shape : nullptr);
    else if (redraw) {
        // A child repaints the part of its parent that its Rect covers, so what the old or new
        // shape uncovers is drawn again. A top-level window's shape goes to the backend instead.
        Region area(w.Rect);
        Invalidate(w.Parent, &area, true, false, false);
    }
    if (redraw)
        Invalidate(handle, nullptr, true, true, true);
}

void Desktop::PresentAll() {
    for (HWND top : FTopLevels) {
        Window& w = Get(top);
        if (IsRectEmpty(w.Dirty) || !w.Surface)
            continue;
        RECT dirty = w.Dirty;
        // The rectangle is cleared before Present, so marks made while presenting are kept for the
        // next call.
        w.Dirty = {};
        FBackend->Present(top, *w.Surface, dirty);
    }
}

} // namespace winsys
