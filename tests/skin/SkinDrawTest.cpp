/*
 * Checks the skin drawing routines by painting onto small bitmaps and reading each pixel back as a
 * letter, so expected output can be written as strings. ColourOf and LetterOf map between letters
 * and colours, Picture builds a bitmap from rows, and Draw runs a painter on a fresh target and
 * returns its letters. Calls pass a source bitmap, frame index and count, and a margin rectangle.
 * Untouched target pixels read back as '.', so they show what was left unpainted.
 */
#include "skin/SkinDraw.h"
#include "winsys/gdi/Shapes.h"

#include <gtest/gtest.h>

#include <string>

namespace skin {
namespace {

using winsys::Bitmap;
using winsys::COLORREF;
using winsys::DC;
using winsys::RECT;
using winsys::RGB;

// Pictures in letters, one per pixel: each letter is a colour (M is magenta).
COLORREF ColourOf(char c) {
    switch (c) {
    case 'M': return SkinTransparent;
    case 'a': return RGB(200, 0, 0);
    case 'b': return RGB(0, 200, 0);
    case 'c': return RGB(0, 0, 200);
    case 'd': return RGB(200, 200, 0);
    case 'e': return RGB(0, 200, 200);
    case 'f': return RGB(200, 0, 200);
    case 'g': return RGB(90, 90, 90);
    case 'h': return RGB(150, 150, 150);
    case 'i': return RGB(30, 60, 90);
    case 'j': return RGB(250, 250, 250);
    default: return RGB(0, 0, 0);
    }
}

// Letters are tried in order, with '.' last, which catches black. Any colour outside the table
// gives '?'.
char LetterOf(COLORREF colour) {
    for (char c : std::string("Mabcdefghij."))
        if (ColourOf(c) == colour)
            return c;
    return '?';
}

Bitmap Picture(const std::vector<std::string>& rows) {
    // Width comes from the first row, so every row is expected to have that length.
    Bitmap bitmap(int(rows[0].size()), int(rows.size()));
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size(); ++x)
            bitmap.SetPixel(int(x), int(y), ColourOf(rows[y][x]));
    return bitmap;
}

std::vector<std::string> Letters(const Bitmap& bitmap) {
    std::vector<std::string> rows;
    for (int y = 0; y < bitmap.Height(); ++y) {
        std::string row;
        for (int x = 0; x < bitmap.Width(); ++x)
            row += LetterOf(bitmap.GetPixel(x, y));
        rows.push_back(row);
    }
    return rows;
}

// Two 4x4 frames side by side; frame 2 has one-pixel margins: corners a, c, g, i, edges b, d, f, h
// and a centre of two columns e and j.
const Bitmap Frames = Picture({
    "....abbc",
    "....dejf",
    "....dejf",
    "....ghhi",
});
const RECT OnePixel{1, 1, 1, 1};

// The auto&& parameter makes Draw a template, so each lambda is called directly without
// std::function.
std::vector<std::string> Draw(int w, int h, auto&& paint) {
    Bitmap target(w, h);
    DC dc(target);
    paint(dc);
    return Letters(target);
}

TEST(SkinDrawTest, NineSliceKeepsCornersAndStretchesOrTilesTheCentre) {
    const auto stretched = Draw(8, 4, [](DC& dc) {
        // Frame 2 of 2 starts at x 4. The one-pixel corners stay as they are, the edges stretch,
        // and the two centre columns e and j each widen to three over the six inner columns.
        DrawSkinImage(dc, {0, 0, 8, 4}, Frames, false, false, false, 2, 2, OnePixel);
    });
    EXPECT_EQ(stretched, (std::vector<std::string>{"abbbbbbc", "deeejjjf", "deeejjjf", "ghhhhhhi"}));
    const auto tiled = Draw(7, 4, [](DC& dc) {
        // With tiling on, the centre pair repeats over five columns as e j e j e, cut off where
        // the space ends.
        DrawSkinImage(dc, {0, 0, 7, 4}, Frames, false, true, false, 2, 2, OnePixel);
    });
    EXPECT_EQ(tiled, (std::vector<std::string>{"abbbbbc", "dejejef", "dejejef", "ghhhhhi"}));
}

TEST(SkinDrawTest, NarrowRectangleDropsTheSideSlices) {
    // Width 3 < 2 + 2: the frame's four columns are stretched over the width without side slices;
    // the top and bottom slices stay.
    const auto narrow = Draw(3, 4, [](DC& dc) {
        DrawSkinImage(dc, {0, 0, 3, 4}, Frames, false, false, false, 2, 2, {2, 1, 2, 1});
    });
    EXPECT_EQ(narrow, (std::vector<std::string>{"abb", "dej", "dej", "ghh"}));
    const auto both = Draw(4, 1, [](DC& dc) {
        DrawSkinImage(dc, {0, 0, 4, 1}, Frames, false, false, false, 2, 2, OnePixel);
    });
    EXPECT_EQ(both, (std::vector<std::string>{"abbc"})) << "too low as well: the whole frame squeezed";
}

TEST(SkinDrawTest, TransparencyAndPlacement) {
    const Bitmap sprite = Picture({"MaM", "aMa"});
    const auto drawn = Draw(5, 3, [&](DC& dc) {
        winsys::FillRect(dc, {0, 0, 5, 3}, winsys::CreateSolidBrush(ColourOf('j')));
        // With transparency on, magenta pixels are skipped and the j background shows through. The
        // sprite lands at the rectangle's left and top, 1 and 1.
        DrawSkinImage(dc, {1, 1, 4, 3}, sprite, false, false, true, 1, 1, {});
    });
    EXPECT_EQ(drawn, (std::vector<std::string>{"jjjjj", "jjajj", "jajaj"}));
    const auto inverted = Draw(3, 2, [&](DC& dc) {
        // A rectangle whose right and bottom lie before its left and top paints nothing.
        DrawSkinImage(dc, {3, 2, 0, 0}, sprite, false, false, false, 1, 1, {});
    });
    EXPECT_EQ(inverted, (std::vector<std::string>{"...", "..."}));
}

TEST(SkinDrawTest, EdgesLeaveTheCentreAlone) {
    const auto edges = Draw(6, 4, [](DC& dc) {
        // Only the margin band is painted, and the four inner pixels keep the target's black.
        DrawSkinEdges(dc, {0, 0, 6, 4}, Frames, false, 2, 2, OnePixel);
    });
    EXPECT_EQ(edges, (std::vector<std::string>{"abbbbc", "d....f", "d....f", "ghhhhi"}));
}

TEST(SkinDrawTest, BarRepeatsItsMiddleAndStopsWithoutOne) {
    const Bitmap bar = Picture({"abcd", "abcd"});
    const auto repeated = Draw(9, 3, [&](DC& dc) {
        // Caps a and d take one column each; the middle pair bc repeats over the seven columns
        // between them and is cut as bcbcbcb.
        DrawSkinBar(dc, {0, 0, 9, 3}, bar, false, false, 1, 1, {1, 0, 1, 0});
    });
    EXPECT_EQ(repeated, (std::vector<std::string>{"abcbcbcbd", "abcbcbcbd", "abcbcbcbd"}));
    const auto capsOnly = Draw(6, 1, [&](DC& dc) {
        // Margins of 2 and 2 use the whole 4-pixel bar, leaving no middle to repeat, so the two
        // centre columns stay unpainted.
        DrawSkinBar(dc, {0, 0, 6, 1}, bar, false, true, 1, 1, {2, 0, 2, 0});
    });
    EXPECT_EQ(capsOnly, (std::vector<std::string>{"ab..cd"}));
    // Stacked frames: frame 2 is the lower row.
    const auto stacked = Draw(3, 1, [&](DC& dc) {
        // The first flag stacks frames vertically, so frame 2 of 2 is the lower row, def.
        DrawSkinBar(dc, {0, 0, 3, 1}, Picture({"abc", "def"}), true, false, 2, 2, {1, 0, 1, 0});
    });
    EXPECT_EQ(stacked, (std::vector<std::string>{"def"}));
}

TEST(SkinDrawTest, CellsStretchAndGlyphsCentre) {
    // Stretching the 2x4 frame into 4x2 doubles each column and halves the rows, giving aabb over
    // ddee.
    const auto cell = Draw(4, 2, [](DC& dc) { DrawSkinCell(dc, {0, 0, 4, 2}, Frames, false, 3, 3); });
    EXPECT_EQ(cell, (std::vector<std::string>{"aabb", "ddee"})) << "frame 3 of 3 is 2 pixels wide from x 4";
    const auto glyph = Draw(7, 3, [](DC& dc) {
        // Frame 2 of 2 is the columns "bM". With transparency on, the magenta pixel is skipped,
        // leaving a single b at the centred spot.
        DrawSkinGlyph(dc, {0, 0, 7, 3}, Picture({"MabM"}), true, 2, 2);
    });
    EXPECT_EQ(glyph, (std::vector<std::string>{".......", "..b....", "......."})) << "(7 - 2) / 2 = 2 and (3 - 1) / 2 = 1";
}

TEST(SkinDrawTest, DrawTransparentLeavesTheColourOut) {
    const auto drawn = Draw(4, 2, [](DC& dc) {
        winsys::FillRect(dc, {0, 0, 4, 2}, winsys::CreateSolidBrush(ColourOf('j')));
        // Only three bitmap columns fit from x 1: "aba" over "bbb". Every b is left out, so j
        // shows through those pixels.
        DrawTransparent(dc, {1, 0, 4, 2}, Picture({"abab", "bbbb"}), ColourOf('b'));
    });
    EXPECT_EQ(drawn, (std::vector<std::string>{"jaja", "jjjj"})) << "three columns of the bitmap";
}

TEST(SkinDrawTest, BitmapToRegionKeepsRunsOutsideTheTolerance) {
    Bitmap bitmap = Picture({"MaaM", "aMMa", "MMMM"});
    bitmap.SetPixel(1, 1, RGB(255, 1, 255)); // within the tolerance of one
    bitmap.SetPixel(2, 1, RGB(254, 0, 255)); // below the red bound
    const winsys::Region region = BitmapToRegion(bitmap, 10, 20, RGB(1, 1, 1), SkinTransparent);
    // Each rectangle is a horizontal run of kept pixels shifted by the offset (10, 20); the
    // all-magenta third row yields none. Row 0's "aa" at x 1 to 2 becomes 11 to 13.
    const std::vector<RECT> expected = {{11, 20, 13, 21}, {10, 21, 11, 22}, {12, 21, 14, 22}};
    EXPECT_EQ(region, winsys::Region::FromRects(expected));

    // More runs than one block holds.
    Bitmap checker(100, 50);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 100; ++x)
            checker.SetPixel(x, y, (x + y) % 2 ? SkinTransparent : RGB(0, 0, 0));
    // Every other pixel is kept, so 50 one-pixel runs per row over 50 rows gives 2500 rectangles.
    const winsys::Region many = BitmapToRegion(checker, 0, 0, 0, SkinTransparent);
    EXPECT_TRUE(many.Contains(0, 0));
    EXPECT_FALSE(many.Contains(1, 0));
    EXPECT_TRUE(many.Contains(99, 49));
    EXPECT_EQ(many.Rects().size(), 2500u);
}

} // namespace
} // namespace skin
