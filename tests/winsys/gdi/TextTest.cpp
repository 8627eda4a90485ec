/*
 * Checks text measurement and layout. Font resolves a LOGFONT to a FontFace, GetTextExtentPoint32
 * and GetTextMetrics measure through a DC, TextLayout breaks text into lines, and DrawText draws
 * or measures them. FontFile reopens the resolved face's file with FreeType and sums unscaled
 * advances, giving a reference for widths. InkBox finds the bounding box of pixels that differ
 * from, or match, a colour, which lets the drawing tests locate where text landed.
 */
#include "winsys/gdi/Text.h"
#include "winsys/gdi/FontFace.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <sstream>
#include <string>

namespace winsys {
namespace {

constexpr COLORREF White = RGB(255, 255, 255);

// The negative height asks for a 13-pixel em, matching the pixelsPerEm of 13 that the tests pass
// to FontFile::Advance.
LOGFONT Arial13(int weight = FW_NORMAL) {
    LOGFONT logFont;
    logFont.lfFaceName = "Arial";
    logFont.lfHeight = -13;
    logFont.lfWeight = weight;
    return logFont;
}

// Reads the face file directly, in font units, independent of the glyph cache under test.
class FontFile {
public:
    explicit FontFile(const std::string& path) {
        EXPECT_EQ(FT_Init_FreeType(&FLibrary), 0);
        EXPECT_EQ(FT_New_Face(FLibrary, path.c_str(), 0, &FFace), 0);
    }
    // The face is released before the FreeType library that created it.
    ~FontFile() {
        FT_Done_Face(FFace);
        FT_Done_FreeType(FLibrary);
    }
    // The advance of a text of Unicode characters at the given em size, in pixels.
    double Advance(std::u16string_view text, int pixelsPerEm) const {
        long units = 0;
        for (char16_t c : text) {
            // FT_LOAD_NO_SCALE keeps advances in font units. The sum is scaled once at the end as
            // units * pixelsPerEm / units_per_EM, so 2048 units in a 2048-unit em at 13 px give 13
            // px.
            EXPECT_EQ(FT_Load_Char(FFace, c, FT_LOAD_NO_SCALE), 0);
            units += FFace->glyph->advance.x;
        }
        return double(units) * pixelsPerEm / FFace->units_per_EM;
    }

private:
    FT_Library FLibrary = nullptr;
    FT_Face FFace = nullptr;
};

// The bounding box of every pixel that differs from (or, when asked, equals) a colour.
RECT InkBox(const Bitmap& b, COLORREF colour, bool equal = false) {
    // The box starts inverted (left at the width, right at 0), and each matching pixel widens it.
    // Right and bottom end one past the last pixel.
    RECT box{b.Width(), b.Height(), 0, 0};
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            if ((b.GetPixel(x, y) == colour) == equal)
                box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                       std::max(box.bottom, y + 1)};
    return box;
}

TEST(TextTest, ArialResolvesToMetricCompatibleFaceWithItsAdvanceWidths) {
    Font font(Arial13());
    const FontFace& face = font.Face();
    EXPECT_EQ(face.FamilyName(), "Liberation Sans");
    FontFile file(face.FileName());
    Bitmap b(10, 10);
    DC dc(b);
    dc.SelectObject(font);
    for (std::string text :
         {"Continuar", "Actualizar el Programa Tesvira", "Cerrar", "....Descargando...."}) {
        // AnsiToWide turns the byte string into UTF-16 for FreeType. A tolerance of one pixel is
        // allowed against the reference sum.
        double expected = file.Advance(base::AnsiToWide(text), 13);
        EXPECT_NEAR(GetTextExtentPoint32(dc, text).cx, expected, 1.0) << text;
    }
    TEXTMETRIC tm = GetTextMetrics(dc);
    // The height must be ascent plus descent and lie between 13 and 16 for a 13-pixel em. The
    // height of a one-line extent must equal it.
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    EXPECT_GE(tm.tmHeight, 13);
    EXPECT_LE(tm.tmHeight, 16);
    EXPECT_EQ(GetTextExtentPoint32(dc, "x").cy, tm.tmHeight);
}

TEST(TextTest, BoldIsWiderAndUnknownFaceFallsBackToSans) {
    Font regular(Arial13()), bold(Arial13(FW_BOLD));
    Bitmap b(10, 10);
    DC dc(b);
    dc.SelectObject(regular);
    int regularWidth = GetTextExtentPoint32(dc, "Continuar").cx;
    dc.SelectObject(bold);
    EXPECT_GT(GetTextExtentPoint32(dc, "Continuar").cx, regularWidth);

    LOGFONT missing = Arial13();
    missing.lfFaceName = "No Such Face Anywhere";
    // An unknown face name must still resolve to a face file with real glyph sizes and advances.
    const FontFace& face = Font(missing).Face();
    EXPECT_FALSE(face.FileName().empty());
    EXPECT_GT(face.GlyphOf('A').Width, 0);
    EXPECT_GT(face.AdvanceOf('A'), 0);
}

TEST(TextTest, EuroByteRendersTheEuroGlyph) {
    Font font(Arial13());
    const FontFace& face = font.Face();
    FontFile file(face.FileName());
    // The cache's advance for byte 0x80, converted by FixedToPixels, must match the reference
    // advance of U+20AC within half a pixel.
    EXPECT_NEAR(FixedToPixels(face.AdvanceOf(0x80)), file.Advance(u"\u20AC", 13), 0.5);
    // Not the missing-glyph box: the euro sign has the width of a digit in this face.
    EXPECT_EQ(face.AdvanceOf(0x80), face.AdvanceOf('0'));
    Bitmap b(20, 20);
    b.Fill(White);
    DC dc(b);
    dc.SelectObject(font);
    TextOut(dc, 2, 2, "\x80");
    // Ink at least 5 wide and 7 tall shows that a glyph was drawn.
    RECT ink = InkBox(b, White);
    EXPECT_GE(ink.Height(), 7);
    EXPECT_GE(ink.Width(), 5);
}

const char* const LabelText = "   Programa para Instalar el Tesvira\r\rDesde este programa puedes descargar "
                              "f\xE1"
                              "cilmente el programa.\r   Como en a\xF1os anteriores... \r   - El precio "
                              "sigue siendo el mismo (29\x80)\r   - Y s\xF3lo una factura por curso escolar.";

TEST(TextTest, WordBreakKeepsCarriageReturnLinesAndWrapsBetweenWords) {
    Bitmap b(600, 300);
    DC dc(b);
    dc.SelectObject(Font(Arial13()));
    int lineHeight = GetTextMetrics(dc).tmHeight;

    // Wide enough for every line: one line per CR-separated part, the empty one included.
    RECT wide{16, 80, 16 + 505, 80 + 81};
    // DT_CALCRECT measures without drawing. It returns the height, sets the rectangle's bottom and
    // keeps left. Splitting on CR gives five non-empty parts plus the empty one between the two
    // consecutive CRs, so six lines.
    int height = DrawText(dc, LabelText, wide, DT_CENTER | DT_WORDBREAK | DT_CALCRECT);
    EXPECT_EQ(height, 6 * lineHeight);
    EXPECT_EQ(wide.bottom - wide.top, 6 * lineHeight);
    EXPECT_EQ(wide.left, 16);
    EXPECT_LE(wide.right, 16 + 505);

    // Narrow: lines wrap between words and never exceed the width; the pieces of each CR-separated
    // part, joined again by the one space each break took, give the part back exactly.
    const int width = 150;
    size_t wrappedLines = 0;
    std::istringstream parts(LabelText);
    // Splitting on '\r' yields the same parts as DrawText's line breaks, including the empty part.
    for (std::string part; std::getline(parts, part, '\r');) {
        TextLayout layout(dc.CurrentFont().Face(), part, width, DT_WORDBREAK);
        std::string rejoined;
        for (const TextLayout::Line& line : layout.Lines()) {
            EXPECT_LE(line.Width, width) << line.Text;
            EXPECT_EQ(line.Width, GetTextExtentPoint32(dc, line.Text).cx);
            rejoined += (rejoined.empty() ? "" : " ") + line.Text;
        }
        EXPECT_EQ(rejoined, part);
        wrappedLines += layout.Lines().size();
    }
    // More than six lines shows that some parts wrapped at 150 px.
    EXPECT_GT(wrappedLines, 6u);

    RECT narrow{0, 0, width, 0};
    // Laying out the whole text at the same width must give as many lines as the parts laid out
    // one by one.
    EXPECT_EQ(DrawText(dc, LabelText, narrow, DT_WORDBREAK | DT_CALCRECT), int(wrappedLines) * lineHeight);
}

TEST(TextTest, LineBreakForms) {
    Font font(Arial13());
    struct Case {
        const char* text;
        unsigned flags;
        size_t lines;
    };
    // "\r\n", "\n" and a lone "\r" each end a line, so the first case has 4 lines. Two "\r\n" in a
    // row leave an empty middle line. DT_SINGLELINE ignores breaks. Empty text still has one line.
    const Case cases[] = {
        {"a\r\nb\nc\rd", 0, 4},
        {"a\r\n\r\nb", DT_WORDBREAK, 3},
        {"a\r\nb\nc", DT_SINGLELINE, 1},
        {"", 0, 1},
        {"overlongwordthatcannotbreak x", DT_WORDBREAK, 2}, // the long word keeps its own line
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextLayout(font.Face(), c.text, 40, c.flags).Lines().size(), c.lines) << c.text;
}

TEST(TextTest, EndEllipsisShortensOverlongLineAndClipsToRectangle) {
    Bitmap b(200, 40);
    b.Fill(White);
    DC dc(b);
    dc.SelectObject(Font(Arial13()));
    const std::string text = "Actualizar el Programa Tesvira";
    // At 80 px the text cannot fit, so the one line keeps a prefix of the text with "..."
    // appended.
    TextLayout layout(dc.CurrentFont().Face(), text, 80, DT_SINGLELINE | DT_END_ELLIPSIS);
    ASSERT_EQ(layout.Lines().size(), 1u);
    const std::string& shown = layout.Lines()[0].Text;
    ASSERT_GE(shown.size(), 4u);
    EXPECT_EQ(shown.substr(shown.size() - 3), "...");
    EXPECT_EQ(text.compare(0, shown.size() - 3, shown, 0, shown.size() - 3), 0);
    EXPECT_LE(layout.Lines()[0].Width, 80);
    // One more character of the text plus "..." must exceed 80 px, which shows the kept prefix is
    // as long as possible.
    EXPECT_GT(GetTextExtentPoint32(dc, shown.substr(0, shown.size() - 2) + "...").cx, 80)
        << "not shortened further than needed";

    RECT r{10, 5, 90, 30};
    dc.SetBkMode(TRANSPARENT);
    DrawText(dc, text, r, DT_SINGLELINE | DT_END_ELLIPSIS);
    RECT ink = InkBox(b, White);
    EXPECT_GE(ink.left, 10);
    EXPECT_LE(ink.right, 90);
    // Without the ellipsis the text is cut at the rectangle instead.
    b.Fill(White);
    // Without the ellipsis, the rectangle's right edge 90 clips the ink.
    DrawText(dc, text, r, DT_SINGLELINE);
    EXPECT_LE(InkBox(b, White).right, 90);
    b.Fill(White);
    // DT_NOCLIP lets the overlong line ink past x 90.
    DrawText(dc, text, r, DT_SINGLELINE | DT_NOCLIP);
    EXPECT_GT(InkBox(b, White).right, 90);
}

TEST(TextTest, AlignmentPlacesTheLineInsideTheRectangle) {
    Bitmap b(120, 60);
    DC dc(b);
    dc.SelectObject(Font(Arial13()));
    dc.SetBkMode(OPAQUE);
    const COLORREF back = RGB(0, 0, 255);
    dc.SetBkColor(back);
    const std::string text = "Cerrar";
    SIZE extent = GetTextExtentPoint32(dc, text);
    struct Case {
        unsigned flags;
        int left, top;
    };
    const RECT area{10, 10, 110, 50};
    const Case cases[] = {
        {DT_SINGLELINE, 10, 10},
        {DT_SINGLELINE | DT_CENTER | DT_VCENTER, 10 + (100 - extent.cx) / 2, 10 + (40 - extent.cy) / 2},
        {DT_SINGLELINE | DT_RIGHT | DT_BOTTOM, 110 - extent.cx, 50 - extent.cy},
    };
    for (const Case& c : cases) {
        b.Fill(White);
        RECT r = area;
        DrawText(dc, text, r, c.flags);
        // The opaque background shows the text's cell exactly.
        EXPECT_EQ(InkBox(b, back, true), (RECT{c.left, c.top, c.left + extent.cx, c.top + extent.cy}))
            << c.flags;
    }
}

TEST(TextTest, AmpersandMarksTheUnderlinedCharacterUnlessNoPrefix) {
    Font font(Arial13());
    struct Case {
        const char* text;
        unsigned flags;
        std::string shown;
        std::vector<size_t> underlined;
    };
    // A single & is dropped and marks the index of the next character in the shown text. "&&"
    // shows one &. A trailing & has nothing to mark and is dropped. DT_NOPREFIX shows the text
    // unchanged.
    const Case cases[] = {
        {"&Yes", 0, "Yes", {0}}, {"No to &All", 0, "No to All", {6}}, {"A&&B", 0, "A&B", {}},
        {"end&", 0, "end", {}},  {"&Yes", DT_NOPREFIX, "&Yes", {}},
    };
    for (const Case& c : cases) {
        TextLayout layout(font.Face(), c.text, 200, c.flags);
        ASSERT_EQ(layout.Lines().size(), 1u);
        EXPECT_EQ(layout.Lines()[0].Text, c.shown) << c.text;
        EXPECT_EQ(layout.Lines()[0].Underlined, c.underlined) << c.text;
    }
    // A wrapped line keeps the mark on its own character.
    TextLayout wrapped(font.Face(), "one two &three", 40, DT_WORDBREAK);
    // At 40 px each word takes its own line, and the mark's index 0 is counted within the third
    // line.
    ASSERT_EQ(wrapped.Lines().size(), 3u);
    EXPECT_EQ(wrapped.Lines()[2].Underlined, std::vector<size_t>{0});

    // The mark is drawn as a line under the character, one pixel below the baseline.
    Bitmap b(60, 20);
    DC dc(b);
    dc.SelectObject(font);
    dc.SetBkMode(TRANSPARENT);
    // The baseline row is the text's top, 2, plus the ascent; the row just below it is the one
    // scanned.
    const int baseline = 2 + GetTextMetrics(dc).tmAscent;
    for (unsigned flags : {0u, unsigned(DT_NOPREFIX)}) {
        b.Fill(White);
        RECT r{2, 2, 60, 20};
        DrawText(dc, "&x", r, DT_SINGLELINE | flags);
        // Neither "&" nor "x" reaches below the baseline: only the mark can ink that row.
        int inked = 0;
        for (int x = 0; x < 60; ++x)
            inked += b.GetPixel(x, baseline + 1) != White;
        // Only without DT_NOPREFIX should that row carry ink.
        EXPECT_EQ(inked > 0, flags == 0) << flags;
    }
}

TEST(TextTest, StateSaverRestoresEverySetting) {
    Bitmap b(10, 10);
    DC dc(b);
    Font original = dc.CurrentFont();
    {
        // The changes made in this scope are undone when saver is destroyed. The checks after it
        // expect the defaults: black text, OPAQUE mode, position (0, 0) and a clip box covering
        // the 10 x 10 bitmap.
        DCStateSaver saver(dc);
        dc.SelectObject(Font(Arial13(FW_BOLD)));
        dc.SetTextColor(RGB(1, 2, 3));
        dc.SetBkMode(TRANSPARENT);
        dc.IntersectClipRect(0, 0, 2, 2);
        dc.MoveToEx(5, 5);
    }
    EXPECT_EQ(dc.CurrentFont(), original);
    EXPECT_EQ(dc.GetTextColor(), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetBkMode(), OPAQUE);
    EXPECT_EQ(dc.GetCurrentPositionEx(), POINT{});
    RECT box;
    dc.GetClipBox(box);
    EXPECT_EQ(box, (RECT{0, 0, 10, 10}));
}

TEST(TextTest, ExpandedTabsMoveToStopsOfEightAverageCharacters) {
    Font font(Arial13());
    const FontFace& face = font.Face();
    // The tab stop interval is eight times the face's average character width.
    int stop = 8 * face.Metrics().tmAveCharWidth;
    ASSERT_GT(stop, 0);
    // After "a" the tab jumps to the first stop, so the width is the stop plus the width of "b".
    // Two leading tabs reach the second stop.
    EXPECT_EQ(LineWidth(face, "a\tb", true), stop + LineWidth(face, "b", false));
    EXPECT_EQ(LineWidth(face, "\t\tb", true), 2 * stop + LineWidth(face, "b", false));
    EXPECT_EQ(LineWidth(face, "a\tb", false), LineWidth(face, "ab", false))
        << "a tab is no stop unless expanded";
}

} // namespace
} // namespace winsys
