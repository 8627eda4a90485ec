/*
 * Draws a caption as a graphic control. Alignment and word wrap become DrawText flags, and a
 * transparent label skips its background fill. AdjustBounds keeps AutoSize by measuring the text
 * on a 1x1 scratch bitmap. It runs after changes to font, text, wrap or AutoSize, and once loading
 * ends.
 */
#include "toolkit/Label.h"

#include "winsys/gdi/Shapes.h"
#include "winsys/gdi/Text.h"
#include "winsys/user/User.h"

namespace toolkit {

using namespace winsys;

TLabel::TLabel() {
    SetBounds(0, 0, 65, 17);
    SetParentColor(true);
}

void TLabel::SetAlignment(TAlignment alignment) {
    FAlignment = alignment;
    Invalidate();
}

void TLabel::SetAutoSize(bool value) {
    FAutoSize = value;
    AdjustBounds();
}

void TLabel::SetWordWrap(bool value) {
    FWordWrap = value;
    AdjustBounds();
    Invalidate();
}

void TLabel::SetTransparent(bool value) {
    FTransparent = value;
    Invalidate();
}

unsigned TLabel::TextFlags() const {
    // Left alignment adds no flag, since DrawText aligns left by default.
    unsigned flags = DT_EXPANDTABS | (FWordWrap ? DT_WORDBREAK : 0u);
    if (FAlignment == TAlignment::taCenter)
        flags |= DT_CENTER;
    else if (FAlignment == TAlignment::taRightJustify)
        flags |= DT_RIGHT;
    return flags;
}

void TLabel::Paint(DC& dc, const RECT& bounds) {
    // A transparent label fills nothing, so whatever the parent drew shows through.
    if (!FTransparent)
        FillRect(dc, bounds, CreateSolidBrush(ColorToRGB(Color())));
    dc.SelectObject(Font().Handle());
    dc.SetBkMode(TRANSPARENT);
    // A disabled label uses the system grey-text colour whatever its font colour is.
    dc.SetTextColor(Enabled() ? ColorToRGB(Font().Color()) : GetSysColor(COLOR_GRAYTEXT));
    RECT r = bounds;
    DrawText(dc, Caption(), r, TextFlags());
}

void TLabel::AdjustBounds() {
    // Sizing is skipped while loading; Loaded calls this once every property is set, so the order
    // of properties in a layout does not matter.
    if (!FAutoSize || ComponentState().Contains(base::TComponentStateItem::csLoading))
        return;
    Bitmap scratch(1, 1);
    DC dc(scratch);
    dc.SelectObject(Font().Handle());
    // Without wrap, a width of 0 lets DT_CALCRECT widen the rectangle to the text. With wrap, the
    // current width bounds the lines and only the height is measured.
    RECT r{0, 0, FWordWrap ? Width() : 0, 0};
    // An empty caption still takes the height of one line.
    DrawText(dc, Caption().empty() ? " " : Caption(), r, TextFlags() | DT_CALCRECT);
    int width = FWordWrap ? Width() : r.Width();
    int left = Left();
    // The aligned edge stays put: a right-justified label 100 wide that shrinks to 60 moves right
    // by 40, and a centred one by 20.
    if (FAlignment == TAlignment::taRightJustify)
        left += Width() - width;
    else if (FAlignment == TAlignment::taCenter)
        left += (Width() - width) / 2;
    SetBounds(left, Top(), width, r.Height());
}

void TLabel::Loaded() {
    TGraphicControl::Loaded();
    AdjustBounds();
}

void TLabel::FontChanged() {
    AdjustBounds();
    Invalidate();
}

void TLabel::TextChanged() {
    AdjustBounds();
    Invalidate();
}

} // namespace toolkit
