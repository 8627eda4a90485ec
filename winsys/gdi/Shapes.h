#pragma once
#include "winsys/gdi/DC.h"

namespace winsys {

// Fills a rectangle given in bitmap pixels (not logical units), inside the clip region.
void FillDeviceRect(DC& dc, const RECT& deviceArea, COLORREF colour);

// Fills (or frames with a one-pixel line) a rectangle with the given brush; the right and bottom
// edges are outside the rectangle.
void FillRect(DC& dc, const RECT& rect, const Brush& brush);
void FrameRect(DC& dc, const RECT& rect, const Brush& brush);

// A rectangle outlined with the selected pen and filled with the selected brush.
void Rectangle(DC& dc, int left, int top, int right, int bottom);

// A line with the selected pen from the current position up to, but not including, (x, y), which
// becomes the current position.
void LineTo(DC& dc, int x, int y);

} // namespace winsys
