/*
 * Draws check boxes, radio buttons and group boxes for controls that paint their whole client
 * area. Each public painter first fills the client rectangle with the brush the parent picks
 * through ControlBackground, falling back to the button face colour. It then draws the mark or
 * frame and the caption, greyed when the window is disabled. PaintCheckButton hands the box or
 * disc to PaintBox, which in turn uses Line and Disc.
 */
#include "winsys/user/ButtonPainters.h"

#include "winsys/gdi/Shapes.h"
#include "winsys/gdi/Text.h"
#include "winsys/user/Controls.h"

#include <cmath>

namespace winsys {

namespace {

// Selects a one-pixel solid pen of the colour and puts the previous pen back afterwards, so the
// device context's pen is left as the caller had it.
void Line(DC& dc, COLORREF colour, int x1, int y1, int x2, int y2) {
    Pen previous = dc.SelectObject(CreatePen(PS_SOLID, 1, colour));
    dc.MoveToEx(x1, y1);
    LineTo(dc, x2, y2);
    dc.SelectObject(previous);
}

// A disc of the given radius around the centre of a CheckMarkSize square at (x, y), row by row.
void Disc(DC& dc, int x, int y, double radius, COLORREF colour) {
    const Brush brush = CreateSolidBrush(colour);
    // With CheckMarkSize 13 the centre is 6.0. Row 0 with radius 6 has dy -6 and half 0, so it
    // fills a single pixel at column 6. Row 6 has dy 0 and half 6, so it fills columns 0 to 12.
    // Rows farther than the radius from the centre are skipped.
    const double centre = (CheckMarkSize - 1) / 2.0;
    for (int row = 0; row < CheckMarkSize; ++row) {
        const double dy = row - centre;
        if (std::abs(dy) > radius)
            continue;
        const int half = int(std::lround(std::sqrt(radius * radius - dy * dy)));
        const int mid = int(centre);
        FillRect(dc, {x + mid - half, y + row, x + mid + half + 1, y + row + 1}, brush);
    }
}

void PaintBox(DC& dc, int x, int y, const CheckLook& look, bool enabled) {
    // A pressed or disabled mark is filled with the button face colour; otherwise it is filled
    // white.
    const COLORREF inside = look.Pressed || !enabled ? GetSysColor(COLOR_BTNFACE) : RGB(255, 255, 255);
    const COLORREF mark = enabled ? GetSysColor(COLOR_WINDOWTEXT) : GetSysColor(COLOR_GRAYTEXT);
    const RECT box{x, y, x + CheckMarkSize, y + CheckMarkSize};
    if (look.Radio) {
        // The shadow disc of radius 6, covered by the inside disc of radius 5, leaves a one-pixel
        // ring. The dot is drawn for every state but unchecked, indeterminate included.
        Disc(dc, x, y, 6, GetSysColor(COLOR_BTNSHADOW));
        Disc(dc, x, y, 5, inside);
        if (look.Check != BST_UNCHECKED)
            Disc(dc, x, y, 2, mark);
        return;
    }
    // The box is filled first and framed afterwards, so the frame stays on top of the fill.
    FillRect(dc, box, CreateSolidBrush(inside));
    FrameRect(dc, box, GetSysColorBrush(COLOR_BTNSHADOW));
    if (look.Check == BST_UNCHECKED)
        return;
    // A tick; a third state shows it grey.
    const COLORREF tick = look.Check == BST_INDETERMINATE ? GetSysColor(COLOR_GRAYTEXT) : mark;
    // Each segment is drawn twice, the second one pixel lower, to give a two-pixel stroke. The
    // tick runs from (3,6) down to (5,8), then up to (10,3), relative to the box.
    for (int thick = 0; thick < 2; ++thick) {
        Line(dc, tick, x + 3, y + 6 + thick, x + 5, y + 8 + thick);
        Line(dc, tick, x + 5, y + 8 + thick, x + 10, y + 3 + thick);
    }
}

} // namespace

void PaintCheckButton(HWND window, DC& dc, const CheckLook& look) {
    const RECT r = ClientRect(window);
    FillRect(dc, r, ControlBackground(window, dc, WM_CTLCOLORSTATIC, COLOR_BTNFACE));
    const bool enabled = IsWindowEnabled(window);
    // The box is centred vertically; for a client height of 20 it starts at (20 - 13) / 2 = 3.
    PaintBox(dc, 0, (r.Height() - CheckMarkSize) / 2, look, enabled);
    // The caption starts 4 pixels right of the box and is centred on one line.
    RECT text{CheckMarkSize + 4, 0, r.right, r.bottom};
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    const std::string caption = GetWindowText(window);
    DrawText(dc, caption, text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    // The focus frame is drawn only for a non-empty caption. DT_CALCRECT measures the caption into
    // extent, and top repeats the vertical centring so the frame sits one pixel outside the drawn
    // text.
    if (look.Focused && !caption.empty()) {
        RECT extent = text;
        DrawText(dc, caption, extent, DT_CALCRECT | DT_SINGLELINE);
        const int top = (r.Height() - extent.Height()) / 2;
        FrameRect(dc, {text.left - 1, top - 1, extent.right + 1, top + extent.Height() + 1},
                  GetSysColorBrush(COLOR_BTNSHADOW));
    }
}

void PaintGroupBox(HWND window, DC& dc) {
    const RECT r = ClientRect(window);
    const std::string caption = GetWindowText(window);
    RECT extent{0, 0, 0, 0};
    // An empty caption is measured as a space, so the frame still drops by half a text line.
    DrawText(dc, caption.empty() ? std::string(" ") : caption, extent, DT_CALCRECT | DT_SINGLELINE);
    // The box lies under the controls of its group, which the window system keeps out of its
    // painting; the frame runs through the middle of the caption's line.
    const Brush background = ControlBackground(window, dc, WM_CTLCOLORSTATIC, COLOR_BTNFACE);
    FillRect(dc, r, background);
    // The frame's top edge runs through the caption's middle; a 16-pixel line height puts it at 8.
    const int top = extent.Height() / 2;
    // The frame ends one pixel short on the right and bottom so the copy offset by one pixel still
    // fits in the client area.
    const RECT frame{r.left, r.top + top, r.right - 1, r.bottom - 1};
    // A shadow frame with a highlight frame one pixel down and right gives an etched edge.
    FrameRect(dc, frame, GetSysColorBrush(COLOR_BTNSHADOW));
    FrameRect(dc, OffsetRect(frame, 1, 1), GetSysColorBrush(COLOR_BTNHIGHLIGHT));
    if (caption.empty())
        return;
    // This strip is cleared with the background to cut the frame line behind the caption. It
    // starts at x 8 and is 4 pixels wider than the text; moving left by 2 leaves a 2-pixel gap
    // each side.
    RECT text{8, 0, 8 + extent.Width() + 4, extent.Height()};
    FillRect(dc, text, background);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor(IsWindowEnabled(window) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    text.left += 2;
    DrawText(dc, caption, text, DT_LEFT | DT_SINGLELINE);
}

} // namespace winsys
