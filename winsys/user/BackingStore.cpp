/*
 * Keeps one bitmap per top-level window and hands out DCs into it for any window of the tree. Each
 * DC is offset to that window's surface rectangle and clipped to its visible area. Releasing a DC
 * adds the clip bounds to the top-level's dirty rectangle. PresentAll then sends each dirty
 * rectangle to the display and clears it. FDCs owns every DC handed out, keyed by its HDC, until
 * ReleaseDC or Forget.
 */
#include "winsys/user/BackingStore.h"

#include "winsys/user/Desktop.h"

#include <algorithm>

namespace winsys {

void BackingStore::Forget(HWND handle) {
    // Drops the DCs acquired for this window without adding anything to the dirty rectangle.
    std::erase_if(FDCs, [&](const auto& entry) { return entry.second.first == handle; });
}

void BackingStore::ResizeSurface(Window& window) {
    // Negative sizes give an empty bitmap, and the whole new surface is marked dirty.
    Bitmap pixels(std::max(window.Width(), 0), std::max(window.Height(), 0));
    // Replaced in place, and held device contexts are clipped to the new size, so that a painter
    // still holding one never writes outside the pixels.
    if (window.Surface)
        *window.Surface = std::move(pixels);
    else
        window.Surface = std::make_unique<Bitmap>(std::move(pixels));
    window.Dirty = window.Surface->Bounds();
    for (auto& [handle, entry] : FDCs) {
        if (FDesktop.Tree().Root(entry.first) != window.Handle)
            continue;
        // The new bounds are shifted into each DC's own coordinates by its origin before clipping.
        RECT bounds = OffsetRect(window.Dirty, -handle->Origin().x, -handle->Origin().y);
        handle->IntersectClipRect(bounds.left, bounds.top, bounds.right, bounds.bottom);
    }
}

// An invisible window shows nothing. Otherwise the window's rectangle is cut by its own shape and
// by its visible children (each cut to the client area), then, up through each ancestor, by that
// parent's client rectangle and shape and the siblings above.
Region BackingStore::VisibleArea(HWND handle, bool client) {
    WindowTree& tree = FDesktop.Tree();
    if (!tree.Visible(handle))
        return Region();
    Window& w = tree.Get(handle);
    Region visible(tree.SurfaceRect(handle, client));
    auto clipToShape = [&](const Window& owner) {
        if (!owner.Shape)
            return;
        Region shape = *owner.Shape;
        RECT at = tree.SurfaceRect(owner.Handle, false);
        shape.Offset(at.left, at.top);
        visible = Region::Combine(visible, shape, RGN_AND);
    };
    clipToShape(w);
    // Children cover only the client area: a child reaching past it is cut there, so the frame
    // under the rest is still this window's to paint.
    const Region clientArea(tree.SurfaceRect(handle, true));
    for (HWND child : w.Children) {
        Window& c = tree.Get(child);
        if (c.Style & WS_VISIBLE) {
            const Region covered = Region::Combine(Region(tree.SurfaceRect(child, false)), clientArea, RGN_AND);
            visible = Region::Combine(visible, covered, RGN_DIFF);
        }
    }
    // Example: a child wider than its parent is cut to the parent's client rectangle at the first
    // step up.
    for (Window* current = &w; current->Parent; current = &tree.Get(current->Parent)) {
        Window& parent = tree.Get(current->Parent);
        visible = Region::Combine(visible, Region(tree.SurfaceRect(parent.Handle, true)), RGN_AND);
        clipToShape(parent);
        // Siblings above this window cover it.
        for (HWND sibling : parent.Children) {
            // Children lists run topmost first, so only siblings before this window cover it.
            if (sibling == current->Handle)
                break;
            if (tree.Get(sibling).Style & WS_VISIBLE)
                visible = Region::Combine(visible, Region(tree.SurfaceRect(sibling, false)), RGN_DIFF);
        }
    }
    return visible;
}

HDC BackingStore::AcquireDC(HWND handle, bool wholeWindow, const Region* extraClip) {
    WindowTree& tree = FDesktop.Tree();
    Window& top = tree.Get(tree.Root(handle));
    // The surface is created on the first DC request.
    if (!top.Surface)
        ResizeSurface(top);
    RECT area = tree.SurfaceRect(handle, !wholeWindow);
    Region visible = VisibleArea(handle, !wholeWindow);
    if (extraClip) {
        Region clip = *extraClip;
        // extraClip is given in window or client coordinates and is shifted into surface
        // coordinates here.
        clip.Offset(area.left, area.top);
        visible = Region::Combine(visible, clip, RGN_AND);
    }
    auto dc = std::make_unique<DC>(*top.Surface, POINT{area.left, area.top}, visible);
    if (tree.Get(handle).WindowFont)
        dc->SelectObject(*tree.Get(handle).WindowFont);
    // The raw handle stays valid while FDCs holds the DC, that is until ReleaseDC or Forget.
    HDC result = dc.get();
    FDCs[result] = {handle, std::move(dc)};
    return result;
}

void BackingStore::ReleaseDC(HDC dc) {
    auto it = FDCs.find(dc);
    // An unknown HDC is ignored.
    if (it == FDCs.end())
        return;
    if (Window* top = FDesktop.Find(FDesktop.Tree().Root(it->second.first)))
        top->Dirty = UnionRect(top->Dirty, dc->DeviceClip().Bounds());
    FDCs.erase(it);
}

void BackingStore::PresentAll() {
    WindowTree& tree = FDesktop.Tree();
    for (HWND top : tree.TopLevels()) {
        Window& w = tree.Get(top);
        if (IsRectEmpty(w.Dirty) || !w.Surface)
            continue;
        RECT dirty = w.Dirty;
        // Dirty is cleared before presenting.
        w.Dirty = {};
        FDesktop.Display().Present(top, *w.Surface, dirty);
    }
}

} // namespace winsys
