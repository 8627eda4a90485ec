#pragma once
#include "winsys/gdi/GdiTypes.h"

#include <vector>

namespace winsys {

// A rectangle of 32-bit pixels (0x00RRGGBB, top row first). A monochrome bitmap holds only black and
// white; blits convert colours when they copy between the two kinds, the way masks are made and used.
class Bitmap {
public:
    Bitmap() = default;
    // A new bitmap is black.
    Bitmap(int width, int height, bool monochrome = false);

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    bool Empty() const { return FWidth == 0 || FHeight == 0; }
    bool Monochrome() const { return FMonochrome; }
    RECT Bounds() const { return {0, 0, FWidth, FHeight}; }

    Pixel* ScanLine(int y) { return FPixels.data() + size_t(y) * size_t(FWidth); }
    const Pixel* ScanLine(int y) const { return FPixels.data() + size_t(y) * size_t(FWidth); }
    Pixel PixelAt(int x, int y) const { return ScanLine(y)[x]; }

    // Outside the bitmap GetPixel answers CLR_INVALID and SetPixel does nothing. On a monochrome
    // bitmap a colour becomes white when its brightness is at least half, else black.
    COLORREF GetPixel(int x, int y) const;
    void SetPixel(int x, int y, COLORREF colour);

    void Fill(COLORREF colour);
    // The pixel value this bitmap stores for a colour.
    Pixel PixelFor(COLORREF colour) const;

private:
    int FWidth = 0;
    int FHeight = 0;
    bool FMonochrome = false;
    std::vector<Pixel> FPixels;
};

inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// The colour a monochrome bitmap keeps for a given colour: white from half brightness up, else black.
COLORREF NearestMonochrome(COLORREF colour);

} // namespace winsys
