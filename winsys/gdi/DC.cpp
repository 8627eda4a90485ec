/*
 * Holds a device context's settings and its two layers of clipping. One layer is the owner's
 * visible region, kept in bitmap pixels and already cut to the bitmap. The other is an optional
 * caller region, kept in logical coordinates. UpdateClip combines them into FClip, which drawing
 * reads, so every clip setter ends by calling it.
 */
#include "winsys/gdi/DC.h"

#include <utility>

namespace winsys {

DC::DC(Bitmap& target) : DC(target, POINT{}, Region(target.Bounds())) {
}

DC::DC(Bitmap& target, POINT origin, const Region& visible)
    : FTarget(&target), FOrigin(origin),
      FVisible(Region::Combine(visible, Region(target.Bounds()), RGN_AND)) {
    UpdateClip();
}

Pen DC::SelectObject(const Pen& pen) {
    return std::exchange(FPen, pen);
}
Brush DC::SelectObject(const Brush& brush) {
    return std::exchange(FBrush, brush);
}
Font DC::SelectObject(const Font& font) {
    return std::exchange(FFont, font);
}

COLORREF DC::SetTextColor(COLORREF colour) {
    return std::exchange(FTextColour, colour & 0xFFFFFF);
}
COLORREF DC::SetBkColor(COLORREF colour) {
    return std::exchange(FBkColour, colour & 0xFFFFFF);
}
int DC::SetBkMode(int mode) {
    return std::exchange(FBkMode, mode);
}
int DC::SetStretchBltMode(int mode) {
    return std::exchange(FStretchMode, mode);
}
POINT DC::MoveToEx(int x, int y) {
    return std::exchange(FPosition, POINT{x, y});
}

Region DC::LogicalClip() const {
    if (FUserClip)
        return *FUserClip;
    Region visible = FVisible;
    // With no caller clip, the visible area shifted back by the origin is the starting region, so
    // the first IntersectClipRect narrows what is visible.
    visible.Offset(-FOrigin.x, -FOrigin.y);
    return visible;
}

int DC::UpdateClip() {
    if (FUserClip) {
        Region user = *FUserClip;
        user.Offset(FOrigin.x, FOrigin.y);
        FClip = Region::Combine(FVisible, user, RGN_AND);
    } else {
        FClip = FVisible;
    }
    return FClip.Kind();
}

int DC::SelectClipRgn(const Region* region) {
    if (region)
        FUserClip = *region;
    else
        FUserClip.reset();
    return UpdateClip();
}

int DC::IntersectClipRect(int left, int top, int right, int bottom) {
    FUserClip = Region::Combine(LogicalClip(), Region(RECT{left, top, right, bottom}), RGN_AND);
    return UpdateClip();
}

int DC::ExcludeClipRect(int left, int top, int right, int bottom) {
    FUserClip = Region::Combine(LogicalClip(), Region(RECT{left, top, right, bottom}), RGN_DIFF);
    return UpdateClip();
}

int DC::GetClipBox(RECT& box) const {
    box = OffsetRect(FClip.Bounds(), -FOrigin.x, -FOrigin.y);
    // An empty clip reports a zero rectangle, whatever bounds the empty region has.
    if (FClip.Empty())
        box = RECT{};
    return FClip.Kind();
}

} // namespace winsys
