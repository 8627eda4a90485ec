/*
 * Checks the region functions against a brute-force reference. InRects says whether any rectangle
 * in a list holds a point, and the tests compare that, or a hand-worked answer, with PtInRegion.
 * Regions are built from rectangle lists with FromRects or ExtCreateRegion and combined with
 * CombineRgn. They are inspected through Kind, GetRgnBox, Rects and EqualRgn. The tests thereby
 * also fix how overlapping, touching and empty input is merged.
 */
#include "winsys/gdi/Region.h"

#include <gtest/gtest.h>

#include <vector>

namespace winsys {
namespace {

// Overlapping rectangles are allowed; a point counts if any rectangle holds it.
bool InRects(const std::vector<RECT>& rects, int x, int y) {
    for (const RECT& r : rects)
        if (PtInRect(r, {x, y}))
            return true;
    return false;
}

// Every point of a grid around both operands answers containment exactly as the boolean rule says.
TEST(RegionTest, CombineMatchesPointwiseRuleOverGrid) {
    std::vector<RECT> a{{0, 0, 6, 3}, {0, 3, 3, 8}};  // an L shape
    std::vector<RECT> b{{2, 1, 9, 5}, {7, 5, 9, 10}}; // overlapping it and reaching beyond
    Region ra = Region::FromRects(a), rb = Region::FromRects(b);
    struct Case {
        int mode;
        bool (*rule)(bool, bool);
    };
    const Case cases[] = {
        {RGN_AND, [](bool p, bool q) { return p && q; }}, {RGN_OR, [](bool p, bool q) { return p || q; }},
        {RGN_XOR, [](bool p, bool q) { return p != q; }}, {RGN_DIFF, [](bool p, bool q) { return p && !q; }},
        {RGN_COPY, [](bool p, bool) { return p; }},
    };
    for (const Case& c : cases) {
        Region result;
        CombineRgn(result, ra, rb, c.mode);
        // The grid from -2 to 11 reaches past both operands on every side (a reaches 6 and 8, b
        // reaches 9 and 10), so points outside both are checked too.
        for (int y = -2; y < 12; ++y)
            for (int x = -2; x < 12; ++x)
                ASSERT_EQ(PtInRegion(result, x, y), c.rule(InRects(a, x, y), InRects(b, x, y)))
                    << "mode " << c.mode << " at " << x << "," << y;
        // The rectangles handed out cover the same points and never overlap.
        std::vector<RECT> parts = result.Rects();
        for (int y = -2; y < 12; ++y)
            for (int x = -2; x < 12; ++x) {
                int hits = 0;
                for (const RECT& r : parts)
                    hits += PtInRect(r, {x, y});
                ASSERT_EQ(hits, PtInRegion(result, x, y) ? 1 : 0);
            }
    }
}

TEST(RegionTest, SameAreaBuiltDifferentlyIsEqual) {
    std::vector<RECT> rows{{0, 0, 4, 1}, {0, 1, 4, 2}, {0, 2, 4, 3}};
    std::vector<RECT> columns{{0, 0, 2, 3}, {2, 0, 4, 3}};
    // The third list overlaps itself and repeats inner area; only the union should count.
    std::vector<RECT> overlapping{{0, 0, 3, 3}, {1, 0, 4, 3}, {1, 1, 2, 2}};
    Region whole = CreateRectRgn(0, 0, 4, 3);
    EXPECT_TRUE(EqualRgn(Region::FromRects(rows), whole));
    EXPECT_TRUE(EqualRgn(Region::FromRects(columns), whole));
    EXPECT_TRUE(EqualRgn(ExtCreateRegion(overlapping), whole));
    EXPECT_EQ(whole.Kind(), SIMPLEREGION);

    Region holed;
    // Cutting out the 1 x 1 hole leaves a shape that no single rectangle covers, hence
    // COMPLEXREGION. OR-ing the hole back must give a region equal to the plain rectangle again.
    CombineRgn(holed, whole, CreateRectRgn(1, 1, 2, 2), RGN_DIFF);
    EXPECT_FALSE(EqualRgn(holed, whole));
    EXPECT_EQ(holed.Kind(), COMPLEXREGION);
    Region refilled;
    CombineRgn(refilled, holed, CreateRectRgn(1, 1, 2, 2), RGN_OR);
    EXPECT_TRUE(EqualRgn(refilled, whole));
}

TEST(RegionTest, BoxOffsetAndEmptyResults) {
    Region r = Region::FromRects(std::vector<RECT>{{2, 3, 5, 4}, {10, 8, 12, 20}});
    RECT box;
    // Two disjoint rectangles make a complex region. Its box runs from the first one's top-left
    // corner to the second one's bottom-right corner.
    EXPECT_EQ(GetRgnBox(r, box), COMPLEXREGION);
    EXPECT_EQ(box, (RECT{2, 3, 12, 20}));
    // Offsetting by (-2, 5) turns the first part into {0, 8, 3, 9}, so (0, 8) is its corner and
    // (3, 8) sits on its excluded right edge.
    OffsetRgn(r, -2, 5);
    GetRgnBox(r, box);
    EXPECT_EQ(box, (RECT{0, 8, 10, 25}));
    EXPECT_TRUE(PtInRegion(r, 0, 8));
    EXPECT_FALSE(PtInRegion(r, 3, 8)); // right edge of the first part is outside

    Region none;
    // The two squares share only the line x = 2, and right edges are excluded, so they do not
    // intersect.
    EXPECT_EQ(CombineRgn(none, CreateRectRgn(0, 0, 2, 2), CreateRectRgn(2, 0, 4, 2), RGN_AND), NULLREGION);
    // A rectangle of zero width holds no point.
    EXPECT_EQ(CreateRectRgn(5, 5, 5, 9).Kind(), NULLREGION);
    EXPECT_EQ(GetRgnBox(none, box), NULLREGION);
    EXPECT_EQ(box, RECT{});
    // Mode 9 is none of the RGN_ modes used above and is answered with ERROR.
    EXPECT_EQ(CombineRgn(none, r, r, 9), ERROR);
}

TEST(RegionTest, DestinationMayBeASource) {
    Region r = CreateRectRgn(0, 0, 4, 4);
    // r is both read and written. The union of the two squares must still come out whole.
    CombineRgn(r, r, CreateRectRgn(2, 2, 6, 6), RGN_OR);
    EXPECT_TRUE(PtInRegion(r, 5, 5));
    EXPECT_TRUE(PtInRegion(r, 0, 0));
    EXPECT_FALSE(PtInRegion(r, 5, 0));
}

TEST(RegionTest, RunsOfPixelsMergeIntoBands) {
    // A 3-row shape given as one run per row, as a picture converted to a region gives it.
    std::vector<RECT> runs;
    for (int y = 0; y < 3; ++y) {
        runs.push_back({0, y, 2, y + 1});
        runs.push_back({2, y, 5, y + 1}); // touching run: joins the first
    }
    // Within each row, the two runs touch at x 2, and all three rows are alike. They merge across
    // into one run per row, then down into a single rectangle.
    Region r = ExtCreateRegion(runs);
    EXPECT_EQ(r.Kind(), SIMPLEREGION);
    EXPECT_EQ(r.Rects(), (std::vector<RECT>{{0, 0, 5, 3}}));
}

} // namespace
} // namespace winsys
