#pragma once
// The drawing primitives through which every painter puts a skin image on the screen. A skin image
// holds frameCount frames of equal size side by side (or stacked, when vertical); frames count from
// 1. Magenta is the transparent colour wherever transparency is asked for. Margins are the widths
// of the fixed left and right slices and the heights of the fixed top and bottom slices of a frame.
#include "winsys/gdi/DC.h"
#include "winsys/gdi/Region.h"

namespace skin {

inline constexpr winsys::COLORREF SkinTransparent = winsys::RGB(255, 0, 255);

// The part of the image that holds the frame (a frame number outside 1..frameCount is brought
// inside it).
winsys::RECT SkinFrameRect(const winsys::Bitmap& image, bool vertical, int frameCount, int frame);

// Nine-slice: corners at their size, edges stretched along their length, the centre stretched (or
// tiled from its top-left). Side margins that do not fit the rectangle are dropped, in pairs.
void DrawSkinImage(winsys::DC& dc, const winsys::RECT& rect, const winsys::Bitmap& image, bool vertical, bool tile,
                   bool transparent, int frameCount, int frame, const winsys::RECT& margins);
// The eight border slices only, straight onto the device context, opaque.
void DrawSkinEdges(winsys::DC& dc, const winsys::RECT& rect, const winsys::Bitmap& image, bool vertical,
                   int frameCount, int frame, const winsys::RECT& margins);
// A horizontal bar: left and right caps stretched to the height, the middle repeated between them.
// A frame with no middle draws only its caps.
void DrawSkinBar(winsys::DC& dc, const winsys::RECT& rect, const winsys::Bitmap& image, bool vertical,
                 bool transparent, int frameCount, int frame, const winsys::RECT& margins);
// The frame stretched over the whole rectangle.
void DrawSkinCell(winsys::DC& dc, const winsys::RECT& rect, const winsys::Bitmap& image, bool transparent,
                  int frameCount, int frame);
// The frame at its own size, centred in the rectangle.
void DrawSkinGlyph(winsys::DC& dc, const winsys::RECT& rect, const winsys::Bitmap& image, bool transparent,
                   int frameCount, int frame);
// The bitmap's top-left part of the rectangle's size at the rectangle, leaving out every pixel of
// the colour.
void DrawTransparent(winsys::DC& dc, const winsys::RECT& rect, const winsys::Bitmap& bitmap,
                     winsys::COLORREF colour);
// The horizontal runs of pixels whose colour lies outside [colour, colour + tolerance] in any
// channel (tolerance per channel, each bound capped at 255), moved by (x, y).
winsys::Region BitmapToRegion(const winsys::Bitmap& bitmap, int x, int y, winsys::COLORREF tolerance,
                              winsys::COLORREF colour);

} // namespace skin
