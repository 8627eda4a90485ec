/*
 * Computes a window's system frame (border, caption, caption buttons, client edge) from its style
 * bits, then answers hit-tests on it and paints it. The constructor reduces the styles to three
 * thicknesses: border, caption height and client edge. ClientArea, CaptionRect and ButtonRect
 * derive every rectangle from those three. HitTest and the painting routines both go through
 * CaptionRect and ButtonRect, so the areas that are drawn and the areas that are hit come from the
 * same arithmetic. FrameOf builds a frame from a live window's styles.
 */
#include "winsys/user/SystemFrame.h"

#include "winsys/gdi/Shapes.h"
#include "winsys/gdi/Text.h"
#include "winsys/user/Messages.h"
#include "winsys/user/Styles.h"
#include "winsys/user/User.h"

namespace winsys {

namespace {

// Pixel thicknesses: sizable top-level frame, dialog frame, sizable child frame, caption bar,
// sunken client edge and the gap around caption buttons; GetSystemMetrics answers the same figures
// for frames, caption and edges.
constexpr int SizableBorder = 8;
constexpr int DialogBorder = 4;
constexpr int ChildSizableBorder = 4;
constexpr int Caption = 23;
constexpr int ClientEdge = 2;
constexpr int ButtonMargin = 2;

// The DC's previous pen is put back after drawing, so the caller's pen selection is left as it
// was.
void Line(DC& dc, COLORREF colour, int x1, int y1, int x2, int y2) {
    Pen previous = dc.SelectObject(CreatePen(PS_SOLID, 1, colour));
    dc.MoveToEx(x1, y1);
    LineTo(dc, x2, y2);
    dc.SelectObject(previous);
}

// A raised (or, pressed, sunken) two-line edge inside the rectangle.
void Edge(DC& dc, const RECT& r, bool sunken) {
    COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    COLORREF dark = GetSysColor(COLOR_3DDKSHADOW);
    COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    // Raised: highlight on top and left, dark shadow on bottom and right. Sunken swaps to shadow
    // over highlight and draws one line per side.
    COLORREF topLeft = sunken ? shadow : light;
    COLORREF bottomRight = sunken ? light : dark;
    Line(dc, topLeft, r.left, r.bottom - 1, r.left, r.top);
    Line(dc, topLeft, r.left, r.top, r.right - 1, r.top);
    Line(dc, bottomRight, r.right - 1, r.top, r.right - 1, r.bottom - 1);
    Line(dc, bottomRight, r.right - 1, r.bottom - 1, r.left - 1, r.bottom - 1);
    // Only the raised edge gets an inner shadow line one pixel in, making its bottom and right two
    // pixels thick.
    if (!sunken) {
        Line(dc, shadow, r.right - 2, r.top + 1, r.right - 2, r.bottom - 2);
        Line(dc, shadow, r.right - 2, r.bottom - 2, r.left, r.bottom - 2);
    }
}

} // namespace

// A maximised window is never sizable even with WS_THICKFRAME, so HitTest offers it no resize
// zones.
SystemFrame::SystemFrame(DWORD style, DWORD exStyle, bool topLevel)
    : FStyle(style), FSizable((style & WS_THICKFRAME) != 0 && (style & WS_MAXIMIZE) == 0) {
    // Border priority: a thick frame (8 top-level, 4 child), then a dialog or modal frame (4),
    // then a plain border (1), else 0.
    if (style & WS_THICKFRAME)
        FBorder = topLevel ? SizableBorder : ChildSizableBorder;
    else if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME))
        FBorder = DialogBorder;
    else if (style & WS_BORDER)
        FBorder = 1;
    // WS_CAPTION is compared as a whole, so every one of its bits must be set for a caption.
    if ((style & WS_CAPTION) == WS_CAPTION)
        FCaption = Caption;
    if (exStyle & WS_EX_CLIENTEDGE)
        FClientEdge = ClientEdge;
}

// A negative lfHeight in a LOGFONT asks for a 12-pixel character height rather than a cell height.
LOGFONT SystemFrame::CaptionFont() {
    LOGFONT logFont;
    logFont.lfHeight = -12;
    logFont.lfWeight = FW_BOLD;
    return logFont;
}

// A window that is not a child counts as top level and so gets the wider sizable border.
SystemFrame FrameOf(const Window& window) {
    return SystemFrame(window.Style, window.ExStyle, !window.IsChild());
}

