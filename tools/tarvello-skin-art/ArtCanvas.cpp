/*
 * Paints antialiased shapes onto a bitmap. Every shape is reduced to an inside test and a colour
 * function and handed to Cover, which samples each pixel of the shape's bounding box and blends.
 * RoundRect, Ring, Circle and Line differ only in their tests, and InRoundRect serves the first
 * two. VerticalGradient and Copy set pixels directly, without sampling or blending.
 */
#include "tools/tarvello-skin-art/ArtCanvas.h"

#include <algorithm>
#include <cmath>

namespace skinart {

winsys::COLORREF Colour::Ref() const {
    // Each channel is rounded to the nearest integer and held to 0..255, so 255.6 becomes 255 and
    // -0.4 becomes 0.
    auto byte = [](double v) { return uint8_t(std::clamp(std::lround(v), 0L, 255L)); };
    return winsys::RGB(byte(r), byte(g), byte(b));
}

TArtCanvas::TArtCanvas(int width, int height, winsys::COLORREF background) : FBitmap(width, height) {
    FBitmap.Fill(background);
}

void TArtCanvas::Cover(double x0, double y0, double x1, double y1, const std::function<bool(double, double)>& inside,
                       const std::function<winsys::COLORREF(double, double)>& colour) {
    constexpr int Grid = 4;
    // The box is widened to whole pixels and cut to the bitmap, so a shape may reach past the
    // canvas edges.
    const int left = std::max(0, int(std::floor(x0))), top = std::max(0, int(std::floor(y0)));
    const int right = std::min(FBitmap.Width(), int(std::ceil(x1))), bottom = std::min(FBitmap.Height(), int(std::ceil(y1)));
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            int hits = 0;
            for (int sy = 0; sy < Grid; ++sy)
                for (int sx = 0; sx < Grid; ++sx)
                    hits += inside(x + (sx + 0.5) / Grid, y + (sy + 0.5) / Grid) ? 1 : 0;
            if (hits == 0)
                continue;
            const double share = double(hits) / (Grid * Grid);
            const winsys::COLORREF under = FBitmap.GetPixel(x, y);
            // The colour is asked once per pixel, at its centre, not per sample.
            const winsys::COLORREF over = colour(x + 0.5, y + 0.5);
            // Over magenta, 8 or more of the 16 hits set the shape's colour outright and fewer
            // leave magenta, so no blend with magenta ever appears. Elsewhere, 4 hits mix a
            // quarter of the colour in.
            if (under == Magenta)
                FBitmap.SetPixel(x, y, share >= 0.5 ? over : Magenta);
            else
                FBitmap.SetPixel(x, y, Colour::Of(under).Mix(Colour::Of(over), share).Ref());
        }
    }
}

void TArtCanvas::Fill(double x0, double y0, double x1, double y1, winsys::COLORREF colour) {
    Cover(x0, y0, x1, y1, [&](double x, double y) { return x >= x0 && x < x1 && y >= y0 && y < y1; },
          [colour](double, double) { return colour; });
}

void TArtCanvas::VerticalGradient(int x0, int y0, int x1, int y1, winsys::COLORREF top, winsys::COLORREF bottom) {
    for (int y = y0; y < y1; ++y) {
        // t runs from 0 on the first row to 1 on the last, so rows 0 to 4 get 0, 0.25, 0.5, 0.75
        // and 1. A single row takes the top colour, which avoids dividing by zero.
        const double t = y1 - y0 > 1 ? double(y - y0) / double(y1 - y0 - 1) : 0.0;
        const winsys::COLORREF c = Colour::Of(top).Mix(Colour::Of(bottom), t).Ref();
        for (int x = x0; x < x1; ++x)
            FBitmap.SetPixel(x, y, c);
    }
}

namespace {

bool InRoundRect(double x, double y, double x0, double y0, double x1, double y1, double r) {
    if (x < x0 || x >= x1 || y < y0 || y >= y1)
        return false;
    // Finds the nearest point of the rectangle shrunk by r on every side. A point is inside when
    // it lies within r of it, which rounds only the corners.
    const double cx = std::clamp(x, x0 + r, x1 - r), cy = std::clamp(y, y0 + r, y1 - r);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

} // namespace

void TArtCanvas::RoundRect(double x0, double y0, double x1, double y1, double radius, winsys::COLORREF fill,
                           winsys::COLORREF border, double borderWidth, winsys::COLORREF fill2) {
    // The border is painted as the whole shape first, and the fill then covers all but its outer
    // rim. With a zero width this pass is skipped.
    if (borderWidth > 0)
        Cover(x0, y0, x1, y1, [=](double x, double y) { return InRoundRect(x, y, x0, y0, x1, y1, radius); },
              [border](double, double) { return border; });
    // The inner radius shrinks by the border width so both curves keep one centre.
    const double b = borderWidth, r = std::max(radius - b, 0.0);
    const winsys::COLORREF bottom = fill2 == winsys::CLR_INVALID ? fill : fill2;
    Cover(x0 + b, y0 + b, x1 - b, y1 - b,
          [=](double x, double y) { return InRoundRect(x, y, x0 + b, y0 + b, x1 - b, y1 - b, r); },
          [=](double, double y) {
              // The gradient runs from the inner top to the inner bottom. The divisor is at least
              // 1, so a zero inner height cannot divide by zero.
              const double t = std::clamp((y - y0 - b) / std::max(y1 - y0 - 2 * b, 1.0), 0.0, 1.0);
              return Colour::Of(fill).Mix(Colour::Of(bottom), t).Ref();
          });
}

void TArtCanvas::Ring(double x0, double y0, double x1, double y1, double radius, double width,
                      winsys::COLORREF colour) {
    const double r = std::max(radius - width, 0.0);
    Cover(x0, y0, x1, y1,
          [=](double x, double y) {
              // A sample counts when it is inside the outer shape but outside the one shrunk by
              // width on every side, so the middle is left untouched.
              return InRoundRect(x, y, x0, y0, x1, y1, radius) &&
                     !InRoundRect(x, y, x0 + width, y0 + width, x1 - width, y1 - width, r);
          },
          [colour](double, double) { return colour; });
}

void TArtCanvas::Circle(double cx, double cy, double radius, winsys::COLORREF colour) {
    Cover(cx - radius, cy - radius, cx + radius, cy + radius,
          [=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius; },
          [colour](double, double) { return colour; });
}

void TArtCanvas::Line(double x0, double y0, double x1, double y1, double width, winsys::COLORREF colour) {
    const double half = width / 2, dx = x1 - x0, dy = y1 - y0, length2 = dx * dx + dy * dy;
    Cover(std::min(x0, x1) - half, std::min(y0, y1) - half, std::max(x0, x1) + half, std::max(y0, y1) + half,
          [=](double x, double y) {
              // Projects the sample onto the segment and clamps to its ends, which gives the
              // stroke half-circle ends. A segment of zero length draws a dot as wide as the
              // stroke.
              const double t = length2 > 0 ? std::clamp(((x - x0) * dx + (y - y0) * dy) / length2, 0.0, 1.0) : 0.0;
              const double px = x0 + t * dx - x, py = y0 + t * dy - y;
              return px * px + py * py <= half * half;
          },
          [colour](double, double) { return colour; });
}

void TArtCanvas::Copy(const TArtCanvas& from, int sx, int sy, int w, int h, int x, int y) {
    // Pixels are copied as they are, magenta included, with no blending.
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col)
            FBitmap.SetPixel(x + col, y + row, from.FBitmap.GetPixel(sx + col, sy + row));
}

} // namespace skinart
