/*
 * Checks the progress helpers against FakeView, which records the size label's text and the bar's
 * maximum and position. ShowWorkBegin announces the expected size in thousands of bytes and zeroes
 * the bar. ShowWork sets the label and the bar from the bytes received so far. ShowWorkEnd
 * restores the label and empties the bar while keeping its maximum, and ShowOverallProgress then
 * moves the bar by percent.
 */
#include "app/ProgressDisplay.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// The label and a bar that shows its position clamped to 0..maximum, as the window's bar does.
struct FakeView : app::TProgressView {
    void SetSizeText(const base::AnsiString& text) override { Text = text; }
    int32_t BarMaximum() const override { return Maximum; }
    void SetBarMaximum(int32_t maximum) override { Maximum = maximum; }
    void SetBarPosition(int32_t position) override { Position = position; }
    // Position 120 with maximum 100 shows 100; a negative maximum clamps everything to 0.
    int32_t Shown() const { return std::clamp(Position, 0, std::max(Maximum, 0)); }

    std::string Text = "...";
    int32_t Maximum = 100;
    int32_t Position = 0;
};

} // namespace

TEST(ProgressDisplay, TransfersInThousandsOfBytes) {
    const struct {
        int64_t expected;
        int64_t soFar;
        const char* beginText;
        const char* workText;
        int32_t maximum;
        int32_t position;
    } cases[] = {
        {999, 999, "Transfiriendo: 0", "0 KB.", 0, 0}, // a small control file: no bar movement
        {1000, 1000, "Transfiriendo: 1", "1 de 1 KB.", 1, 1},
        {2'500'000, 1'200'000, "Transfiriendo: 2500", "1200 de 2500 KB.", 2500, 1200},
        {2'500'000, 1'999, "Transfiriendo: 2500", "1 de 2500 KB.", 2500, 1},
        {0, 1'200'000, "...", "1200 KB.", 0, 0}, // size not announced: the label keeps its text
        // Only the low 32 bits of the maximum reach the bar.
        {(int64_t(1) << 32) * 1000 + 5000, 4000, "Transfiriendo: 4294967301", "4 de 5 KB.", 5, 4},
    };
    // Sizes are divided by 1000 and truncated, so 1999 bytes show as 1 and 999 as 0. The last
    // case's (2^32) * 1000 + 5000 bytes is 4294967301 KB, whose low 32 bits leave 5.
    for (const auto& c : cases) {
        FakeView view;
        // A nonzero start, so the check below proves ShowWorkBegin resets the bar.
        view.Position = 77;
        app::ShowWorkBegin(view, c.expected);
        EXPECT_EQ(view.Text, c.beginText) << c.expected;
        EXPECT_EQ(view.Position, 0) << c.expected;
        app::ShowWork(view, c.soFar);
        EXPECT_EQ(view.Text, c.workText) << c.expected;
        EXPECT_EQ(view.Maximum, c.maximum) << c.expected;
        EXPECT_EQ(view.Shown(), c.position) << c.expected;
    }
}

TEST(ProgressDisplay, EndEmptiesTheBarAndExtractionMovesItOverItsFirstHundred) {
    FakeView view;
    app::ShowWorkBegin(view, 2'500'000);
    app::ShowWork(view, 2'500'000);
    app::ShowWorkEnd(view);
    EXPECT_EQ(view.Text, "...");
    EXPECT_EQ(view.Shown(), 0);
    EXPECT_EQ(view.Maximum, 2500); // kept for the extraction

    const struct {
        double percent;
        int32_t position;
    } cases[] = {{0, 0}, {57.9, 57}, {99.999, 99}, {100, 100}};
    for (const auto& c : cases) {
        app::ShowOverallProgress(view, c.percent);
        EXPECT_EQ(view.Shown(), c.position) << c.percent;
        EXPECT_EQ(view.Maximum, 2500) << c.percent;
        EXPECT_EQ(view.Text, "...") << c.percent;
    }
}