// Insets every side by border plus client edge, and the top further by the caption. A 200x100
// sizable top-level window with caption and client edge gives inset 10 and client {10,33,190,90}.
RECT SystemFrame::ClientArea(const RECT& window) const {
    int inset = FBorder + FClientEdge;
    RECT client{window.left + inset, window.top + inset + FCaption, window.right - inset,
                window.bottom - inset};
    // When the window is smaller than its frame, clamping yields an empty rectangle instead of an
    // inverted one.
    client.right = std::max(client.right, client.left);
    client.bottom = std::max(client.bottom, client.top);
    return client;
}

RECT SystemFrame::CaptionRect(SIZE window) const {
    if (FCaption == 0)
        return {};
    // Spans the width between the side borders, starting just below the top border.
    return {FBorder, FBorder, window.cx - FBorder, FBorder + FCaption};
}

// Buttons need both a caption and WS_SYSMENU. Close is slot 0 at the right. Maximise (slot 1) and
// minimise (slot 2) appear whenever either box style is set, so WS_MINIMIZEBOX alone still gives
// both.
RECT SystemFrame::ButtonRect(SIZE window, int hitTest) const {
    if (FCaption == 0 || !(FStyle & WS_SYSMENU))
        return {};
    bool hasBoxes = (FStyle & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) != 0;
    int slot = 0;
    if (hitTest == HTMAXBUTTON)
        slot = 1;
    else if (hitTest == HTMINBUTTON)
        slot = 2;
    else if (hitTest != HTCLOSE)
        return {};
    if (slot > 0 && !hasBoxes)
        return {};
    // Buttons are as tall as the caption minus margins and 6 wider: caption 23 gives 19x25. In a
    // 300-wide window with border 8, close spans x 265..290, maximise 238..263 and minimise
    // 211..236, all at y 10..29.
    int height = FCaption - 2 * ButtonMargin;
    int width = height + 6;
    int right = window.cx - FBorder - ButtonMargin - slot * (width + ButtonMargin);
    int top = FBorder + ButtonMargin;
    return {right - width, top, right, top + height};
}

// Tests run in order: outside the window, client, resize edges, caption and buttons, then plain
// border.
int SystemFrame::HitTest(SIZE window, const RECT& client, POINT p) const {
    RECT whole{0, 0, window.cx, window.cy};
    if (!PtInRect(whole, p))
        return HTNOWHERE;
    if (PtInRect(client, p))
        return HTCLIENT;
    if (FSizable) {
        // Corner zones reach along each edge by the caption height, or by the border if that is
        // larger. In a 300x200 window with border 8: (10,3) is HTTOPLEFT, (150,3) is HTTOP and
        // (295,50) is HTRIGHT.
        int corner = std::max(Caption, FBorder);
        bool left = p.x < FBorder, right = p.x >= window.cx - FBorder;
        bool top = p.y < FBorder, bottom = p.y >= window.cy - FBorder;
        if (top || bottom) {
            // Relies on the left and right corner codes directly following HTTOP and HTBOTTOM,
            // left first.
            int base = top ? HTTOP : HTBOTTOM;
            if (p.x < corner)
                return base + 1; // HTTOPLEFT / HTBOTTOMLEFT
            if (p.x >= window.cx - corner)
                return base + 2; // HTTOPRIGHT / HTBOTTOMRIGHT
            return base;
        }
        if (left || right) {
            if (p.y < corner)
                return left ? HTTOPLEFT : HTTOPRIGHT;
            if (p.y >= window.cy - corner)
                return left ? HTBOTTOMLEFT : HTBOTTOMRIGHT;
            return left ? HTLEFT : HTRIGHT;
        }
    }
    // Buttons are tried only inside the caption; an absent button is an empty rectangle and never
    // matches.
    if (PtInRect(CaptionRect(window), p)) {
        for (int button : {HTCLOSE, HTMAXBUTTON, HTMINBUTTON})
            if (PtInRect(ButtonRect(window, button), p))
                return button;
        return HTCAPTION;
    }
    // Only the frame's own thickness is border; whatever else lies outside the client area (a
    // frame drawn by someone else, a client edge) is nowhere, so its owner can refine the answer.
    bool onBorder = p.x < FBorder || p.y < FBorder || p.x >= window.cx - FBorder || p.y >= window.cy - FBorder;
    return onBorder ? HTBORDER : HTNOWHERE;
}

