/*
 * Draws a TBitBtn itself. ButtonStyle asks for an owner-drawn window, and the draw request comes
 * back as CN_DRAWITEM. WndProc hands that request to Draw, which paints the face, frame, bevel,
 * one slice of the glyph and the wrapped caption. Glyph changes and every layout setter
 * invalidate, so the next paint uses the new values.
 */
#include "toolkit/BitBtn.h"

#include "winsys/gdi/Shapes.h"
#include "winsys/gdi/Text.h"

#include <algorithm>

namespace toolkit {

using namespace winsys;

namespace {

void Edge(DC& dc, RECT r, bool pressed) {
    auto line = [&](int colour, int x1, int y1, int x2, int y2) {
        Pen previous = dc.SelectObject(CreatePen(PS_SOLID, 1, GetSysColor(colour)));
        dc.MoveToEx(x1, y1);
        LineTo(dc, x2, y2);
        dc.SelectObject(previous);
    };
    // Pressed swaps the colours so the bevel looks sunk; only a raised button gets the inner
    // shadow line.
    int light = pressed ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT;
    int dark = pressed ? COLOR_BTNHIGHLIGHT : COLOR_3DDKSHADOW;
    line(light, r.left, r.bottom - 1, r.left, r.top);
    line(light, r.left, r.top, r.right - 1, r.top);
    line(dark, r.right - 1, r.top, r.right - 1, r.bottom - 1);
    line(dark, r.right - 1, r.bottom - 1, r.left - 1, r.bottom - 1);
    if (!pressed) {
        line(COLOR_BTNSHADOW, r.right - 2, r.top + 1, r.right - 2, r.bottom - 2);
        line(COLOR_BTNSHADOW, r.right - 2, r.bottom - 2, r.left, r.bottom - 2);
    }
}

} // namespace

TBitBtn::TBitBtn() {
    FGlyph.OnChange = [this]() { Invalidate(); };
}

DWORD TBitBtn::ButtonStyle() const {
    return BS_OWNERDRAW;
}

void TBitBtn::SetNumGlyphs(int value) {
    // Out-of-range counts are pinned: 0 gives 1, 7 gives 4.
    FNumGlyphs = std::clamp(value, 1, 4);
    Invalidate();
}

void TBitBtn::SetMargin(int value) {
    FMargin = value;
    Invalidate();
}

void TBitBtn::SetSpacing(int value) {
    FSpacing = value;
    Invalidate();
}

void TBitBtn::SetLayout(TButtonLayout value) {
    FLayout = value;
    Invalidate();
}

void TBitBtn::WndProc(TMessage& message) {
    if (message.Msg == CN_DRAWITEM) {
        Draw(*LParamToPtr<DRAWITEMSTRUCT>(message.LParam));
        // The request is answered here and not passed on, so TButton's handling never sees it.
        message.Result = 1;
        return;
    }
    TButton::WndProc(message);
}

void TBitBtn::Draw(const DRAWITEMSTRUCT& item) {
    DC& dc = *item.hDC;
    DCStateSaver saver(dc);
    RECT r = item.rcItem;
    bool pressed = (item.itemState & ODS_SELECTED) != 0;
    bool disabled = (item.itemState & ODS_DISABLED) != 0;
    FillRect(dc, r, GetSysColorBrush(COLOR_BTNFACE));
    // The black frame takes one pixel, so the bevel and everything drawn after it sit one pixel
    // inside the frame.
    if (Default() || (item.itemState & ODS_FOCUS)) {
        FrameRect(dc, r, CreateSolidBrush(RGB(0, 0, 0)));
        r = InflateRect(r, -1, -1);
    }
    Edge(dc, r, pressed);
    // Contents shift one pixel right and down while the button is pressed.
    if (pressed)
        r = OffsetRect(r, 1, 1);

    dc.SelectObject(Font().Handle());
    SIZE glyph{FGlyph.Empty() ? 0 : FGlyph.Width() / FNumGlyphs, FGlyph.Empty() ? 0 : FGlyph.Height()};
    // Measures the caption wrapped to the button's width; DrawText fills in the height it needs.
    RECT text{0, 0, r.Width(), 0};
    if (!Caption().empty())
        DrawText(dc, Caption(), text, DT_CALCRECT | DT_WORDBREAK);
    SIZE textSize{Caption().empty() ? 0 : text.Width(), Caption().empty() ? 0 : text.Height()};
    bool horizontal = FLayout == TButtonLayout::blGlyphLeft || FLayout == TButtonLayout::blGlyphRight;
    // There is no gap when only the glyph or only the caption exists, so a lone item centres
    // exactly.
    int space = glyph.cx == 0 || textSize.cx == 0 ? 0 : FSpacing;
    int client = horizontal ? r.Width() : r.Height();
    int total = (horizontal ? glyph.cx + textSize.cx : glyph.cy + textSize.cy) + space;
    // With the glyph on the left, client 71, glyph 16, caption 30 and spacing 4 give a total of 50
    // and a centring margin of (71 - 50 + 1) / 2 = 11. The glyph then starts at 11 and the caption
    // at 31. With blGlyphRight the glyph starts at 71 - 11 - 16 = 44 and the caption at 44 - 4 -
    // 30 = 10.
    int margin = FMargin < 0 ? (client - total + 1) / 2 : FMargin;
    bool glyphFirst = FLayout == TButtonLayout::blGlyphLeft || FLayout == TButtonLayout::blGlyphTop;
    int glyphAt = glyphFirst ? margin : client - margin - (horizontal ? glyph.cx : glyph.cy);
    int textAt = glyphFirst ? glyphAt + (horizontal ? glyph.cx : glyph.cy) + space
                            : glyphAt - space - (horizontal ? textSize.cx : textSize.cy);
    POINT glyphPos = horizontal ? POINT{r.left + glyphAt, r.top + (r.Height() - glyph.cy + 1) / 2}
                                : POINT{r.left + (r.Width() - glyph.cx + 1) / 2, r.top + glyphAt};
    RECT textRect = horizontal ? RECT{r.left + textAt, r.top + (r.Height() - textSize.cy + 1) / 2, 0, 0}
                               : RECT{r.left + (r.Width() - textSize.cx + 1) / 2, r.top + textAt, 0, 0};
    textRect.right = textRect.left + textSize.cx;
    textRect.bottom = textRect.top + textSize.cy;

    if (glyph.cx > 0) {
        // Slice 1 is the disabled look and slice 2 the pressed one, each used only when that many
        // slices exist, and disabled wins. A 64-pixel-wide glyph with four slices has 16-pixel
        // slices, so slice 2 starts at x = 32.
        int index = FNumGlyphs >= 2 && disabled ? 1 : (FNumGlyphs >= 3 && pressed ? 2 : 0);
        winsys::Icon part(glyph.cx, glyph.cy);
        for (int y = 0; y < glyph.cy; ++y)
            for (int x = 0; x < glyph.cx; ++x)
                part.Set(x, y, FGlyph.Graphic().At(index * glyph.cx + x, y));
        DrawIconEx(dc, glyphPos.x, glyphPos.y, part, glyph.cx, glyph.cy);
    }
    if (textSize.cx > 0) {
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(disabled ? GetSysColor(COLOR_GRAYTEXT) : ColorToRGB(Font().Color()));
        DrawText(dc, Caption(), textRect, DT_CENTER | DT_WORDBREAK);
    }
    if (item.itemState & ODS_FOCUS)
        FrameRect(dc, InflateRect(r, -3, -3), GetSysColorBrush(COLOR_BTNSHADOW));
}

} // namespace toolkit
