#pragma once
#include "winsys/gdi/Bitmap.h"

#include <functional>

namespace skinart {

struct Colour {
    double r, g, b;
    static Colour Of(winsys::COLORREF c) { return {double(winsys::GetRValue(c)), double(winsys::GetGValue(c)), double(winsys::GetBValue(c))}; }
    winsys::COLORREF Ref() const;
    Colour Mix(const Colour& other, double t) const {
        return {r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t};
    }
};

inline constexpr winsys::COLORREF Magenta = winsys::RGB(255, 0, 255);

// A bitmap painted with smooth shapes: each pixel is covered by a 4 x 4 grid of samples, and what a
// shape covers of it blends the shape's colour over what is there. Over magenta (the transparent
// colour) there is nothing to blend with: a pixel then belongs to the shape when it covers half.
class TArtCanvas {
public:
    TArtCanvas(int width, int height, winsys::COLORREF background = Magenta);

    winsys::Bitmap& Bitmap() { return FBitmap; }

    void Fill(double x0, double y0, double x1, double y1, winsys::COLORREF colour);
    // Rows from top colour to bottom colour.
    void VerticalGradient(int x0, int y0, int x1, int y1, winsys::COLORREF top, winsys::COLORREF bottom);
    // A rounded rectangle filled with fill (or a gradient from fill to fill2) inside a border of the
    // given width.
    void RoundRect(double x0, double y0, double x1, double y1, double radius, winsys::COLORREF fill,
                   winsys::COLORREF border, double borderWidth, winsys::COLORREF fill2 = winsys::CLR_INVALID);
    // Only the rim of a rounded rectangle, what lies inside stays as it is.
    void Ring(double x0, double y0, double x1, double y1, double radius, double width, winsys::COLORREF colour);
    void Circle(double cx, double cy, double radius, winsys::COLORREF colour);
    // A line of the given width with round ends.
    void Line(double x0, double y0, double x1, double y1, double width, winsys::COLORREF colour);

    // Copies a part of another canvas to (x, y).
    void Copy(const TArtCanvas& from, int sx, int sy, int w, int h, int x, int y);

private:
    // Blends colour over every pixel of the box by the share of its samples inside(x, y).
    void Cover(double x0, double y0, double x1, double y1, const std::function<bool(double, double)>& inside,
               const std::function<winsys::COLORREF(double, double)>& colour);

    winsys::Bitmap FBitmap;
};

} // namespace skinart
