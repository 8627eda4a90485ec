/*
 * Skins check boxes and radio buttons from the skin's check or radio image while leaving all input
 * to the native control. Draw asks CheckState and ButtonState, turns them into a frame with
 * CheckFrame, and draws that frame in a left cell one frame wide. It then draws the caption beside
 * the cell, off screen, and blits the result. The radio class swaps in its own image, frame count
 * and two-valued check state.
 */
#include "skin/SkinCheckBox.h"

#include "skin/SkinData.h"
#include "skin/SkinDraw.h"
#include "toolkit/TypeInfo.h"
#include "toolkit/WinControl.h"
#include "winsys/gdi/Blit.h"
#include "winsys/gdi/Shapes.h"
#include "winsys/gdi/Text.h"

#include <algorithm>

namespace skin {

using namespace winsys;

int CheckFrame(int frameCount, unsigned check, int buttonState) {
    // For example, 8 frames gives 4 per group and 2 groups, so checked and hot is group 1, slot 1,
    // frame 6. 12 frames gives 3 groups, so the third state uses frames 9 to 12. A single frame
    // always gives frame 1.
    const int perGroup = std::clamp(frameCount / 2, 1, 4);
    int within = 0;
    switch (buttonState) {
    case TSkinButton::bsHot:
        within = 1;
        break;
    case TSkinButton::bsPressed:
        within = 2;
        break;
    case TSkinButton::bsDisabled:
        within = 3;
        break;
    default:
        break;
    }
    if (within >= perGroup)
        within = 0;
    // Without a group of its own the third state looks checked (and in a one-group image, like
    // every state).
    const int groups = std::max(1, frameCount / perGroup);
    const int group = std::min(int(std::min(check, 2u)), groups - 1);
    return group * perGroup + within + 1;
}

// Skips the push-button override, so left-button messages reach the native control, which checks
// itself and notifies its parent.
bool TSkinCheckBox::BeforeMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    // The control keeps its own presses: it checks itself.
    return TSkinDrawnControl::BeforeMessage(message, wParam, lParam, result);
}

int TSkinCheckBox::ButtonState() const {
    if (!Enabled())
        return bsDisabled;
    // A plain window keeps its own pressed state, read from BM_GETSTATE. Focus and the default
    // style play no part here.
    if (Pressed() || (!Control() && (SendMessage(Handle(), BM_GETSTATE) & BST_PUSHED)))
        return bsPressed;
    return Hot() ? bsHot : bsNormal;
}

// A toolkit control with a State property gives its ordinal, which can be 2. Otherwise Checked
// maps to 0 or 1. A plain window's BM_GETCHECK is used as it comes.
unsigned TSkinCheckBox::CheckState() const {
    if (toolkit::TWinControl* control = Control()) {
        if (toolkit::HasProperty(*control, "State"))
            return unsigned(toolkit::GetOrdProp(*control, "State"));
        return toolkit::GetOrdProp(*control, "Checked") != 0 ? 1 : 0;
    }
    return unsigned(SendMessage(Handle(), BM_GETCHECK));
}

unsigned TSkinRadioButton::CheckState() const {
    if (toolkit::TWinControl* control = Control())
        return toolkit::GetOrdProp(*control, "Checked") != 0 ? 1 : 0;
    // Any nonzero check reads as checked, so a radio never picks the third group.
    return SendMessage(Handle(), BM_GETCHECK) != 0 ? 1 : 0;
}

const Bitmap& TSkinCheckBox::Image() const {
    return Skin().Model().Buttons.CheckImage;
}

int TSkinCheckBox::FrameCount() const {
    // At least one frame, since Draw divides the image width by this count.
    return std::max(1, Skin().Model().Buttons.CheckFrameCount);
}

const Bitmap& TSkinRadioButton::Image() const {
    return Skin().Model().Buttons.RadioImage;
}

int TSkinRadioButton::FrameCount() const {
    return std::max(1, Skin().Model().Buttons.RadioFrameCount);
}

void TSkinCheckBox::Draw(DC& dc, const RECT& rect) {
    const Bitmap& image = Image();
    if (image.Empty() || rect.Width() <= 0 || rect.Height() <= 0)
        return;
    const int frames = FrameCount();
    const int state = ButtonState();
    Bitmap off(rect.Width(), rect.Height());
    DC odc(off);
    FillRect(odc, off.Bounds(), Skin().Model().FaceBrush);
    // For example, a 52-pixel image of 4 frames gives a 13-pixel mark, with the caption starting 4
    // pixels further, at 17.
    const int markWidth = image.Width() / frames;
    DrawSkinGlyph(odc, {0, 0, markWidth, rect.Height()}, image, Skin().Model().Buttons.Trans == 1, frames,
                  CheckFrame(frames, CheckState(), state));
    odc.SelectObject(Control() ? Control()->Font().Handle() : GetWindowFont(Handle()));
    odc.SetBkMode(TRANSPARENT);
    odc.SetTextColor(TextColour(state));
    RECT text{markWidth + 4, 0, rect.Width(), rect.Height()};
    DrawText(odc, Caption(), text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    BitBlt(dc, rect.left, rect.top, rect.Width(), rect.Height(), odc, 0, 0, SRCCOPY);
}

} // namespace skin