void SystemFrame::Paint(DC& dc, SIZE window, const RECT& client, const base::AnsiString& caption,
                        const PaintState& state) const {
    // Only the four bands around the client rectangle are filled; the client area is left for the
    // window to paint.
    Brush face = GetSysColorBrush(COLOR_BTNFACE);
    FillRect(dc, {0, 0, window.cx, client.top}, face);
    FillRect(dc, {0, client.bottom, window.cx, window.cy}, face);
    FillRect(dc, {0, client.top, client.left, client.bottom}, face);
    FillRect(dc, {client.right, client.top, window.cx, client.bottom}, face);
    // A one-pixel border gets a flat frame; any thicker border gets the raised two-line edge.
    if (FBorder == 1)
        FrameRect(dc, {0, 0, window.cx, window.cy}, GetSysColorBrush(COLOR_WINDOWFRAME));
    else if (FBorder > 1)
        Edge(dc, {0, 0, window.cx, window.cy}, false);
    // The sunken edge sits just outside the client rectangle, in the space ClientArea inset for
    // it.
    if (FClientEdge)
        Edge(dc, InflateRect(client, FClientEdge, FClientEdge), true);
    if (FCaption)
        PaintCaption(dc, window, caption, state);
}

void SystemFrame::PaintCaption(DC& dc, SIZE window, const base::AnsiString& caption,
                               const PaintState& state) const {
    RECT bar = CaptionRect(window);
    FillRect(dc, bar, GetSysColorBrush(state.Active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    // textRight shrinks to the leftmost present button, so the title, cut with an ellipsis, never
    // runs under the buttons.
    int textRight = bar.right;
    for (int button : {HTCLOSE, HTMAXBUTTON, HTMINBUTTON}) {
        RECT r = ButtonRect(window, button);
        if (IsRectEmpty(r))
            continue;
        textRight = std::min(textRight, r.left);
        PaintButton(dc, r, button, state);
    }
    Font previous = dc.SelectObject(Font(CaptionFont()));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor(state.Active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    // Leaves 6 pixels of padding before the title and 4 before the first button.
    RECT text{bar.left + 6, bar.top, textRight - 4, bar.bottom};
    DrawText(dc, caption, text, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    dc.SelectObject(previous);
}

// A pressed button is drawn sunken with its glyph shifted one pixel right and down. Close is an X
// of two-pixel-wide diagonals. Maximise is a box with a thick top bar, or two overlapping boxes
// when maximised. Anything else gets a bar below the centre; PaintCaption only passes HTMINBUTTON
// there.
void SystemFrame::PaintButton(DC& dc, const RECT& r, int hitTest, const PaintState& state) const {
    bool pressed = state.PressedButton == hitTest;
    FillRect(dc, r, GetSysColorBrush(COLOR_BTNFACE));
    Edge(dc, r, pressed);
    int shift = pressed ? 1 : 0;
    int cx = (r.left + r.right) / 2 + shift, cy = (r.top + r.bottom) / 2 + shift;
    COLORREF ink = GetSysColor(COLOR_BTNTEXT);
    switch (hitTest) {
    case HTCLOSE:
        for (int d = 0; d < 2; ++d) {
            Line(dc, ink, cx - 4 + d, cy - 4, cx + 4 + d, cy + 4);
            Line(dc, ink, cx + 3 + d, cy - 4, cx - 5 + d, cy + 4);
        }
        break;
    case HTMAXBUTTON:
        if (state.Maximized) {
            FrameRect(dc, {cx - 2, cy - 5, cx + 5, cy + 2}, CreateSolidBrush(ink));
            // The front box is filled with the face colour first, hiding the part of the back box
            // behind it.
            FillRect(dc, {cx - 5, cy - 2, cx + 2, cy + 5}, GetSysColorBrush(COLOR_BTNFACE));
            FrameRect(dc, {cx - 5, cy - 2, cx + 2, cy + 5}, CreateSolidBrush(ink));
        } else {
            FrameRect(dc, {cx - 5, cy - 4, cx + 5, cy + 5}, CreateSolidBrush(ink));
            FillRect(dc, {cx - 5, cy - 4, cx + 5, cy - 2}, CreateSolidBrush(ink));
        }
        break;
    default:
        FillRect(dc, {cx - 4, cy + 2, cx + 3, cy + 4}, CreateSolidBrush(ink));
        break;
    }
}

} // namespace winsys
