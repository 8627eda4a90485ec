/*
 * Tests the blit and shape drawing calls on bitmaps built pixel by pixel. MakeBitmap turns a
 * row-major Picture into a Bitmap, PixelsOf reads it back so whole images can be compared, and
 * Filled makes a single-colour canvas. Each test wraps its bitmaps in DC objects and sets brushes,
 * pens, colours, origins or clip regions on them. It then runs one drawing call and checks the
 * resulting pixels. Colours are compared as packed COLORREF values, so a raster operation's
 * expected result can be written as the same bitwise expression on those values.
 */
#include "winsys/gdi/Blit.h"
#include "winsys/gdi/Shapes.h"

#include <gtest/gtest.h>

#include <vector>

namespace winsys {
namespace {

// Magenta serves both as the transparent key colour and as the fill that shows untouched target
// pixels in the stretch cases.
constexpr COLORREF Magenta = RGB(255, 0, 255);
constexpr COLORREF Red = RGB(255, 0, 0);
constexpr COLORREF Green = RGB(0, 200, 0);
constexpr COLORREF Blue = RGB(0, 0, 255);
constexpr COLORREF Grey = RGB(90, 90, 90);
constexpr COLORREF White = RGB(255, 255, 255);
constexpr COLORREF Black = RGB(0, 0, 0);

using Picture = std::vector<std::vector<COLORREF>>;

// Rows are indexed [y][x]. The width comes from the first row, so the picture needs at least one
// row, and every row needs at least that many entries.
Bitmap MakeBitmap(const Picture& rows) {
    Bitmap b(int(rows[0].size()), int(rows.size()));
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            b.SetPixel(x, y, rows[size_t(y)][size_t(x)]);
    return b;
}

// Builds rows in the same [y][x] layout that MakeBitmap reads, so a round trip compares equal.
Picture PixelsOf(const Bitmap& b) {
    Picture rows(size_t(b.Height()), std::vector<COLORREF>(size_t(b.Width())));
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            rows[size_t(y)][size_t(x)] = b.GetPixel(x, y);
    return rows;
}

Bitmap Filled(int w, int h, COLORREF c) {
    Bitmap b(w, h);
    b.Fill(c);
    return b;
}

TEST(BlitTest, RasterOperationsCombineSourceDestinationAndPattern) {
    // The three colours differ in many bits per channel, so each raster operation gives a distinct
    // value. Expected values are computed on the packed COLORREF. The two NOT cases mask back to
    // the low 24 bits because ~ also sets the top byte.
    const COLORREF s = RGB(0xF0, 0x3C, 0x55), d = RGB(0xAA, 0x0F, 0x66), p = RGB(0x81, 0x42, 0x18);
    struct Case {
        DWORD rop;
        COLORREF expected;
    };
    const Case cases[] = {
        {SRCCOPY, s},
        {SRCAND, s & d},
        {SRCPAINT, s | d},
        {SRCINVERT, s ^ d},
        {NOTSRCCOPY, ~s & 0xFFFFFF},
        {DSTINVERT, ~d & 0xFFFFFF},
        {PATCOPY, p},
        {BLACKNESS, Black},
        {WHITENESS, White},
        {0x00B8074A, ((p ^ d) & s) ^ p}, // a ternary code outside the named ones: "PSDPxax"
    };
    Bitmap source = Filled(1, 1, s);
    DC src(source);
    for (const Case& c : cases) {
        // Each case gets a fresh two-pixel target. Pixel 1 receives the block and pixel 0 must
        // keep d, which shows the operation touches only the 1 x 1 destination rectangle.
        Bitmap target = Filled(2, 1, d);
        DC dest(target);
        // The selected brush supplies the pattern p used by PATCOPY and by the ternary code.
        dest.SelectObject(CreateSolidBrush(p));
        BitBlt(dest, 1, 0, 1, 1, src, 0, 0, c.rop);
        EXPECT_EQ(target.GetPixel(1, 0), c.expected) << std::hex << c.rop;
        EXPECT_EQ(target.GetPixel(0, 0), d) << "outside the block";
    }
}

TEST(BlitTest, CopiesBlockBetweenOriginsAndSkipsSourceOutsideBitmap) {
    Bitmap source = MakeBitmap({{Red, Green, Blue}, {Blue, Red, Green}});
    Bitmap target = Filled(4, 3, Grey);
    // The source DC's origin moves its logical (0, 0) to the second column.
    DC src(source, {1, 0}, Region(source.Bounds()));
    DC dest(target);
    // The destination block is 3 x 2 at (1, 1). Through the source origin, logical columns 0, 1
    // and 2 read bitmap columns 1, 2 and 3. Column 3 lies past the 3-wide bitmap, so that
    // destination pixel keeps Grey.
    BitBlt(dest, 1, 1, 3, 2, src, 0, 0, SRCCOPY);
    EXPECT_EQ(PixelsOf(target),
              (Picture{{Grey, Grey, Grey, Grey},
                       {Grey, Green, Blue, Grey}, // third source column is beyond the bitmap
                       {Grey, Red, Green, Grey}}));
}

TEST(BlitTest, OverlappingBlitWithinOneBitmapMovesIntact) {
    Bitmap b = MakeBitmap({{Red, Green, Blue, Grey}});
    DC dc(b);
    // Source and destination overlap, with the destination one pixel to the right. A plain
    // left-to-right copy would smear Red along the row, so the expected Red, Red, Green, Blue
    // shows the block is read before it is written.
    BitBlt(dc, 1, 0, 3, 1, dc, 0, 0, SRCCOPY);
    EXPECT_EQ(PixelsOf(b), (Picture{{Red, Red, Green, Blue}}));
}

TEST(BlitTest, StretchTakesNearestPixelWithoutSmoothing) {
    Bitmap source = MakeBitmap({{Red, Green, Blue}, {Grey, White, Black}});
    DC src(source);
    struct Case {
        int w, h;
        int sx, sy, sw, sh;
        Picture expected;
    };
    // In the first case, j = 0..4 maps to source columns 0, 0, 1, 1, 2. In the second, the two
    // columns read source columns 0 and 1, and only source row 0 is kept.
    const Case cases[] = {
        // 3 -> 5 columns: column j takes floor(j * 3 / 5)
        {5, 1, 0, 0, 3, 1, {{Red, Red, Green, Green, Blue}}},
        // 3 -> 2 columns, 2 -> 1 rows: pixels are dropped, never mixed
        {2, 1, 0, 0, 3, 2, {{Red, Green}}},
        // doubling both ways
        {4, 2, 1, 0, 2, 1, {{Green, Green, Blue, Blue}, {Green, Green, Blue, Blue}}},
        // a negative source width mirrors: its first pixel is the given x
        {3, 1, 2, 1, -3, 1, {{Black, White, Grey}}},
    };
    for (const Case& c : cases) {
        Bitmap target = Filled(c.w, c.h, Magenta);
        DC dest(target);
        // COLORONCOLOR selects the nearest-pixel mode. Each case starts from Magenta, so any pixel
        // left unwritten would show.
        dest.SetStretchBltMode(COLORONCOLOR);
        StretchBlt(dest, 0, 0, c.w, c.h, src, c.sx, c.sy, c.sw, c.sh, SRCCOPY);
        EXPECT_EQ(PixelsOf(target), c.expected) << c.w << "x" << c.h << " from " << c.sw << "x" << c.sh;
    }
    // A negative destination width mirrors into the pixels left of x.
    Bitmap target = Filled(4, 1, Magenta);
    DC dest(target);
    // Traced from the expected pixels: the first source pixel, Red, lands on column 3 itself,
    // Green and Blue follow leftwards to column 1, and column 0 stays Magenta.
    StretchBlt(dest, 3, 0, -3, 1, src, 0, 0, 3, 1, SRCCOPY);
    EXPECT_EQ(PixelsOf(target), (Picture{{Magenta, Blue, Green, Red}}));
}

TEST(BlitTest, MonochromeMaskFromColourAndBack) {
    Bitmap source = MakeBitmap({{Magenta, Red, Magenta, Green}});
    // The true argument makes the monochrome mask, whose pixels PixelsOf reads back as White or
    // Black.
    Bitmap mask(4, 1, true);
    DC src(source);
    DC maskDc(mask);
    // When converting colour to monochrome, source pixels equal to the source DC's background
    // colour become White and all others become Black. Magenta thereby marks the see-through
    // pixels.
    src.SetBkColor(Magenta);
    BitBlt(maskDc, 0, 0, 4, 1, src, 0, 0, SRCCOPY);
    EXPECT_EQ(PixelsOf(mask), (Picture{{White, Black, White, Black}}));

    // Back to colour: black takes the destination's text colour, white its background colour.
    Bitmap target = Filled(4, 1, Grey);
    DC dest(target);
    dest.SetTextColor(Blue);
    dest.SetBkColor(Green);
    BitBlt(dest, 0, 0, 4, 1, maskDc, 0, 0, SRCCOPY);
    EXPECT_EQ(PixelsOf(target), (Picture{{Green, Blue, Green, Blue}}));
}

// Three ways of drawing a picture with magenta left out give the same pixels: the classic
// XOR / AND / XOR sequence, one masked blit, and the keyed blit.
TEST(BlitTest, MagentaIsLeftOutByEveryTransparentMethod) {
    const Picture picture{{Magenta, Red, Blue}, {Green, Magenta, Magenta}};
    const Picture background{{Grey, White, Black}, {Blue, Red, Green}};
    // Expected is the picture with each Magenta pixel replaced by the background pixel beneath it.
    Picture expected = picture;
    for (size_t y = 0; y < 2; ++y)
        for (size_t x = 0; x < 3; ++x)
            if (picture[y][x] == Magenta)
                expected[y][x] = background[y][x];

    Bitmap source = MakeBitmap(picture);
    DC src(source);
    Bitmap mask(3, 2, true);
    DC maskDc(mask);
    src.SetBkColor(Magenta);
    BitBlt(maskDc, 0, 0, 3, 2, src, 0, 0, SRCCOPY);

    Bitmap classic = MakeBitmap(background);
    {
        DC dest(classic);
        // White background and Black text make the mask's monochrome-to-colour step yield pure
        // white and black, which is what the AND step needs.
        dest.SetBkColor(White);
        dest.SetTextColor(Black);
        // Per pixel, b is the background and s the source. The first XOR gives b^s. The AND keeps
        // that where the mask is White (Magenta) and zeroes it elsewhere. The second XOR then
        // gives b^s^s = b at Magenta pixels and 0^s = s at the others.
        BitBlt(dest, 0, 0, 3, 2, src, 0, 0, SRCINVERT);
        BitBlt(dest, 0, 0, 3, 2, maskDc, 0, 0, SRCAND);
        BitBlt(dest, 0, 0, 3, 2, src, 0, 0, SRCINVERT);
    }
    Bitmap masked = MakeBitmap(background);
    {
        DC dest(masked);
        // MAKEROP4 holds two codes chosen per pixel by the mask. The first applies where the mask
        // is White (the Magenta pixels) and keeps the destination. The second applies elsewhere
        // and copies the source.
        EXPECT_TRUE(MaskBlt(dest, 0, 0, 3, 2, src, 0, 0, mask, 0, 0, MAKEROP4(DSTCOPY, SRCCOPY)));
        EXPECT_FALSE(MaskBlt(dest, 0, 0, 3, 2, src, 0, 0, source, 0, 0, MAKEROP4(DSTCOPY, SRCCOPY)))
            << "a colour bitmap is no mask";
    }
    Bitmap keyed = MakeBitmap(background);
    {
        DC dest(keyed);
        // The keyed blit skips any source pixel equal to the given colour, with no mask involved.
        TransparentBlt(dest, 0, 0, 3, 2, src, 0, 0, 3, 2, Magenta);
    }
    EXPECT_EQ(PixelsOf(classic), expected);
    EXPECT_EQ(PixelsOf(masked), expected);
    EXPECT_EQ(PixelsOf(keyed), expected);
}

// Every drawing call stays inside a clip region of two rectangles, also in a context whose origin
// lies inside the bitmap (as a child window's does).
TEST(BlitTest, EveryCallIsClippedByTwoRectangleRegion) {
    // The source is solid Red and every draw paints Red, so a pixel's colour alone tells whether
    // it was written.
    Bitmap picture = Filled(8, 8, Red);
    DC src(picture);
    using Draw = void (*)(DC&, const DC&);
    // Each draw aims well beyond the clip, at negative coordinates and, in one StretchBlt, over a
    // span far larger than the bitmap. Only the clip can keep its pixels inside.
    const Draw draws[] = {
        [](DC& dc, const DC&) {
            FillRect(dc, {-5, -5, 50, 50}, CreateSolidBrush(Red));
        },
        [](DC& dc, const DC& s) { BitBlt(dc, -1, -1, 9, 9, s, 0, 0, SRCCOPY); },
        [](DC& dc, const DC& s) { StretchBlt(dc, -2, -2, 12, 12, s, 0, 0, 2, 2, SRCCOPY); },
        [](DC& dc, const DC& s) { StretchBlt(dc, -100000000, -9, 200000000, 30, s, 0, 0, 2, 2, SRCCOPY); },
        [](DC& dc, const DC& s) { TransparentBlt(dc, -2, -2, 12, 12, s, 0, 0, 3, 3, Magenta); },
        [](DC& dc, const DC&) {
            dc.SelectObject(CreateSolidBrush(Red));
            PatBlt(dc, -3, -3, 20, 20, PATCOPY);
        },
        [](DC& dc, const DC&) {
            dc.SelectObject(CreatePen(PS_SOLID, 3, Red));
            // Horizontal lines with a 3-pixel pen, swept over rows -2 to 9, cover every pixel of
            // the bitmap.
            for (int y = -2; y < 10; ++y) {
                dc.MoveToEx(-2, y);
                LineTo(dc, 12, y);
            }
        },
    };
    // The clip rectangles are logical. With the (2, 1) origin, the first covers bitmap pixels x
    // 3..5, y 2..3, and the second covers x 4..7, y 5..7.
    const Region clip = Region::FromRects(std::vector<RECT>{{1, 1, 4, 3}, {2, 4, 6, 7}});
    const POINT origin{2, 1};
    for (size_t i = 0; i < std::size(draws); ++i) {
        Bitmap target = Filled(10, 10, Grey);
        DC dc(target, origin, Region(RECT{1, 1, 10, 10}));
        dc.SelectClipRgn(&clip);
        draws[i](dc, src);
        // Each bitmap pixel is mapped back to logical coordinates by subtracting the origin before
        // the clip is asked. For example, bitmap (3, 2) is tested at (1, 1).
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x)
                ASSERT_EQ(target.GetPixel(x, y), clip.Contains(x - origin.x, y - origin.y) ? Red : Grey)
                    << "draw " << i << " at " << x << "," << y;
    }
}

TEST(BlitTest, ClipRectangleCallsNarrowAndWiden) {
    Bitmap target = Filled(6, 6, Grey);
    DC dc(target);
    dc.IntersectClipRect(1, 1, 5, 5);
    // Excluding the inner 2 x 2 square from the 4 x 4 clip leaves a ring, hence COMPLEXREGION. The
    // clip box still reports the ring's outer bounds.
    EXPECT_EQ(dc.ExcludeClipRect(2, 2, 4, 4), COMPLEXREGION);
    RECT box;
    dc.GetClipBox(box);
    EXPECT_EQ(box, (RECT{1, 1, 5, 5}));
    FillRect(dc, {0, 0, 6, 6}, CreateSolidBrush(Blue));
    EXPECT_EQ(target.GetPixel(1, 1), Blue);
    EXPECT_EQ(target.GetPixel(2, 2), Grey);
    EXPECT_EQ(target.GetPixel(0, 0), Grey);
    // A null region removes the clip, so the hole at (2, 2) is painted this time.
    dc.SelectClipRgn(nullptr);
    FillRect(dc, {0, 0, 6, 6}, CreateSolidBrush(Green));
    EXPECT_EQ(target.GetPixel(2, 2), Green);
}

TEST(BlitTest, ShapesFrameFillAndLinesEndBeforeTheirLastPoint) {
    Bitmap target = Filled(5, 4, Grey);
    DC dc(target);
    // FrameRect paints a one-pixel border inside the rectangle, so the right and bottom edges fall
    // on column 3 and row 2, one less than right and bottom.
    FrameRect(dc, {0, 0, 4, 3}, CreateSolidBrush(Blue));
    EXPECT_EQ(PixelsOf(target), (Picture{{Blue, Blue, Blue, Blue, Grey},
                                         {Blue, Grey, Grey, Blue, Grey},
                                         {Blue, Blue, Blue, Blue, Grey},
                                         {Grey, Grey, Grey, Grey, Grey}}));
    dc.SelectObject(CreatePen(PS_SOLID, 1, Red));
    dc.SelectObject(CreateSolidBrush(Green));
    // The pen draws the outline and the brush fills inside it. The corners (1, 0) and (4, 3) are
    // pen pixels, one inside right 5 and bottom 4.
    Rectangle(dc, 1, 0, 5, 4);
    EXPECT_EQ(target.GetPixel(1, 0), Red);
    EXPECT_EQ(target.GetPixel(4, 3), Red);
    EXPECT_EQ(target.GetPixel(2, 1), Green);
    EXPECT_EQ(target.GetPixel(3, 2), Green);

    Bitmap line = Filled(5, 5, Grey);
    DC ldc(line);
    ldc.SelectObject(CreatePen(PS_SOLID, 1, Red));
    ldc.MoveToEx(0, 0);
    // The end point (4, 4) is not drawn, yet it becomes the current position.
    LineTo(ldc, 4, 4);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(line.GetPixel(i, i), i < 4 ? Red : Grey) << i;
    EXPECT_EQ(ldc.GetCurrentPositionEx(), (POINT{4, 4}));
}

} // namespace
} // namespace winsys
