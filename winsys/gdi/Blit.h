#pragma once
#include "winsys/gdi/DC.h"

namespace winsys {

// Raster operations: which of pattern (the brush), source and destination make each pixel.
enum : DWORD {
    SRCCOPY = 0x00CC0020,
    SRCPAINT = 0x00EE0086,
    SRCAND = 0x008800C6,
    SRCINVERT = 0x00660046,
    NOTSRCCOPY = 0x00330008,
    DSTINVERT = 0x00550009,
    PATCOPY = 0x00F00021,
    BLACKNESS = 0x00000042,
    WHITENESS = 0x00FF0062,
    DSTCOPY = 0x00AA0029,
};

// A mask blit's operation: fore where the mask is white, back where it is black.
constexpr DWORD MAKEROP4(DWORD fore, DWORD back) {
    return ((back << 8) & 0xFF000000) | fore;
}

// Copies a w x h block. Between a colour and a monochrome bitmap, colours are converted: a
// monochrome source gives the destination's text colour for black and its background colour for
// white; a colour source gives white where it equals the source's background colour, else black.
// Only the destination's clip region limits the result; source pixels outside the source bitmap
// leave the destination as it was.
bool BitBlt(DC& dest, int x, int y, int w, int h, const DC& src, int sx, int sy, DWORD rop);

// Copies a block to a block of another size, taking the nearest source pixel for each destination
// pixel with no smoothing, whatever the stretch mode. A negative width or height mirrors that axis:
// the rectangle then extends left of (or above) its x (or y), which stays its first pixel.
bool StretchBlt(DC& dest, int x, int y, int w, int h, const DC& src, int sx, int sy, int sw, int sh,
                DWORD rop);

// A blit whose operation is chosen per pixel by a monochrome mask (see MAKEROP4).
bool MaskBlt(DC& dest, int x, int y, int w, int h, const DC& src, int sx, int sy, const Bitmap& mask, int mx,
             int my, DWORD rop4);

// A stretched copy that leaves the destination wherever the source has the transparent colour.
bool TransparentBlt(DC& dest, int x, int y, int w, int h, const DC& src, int sx, int sy, int sw, int sh,
                    COLORREF transparent);

// Fills a block with the selected brush combined with the destination.
bool PatBlt(DC& dest, int x, int y, int w, int h, DWORD rop);

} // namespace winsys
