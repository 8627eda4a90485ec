/*
 * Keeps a bitmap as one row-major vector of pixels whose size is checked when the bitmap is made.
 * Every colour written goes through PixelFor, so a monochrome bitmap only ever stores the pixel
 * for black or for white.
 */
#include "winsys/gdi/Bitmap.h"

#include "winsys/gdi/GdiError.h"

namespace winsys {

namespace {

// Bounded so that a damaged size can never ask for gigabytes.
constexpr int64_t MaxPixels = int64_t(1) << 26;

} // namespace

COLORREF NearestMonochrome(COLORREF c) {
    // The weights sum to 1000, so the result is 0..255: pure red (255,0,0) gives 76 and becomes
    // black, and pure green gives 149 and becomes white.
    int brightness = (GetRValue(c) * 299 + GetGValue(c) * 587 + GetBValue(c) * 114) / 1000;
    return brightness >= 128 ? RGB(255, 255, 255) : RGB(0, 0, 0);
}

Bitmap::Bitmap(int width, int height, bool monochrome) : FMonochrome(monochrome) {
    // The product is taken in 64 bits, so two large sides cannot wrap past the limit.
    if (width < 0 || height < 0 || int64_t(width) * height > MaxPixels)
        throw EGdiError("Invalid bitmap size");
    FWidth = width;
    FHeight = height;
    FPixels.assign(size_t(width) * size_t(height), 0);
}

COLORREF Bitmap::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= FWidth || y >= FHeight)
        return CLR_INVALID;
    return PixelToColor(PixelAt(x, y));
}

void Bitmap::SetPixel(int x, int y, COLORREF colour) {
    if (x < 0 || y < 0 || x >= FWidth || y >= FHeight)
        return;
    ScanLine(y)[x] = PixelFor(colour);
}

void Bitmap::Fill(COLORREF colour) {
    std::fill(FPixels.begin(), FPixels.end(), PixelFor(colour));
}

Pixel Bitmap::PixelFor(COLORREF colour) const {
    return ColorToPixel(FMonochrome ? NearestMonochrome(colour) : colour);
}

} // namespace winsys
