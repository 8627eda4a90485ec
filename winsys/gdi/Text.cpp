/*
 * Draws Windows-1252 text into the target bitmap of a DC. DrawLine walks one line's glyphs through
 * ForEachGlyph. In OPAQUE mode it first fills the line's cell with the background colour. It then
 * writes each glyph's coverage into the device pixels, clipped both by the DC's clip rectangles
 * and by a limit rectangle, and underlines the chosen characters. TextOut draws one line limited
 * to the whole bitmap. DrawText has TextLayout break the text into lines, places each line by the
 * alignment flags and draws it limited to the rectangle unless DT_NOCLIP. The extent and metric
 * queries only read the selected font's face.
 */
#include "winsys/gdi/Text.h"

#include "winsys/gdi/Shapes.h"

#include <algorithm>

namespace winsys {

namespace {

// Mixes the three low bytes (shifts 0, 8 and 16) of two pixels by alpha out of 255, and the +127
// rounds to nearest. The top byte of the result stays zero. Example: under 0, over 255, alpha 128
// gives (32640 + 127) / 255 = 128.
Pixel Blend(Pixel under, Pixel over, unsigned alpha) {
    Pixel result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        unsigned u = (under >> shift) & 0xFF, o = (over >> shift) & 0xFF;
        result |= Pixel((u * (255 - alpha) + o * alpha + 127) / 255) << shift;
    }
    return result;
}

// The glyph box sits Left to the right of the pen and Top above the baseline, since device y grows
// downward. Only pixels inside the clip rectangles that ForEachClipRect yields for
// IntersectRect(box, limit) are visited. So y - box.top and x - box.left index the row-major
// coverage, Width bytes per row, from the box's corner.
void DrawGlyph(DC& dc, const Glyph& glyph, POINT deviceOrigin, const RECT& limit, Pixel colour, bool mono) {
    RECT box{deviceOrigin.x + glyph.Left, deviceOrigin.y - glyph.Top,
             deviceOrigin.x + glyph.Left + glyph.Width, deviceOrigin.y - glyph.Top + glyph.Height};
    Bitmap& target = dc.Target();
    dc.ForEachClipRect(IntersectRect(box, limit), [&](const RECT& r) {
        for (int y = r.top; y < r.bottom; ++y) {
            const uint8_t* coverage = glyph.Coverage.data() + size_t(y - box.top) * glyph.Width;
            Pixel* row = target.ScanLine(y);
            for (int x = r.left; x < r.right; ++x) {
                unsigned alpha = coverage[x - box.left];
                // Monochrome targets take the colour where coverage is at least 128 and otherwise
                // keep the pixel. Other targets skip zero coverage, write the colour directly at
                // 255 and blend in between.
                if (mono)
                    row[x] = alpha >= 128 ? colour : row[x];
                else if (alpha)
                    row[x] = alpha == 255 ? colour : Blend(row[x], colour, alpha);
            }
        }
    });
}

// Draws one line with its cell's top-left at (x, y) (logical), inside limit (device pixels); the
// characters at the underlined indexes get a one-pixel line under the baseline.
void DrawLine(DC& dc, int x, int y, std::string_view text, bool expandTabs, const RECT& limit,
              const std::vector<size_t>& underlined = {}) {
    const FontFace& face = dc.CurrentFont().Face();
    const TEXTMETRIC& metrics = face.Metrics();
    if (dc.GetBkMode() == OPAQUE) {
        // The whole cell (the full line width by tmHeight) is filled before any glyph is drawn, so
        // glyphs land on top of it. The fill is converted to device pixels and cut to limit.
        RECT cell = dc.ToDevice(RECT{x, y, x + LineWidth(face, text, expandTabs), y + metrics.tmHeight});
        FillDeviceRect(dc, IntersectRect(cell, limit), dc.GetBkColor());
    }
    bool mono = dc.Target().Monochrome();
    Pixel colour = dc.Target().PixelFor(dc.GetTextColor());
    // The baseline is the cell top plus the ascent. Each glyph's 16.16 pen offset is converted to
    // pixels and added to the baseline's device x.
    POINT baseline = dc.ToDevice(POINT{x, y + metrics.tmAscent});
    size_t index = 0;
    ForEachGlyph(face, text, expandTabs, [&](unsigned char code, int64_t pen) {
        const Glyph& glyph = face.GlyphOf(code);
        if (glyph.Width > 0)
            DrawGlyph(dc, glyph, {baseline.x + FixedToPixels(pen), baseline.y}, limit, colour, mono);
        // index counts every character, so underlined holds positions in text. The underline runs
        // from this character's pen to the next pen position, is one pixel tall, starts one row
        // below the baseline and uses the text colour.
        if (std::find(underlined.begin(), underlined.end(), index++) != underlined.end()) {
            int left = baseline.x + FixedToPixels(pen);
            int right = baseline.x + FixedToPixels(AdvancePen(face, pen, code, expandTabs));
            FillDeviceRect(dc, IntersectRect(RECT{left, baseline.y + 1, right, baseline.y + 2}, limit),
                           dc.GetTextColor());
        }
    });
}

} // namespace

void TextOut(DC& dc, int x, int y, std::string_view text) {
    DrawLine(dc, x, y, text, false, dc.Target().Bounds());
}

SIZE GetTextExtentPoint32(const DC& dc, std::string_view text) {
    const FontFace& face = dc.CurrentFont().Face();
    return {LineWidth(face, text, false), face.Metrics().tmHeight};
}

TEXTMETRIC GetTextMetrics(const DC& dc) {
    return dc.CurrentFont().Face().Metrics();
}

int DrawText(DC& dc, std::string_view text, RECT& rect, unsigned flags) {
    const FontFace& face = dc.CurrentFont().Face();
    // The rectangle's width drives word breaking and the ellipsis.
    TextLayout layout(face, text, rect.Width(), flags);
    // Only measures. The width is the widest line, the height is the line count times tmHeight,
    // and left and top stay as they were.
    if (flags & DT_CALCRECT) {
        rect.right = rect.left + layout.Width();
        rect.bottom = rect.top + layout.Height();
        return layout.Height();
    }
    int top = rect.top;
    // Example: rect height 20 and one line of height 14 give top = rect.top + 3 with DT_VCENTER,
    // or rect.bottom - 14 with DT_BOTTOM.
    if (flags & DT_SINGLELINE) {
        if (flags & DT_VCENTER)
            top = rect.top + (rect.Height() - layout.Height()) / 2;
        else if (flags & DT_BOTTOM)
            top = rect.bottom - layout.Height();
    }
    RECT limit = (flags & DT_NOCLIP) ? dc.Target().Bounds() : dc.ToDevice(rect);
    int y = top;
    for (const TextLayout::Line& line : layout.Lines()) {
        int x = rect.left;
        // Each line is aligned on its own. Example: rect width 100 and a line of 40 give x =
        // rect.left + 30.
        if (flags & DT_CENTER)
            x = rect.left + (rect.Width() - line.Width) / 2;
        else if (flags & DT_RIGHT)
            x = rect.right - line.Width;
        DrawLine(dc, x, y, line.Text, flags & DT_EXPANDTABS, limit, line.Underlined);
        y += layout.LineHeight();
    }
    // With the single-line vertical placement above, the result counts from rect.top. Example: top
    // at rect.top + 3 and one line of 14 return 17.
    return (flags & (DT_VCENTER | DT_BOTTOM)) && (flags & DT_SINGLELINE) ? y - rect.top : layout.Height();
}

} // namespace winsys
