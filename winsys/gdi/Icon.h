#pragma once
// Pictures with an alpha channel (icons): 32-bit pixels 0xAARRGGBB, top row first, with straight
// (not premultiplied) alpha. They are drawn blended over what is already there.
#include "winsys/gdi/DC.h"

#include <cstdint>
#include <span>
#include <vector>

namespace winsys {

class Icon {
public:
    Icon() = default;
    // A new icon is fully transparent.
    Icon(int width, int height);

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    bool Empty() const { return FWidth == 0 || FHeight == 0; }
    uint32_t At(int x, int y) const { return FPixels[size_t(y) * size_t(FWidth) + size_t(x)]; }
    void Set(int x, int y, uint32_t argb) { FPixels[size_t(y) * size_t(FWidth) + size_t(x)] = argb; }

    friend bool operator==(const Icon&, const Icon&) = default;

private:
    int FWidth = 0;
    int FHeight = 0;
    std::vector<uint32_t> FPixels;
};

// Reads a Windows bitmap file of 32 bits per pixel whose fourth byte is the alpha (rows bottom-up
// or top-down). Anything else raises EGdiError.
Icon LoadIconBitmap(std::span<const uint8_t> file);
// Writes the icon as such a file.
std::vector<uint8_t> SaveIconBitmap(const Icon& icon);

// Draws the icon scaled to cx x cy (nearest pixel) with its top-left corner at (x, y).
void DrawIconEx(DC& dc, int x, int y, const Icon& icon, int cx, int cy);

} // namespace winsys
