/*
 * Paints a group box only when the skin has a group-box edge image. The face colour fills the box,
 * the edge frames it from the caption's vertical middle down, and the caption is drawn on a label
 * patch.
 */
#include "skin/SkinGroupBox.h"

#include "skin/SkinData.h"
#include "skin/SkinDraw.h"
#include "toolkit/WinControl.h"
#include "winsys/gdi/Shapes.h"
#include "winsys/gdi/Text.h"

namespace skin {

using namespace winsys;

bool TSkinGroupBox::CanDraw() const {
    return Skin().Model().GroupBoxEdge && !Skin().Model().GroupBoxEdge->Image.Empty();
}

void TSkinGroupBox::Draw(DC& dc, const RECT& rect) {
    if (!CanDraw())
        return;
    const TSkinModel& m = Skin().Model();
    const TDataSkinObject& edge = *m.GroupBoxEdge;
    DCStateSaver saved(dc);
    dc.SelectObject(Control() ? Control()->Font().Handle() : GetWindowFont(Handle()));
    const base::AnsiString caption = Caption();
    RECT extent{0, 0, 0, 0};
    // An empty caption is measured as a space, so the frame still starts half a text line down.
    DrawText(dc, caption.empty() ? base::AnsiString(" ") : caption, extent, DT_CALCRECT | DT_SINGLELINE);
    FillRect(dc, rect, m.FaceBrush);
    // With a 14-pixel text height the edge begins 7 pixels below the top.
    const RECT box{rect.left, rect.top + extent.Height() / 2, rect.right, rect.bottom};
    DrawSkinEdges(dc, box, edge.Image, false, 2, Enabled() ? 1 : 2, edge.Margins);
    if (caption.empty())
        return;
    // The label patch starts 8 pixels in and is 4 pixels wider than the text, which moves 2 pixels
    // right so it sits centred.
    RECT text{rect.left + 8, rect.top, rect.left + 8 + extent.Width() + 4, rect.top + extent.Height()};
    if (m.GroupBox && !m.GroupBox->Image.Empty())
        DrawSkinImage(dc, text, m.GroupBox->Image, false, m.GroupBox->Tile == 1, m.GroupBox->Trans == 1, 1, 1,
                      m.GroupBox->Margins);
    else
        FillRect(dc, text, m.FaceBrush);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(toolkit::ColorToRGB(Enabled() ? m.Colours.ButtonText : m.Colours.ButtonShadow));
    text.left += 2;
    DrawText(dc, caption, text, DT_LEFT | DT_SINGLELINE);
}

} // namespace skin
