#include "winsys/gdi/GdiError.h"
#include "winsys/gdi/Icon.h"

#include <gtest/gtest.h>

namespace winsys {
namespace {

// A 32 x 32 icon in four quadrants: opaque red, half-transparent blue, transparent, opaque green.
Icon Quadrants() {
    Icon icon(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            icon.Set(x, y, y < 16 ? (x < 16 ? 0xFFFF0000u : 0x800000FFu) : (x < 16 ? 0x00FFFFFFu : 0xFF00FF00u));
    return icon;
}

TEST(IconTest, ScaledToTheSmallSizeItBlendsByItsAlpha) {
    Bitmap screen(40, 40);
    screen.Fill(RGB(200, 200, 200));
    DC dc(screen);
    DrawIconEx(dc, 4, 4, Quadrants(), 16, 16);
    struct Case {
        int X, Y;
        COLORREF Expected;
    };
    const Case cases[] = {
        {4, 4, RGB(255, 0, 0)},         // opaque: the icon's colour
        {12, 4, RGB(100, 100, 228)},    // half: halfway between the two
        {4, 12, RGB(200, 200, 200)},    // transparent: what was there
        {19, 19, RGB(0, 255, 0)},       // the last pixel of the 16 x 16 square
        {20, 20, RGB(200, 200, 200)},   // outside it
        {3, 3, RGB(200, 200, 200)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(screen.GetPixel(c.X, c.Y), c.Expected) << c.X << "," << c.Y;
}

TEST(IconTest, DrawingKeepsToTheClipRegion) {
    Bitmap screen(40, 40);
    DC dc(screen);
    dc.IntersectClipRect(0, 0, 10, 40);
    DrawIconEx(dc, 0, 0, Quadrants(), 32, 32);
    EXPECT_EQ(screen.GetPixel(9, 0), RGB(255, 0, 0));
    EXPECT_EQ(screen.GetPixel(10, 0), RGB(0, 0, 0));
}

TEST(IconTest, TheBitmapFileFormKeepsEveryPixelAndBadFilesAreRefused) {
    Icon icon = Quadrants();
    std::vector<uint8_t> file = SaveIconBitmap(icon);
    EXPECT_EQ(LoadIconBitmap(file), icon);

    std::vector<uint8_t> cut(file.begin(), file.end() - 4);
    std::vector<uint8_t> notBitmap = file;
    notBitmap[0] = 'X';
    std::vector<uint8_t> shallow = file;
    shallow[28] = 24; // 24 bits per pixel: no alpha
    for (const auto& bad : {cut, notBitmap, shallow, std::vector<uint8_t>{}})
        EXPECT_THROW(LoadIconBitmap(bad), EGdiError);
}

} // namespace
} // namespace winsys
