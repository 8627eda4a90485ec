/*
 * Draws filled rectangles, frames and lines into a DC's target bitmap. Every shape is broken into
 * axis-aligned rectangles in logical units and mapped with ToDevice. Each one is then filled
 * through FillDeviceRect, which writes only the parts that the DC's clip rectangles allow.
 * Rectangle and LineTo use the pen and brush selected in the DC, and a PS_NULL pen draws no
 * outline or line.
 */
#include "winsys/gdi/Shapes.h"

#include <algorithm>
#include <cstdlib>

namespace winsys {

namespace {

void FillLogical(DC& dc, const RECT& rect, COLORREF colour) {
    FillDeviceRect(dc, dc.ToDevice(rect), colour);
}

// The top and bottom strips take the full width, and the sides fit between them so no corner is
// filled twice. For (0,0,10,10) at width 2, that is rows 0-1 and 8-9, then columns 0-1 and 8-9
// over rows 2-7.
void FrameLogical(DC& dc, const RECT& r, int width, COLORREF colour) {
    if (IsRectEmpty(r))
        return;
    FillLogical(dc, {r.left, r.top, r.right, r.top + width}, colour);
    FillLogical(dc, {r.left, r.bottom - width, r.right, r.bottom}, colour);
    FillLogical(dc, {r.left, r.top + width, r.left + width, r.bottom - width}, colour);
    FillLogical(dc, {r.right - width, r.top + width, r.right, r.bottom - width}, colour);
}

} // namespace

void FillDeviceRect(DC& dc, const RECT& deviceArea, COLORREF colour) {
    Bitmap& target = dc.Target();
    // The colour is converted once for the whole fill.
    Pixel pixel = target.PixelFor(colour);
    dc.ForEachClipRect(deviceArea, [&](const RECT& r) {
        for (int y = r.top; y < r.bottom; ++y)
            std::fill(target.ScanLine(y) + r.left, target.ScanLine(y) + r.right, pixel);
    });
}

void FillRect(DC& dc, const RECT& rect, const Brush& brush) {
    if (!brush.Null)
        FillLogical(dc, rect, brush.Colour);
}

void FrameRect(DC& dc, const RECT& rect, const Brush& brush) {
    if (!brush.Null)
        FrameLogical(dc, rect, 1, brush.Colour);
}

void Rectangle(DC& dc, int left, int top, int right, int bottom) {
    RECT r{left, top, right, bottom};
    const Pen& pen = dc.CurrentPen();
    int width = pen.Style == PS_NULL ? 0 : pen.Width;
    // The fill is shrunk by the pen width so that brush and outline do not overlap: (0,0,10,10)
    // with a 2-pixel pen fills (2,2,8,8).
    FillRect(dc, InflateRect(r, -width, -width), dc.CurrentBrush());
    if (width > 0)
        FrameLogical(dc, r, width, pen.Colour);
}

void LineTo(DC& dc, int x, int y) {
    // The current position moves to (x, y) even when the pen is null; the old position is where
    // the line starts.
    POINT from = dc.MoveToEx(x, y);
    const Pen& pen = dc.CurrentPen();
    if (pen.Style == PS_NULL)
        return;
    // Bresenham's walk; a wide pen puts a square of its width on every point.
    int dx = std::abs(x - from.x), dy = -std::abs(y - from.y);
    int stepX = from.x < x ? 1 : -1, stepY = from.y < y ? 1 : -1;
    int error = dx + dy;
    // Centres the pen square on the point: width 3 covers p-1 to p+1, and width 2 covers p to p+1.
    int half = (pen.Width - 1) / 2;
    // The walk stops on reaching (x, y) before drawing it, so a zero-length line draws nothing.
    for (POINT p = from; p.x != x || p.y != y;) {
        FillLogical(dc, {p.x - half, p.y - half, p.x - half + pen.Width, p.y - half + pen.Width}, pen.Colour);
        int twice = 2 * error;
        // Both tests can pass in one step, which moves diagonally.
        if (twice >= dy) {
            error += dy;
            p.x += stepX;
        }
        if (twice <= dx) {
            error += dx;
            p.y += stepY;
        }
    }
}

} // namespace winsys
