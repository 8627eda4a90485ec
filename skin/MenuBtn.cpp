/*
 * Implements a menu-bar item's accelerator lookup, width measurement and painting. Hot and pressed
 * items get the skin's menu item frame or a plain highlight fill behind centred text, in colours
 * chosen by state and by whether the frame is active.
 */
#include "skin/MenuBtn.h"

#include "skin/SkinDraw.h"
#include "skin/SkinModel.h"
#include "winsys/gdi/Shapes.h"
#include "winsys/gdi/Text.h"

#include <cctype>

namespace skin {

using namespace winsys;

namespace {

constexpr int Padding = 8; // on each side of the text
// Frames of the skin's menu item: normal, selected, pressed, disabled, checked.
constexpr int HotFrame = 2, PressedFrame = 3;

} // namespace

char TMenuBtn::Accelerator() const {
    // "&&" stands for a literal ampersand and is skipped, and a trailing "&" is ignored. "Save
    // &As" gives 'A', and "R&&D" gives 0.
    for (size_t i = 0; i + 1 < FText.size(); ++i)
        if (FText[i] == '&') {
            if (FText[i + 1] != '&')
                return char(std::toupper(static_cast<unsigned char>(FText[i + 1])));
            ++i;
        }
    return 0;
}

int TMenuBtn::Measure(DC& dc) const {
    RECT r{};
    // DT_CALCRECT only sizes the empty rectangle to the text without drawing it.
    DrawText(dc, FText, r, DT_SINGLELINE | DT_CALCRECT);
    return r.Width() + 2 * Padding;
}

void TMenuBtn::Draw(DC& dc, bool active) {
    if (!Visible)
        return;
    const bool lit = FState == Hot || FState == Pressed;
    // Only hot and pressed items get a background; others show whatever lies beneath, as the mode
    // is transparent.
    if (lit) {
        if (FModel.MenuItem && !FModel.MenuItem->Image.Empty())
            DrawSkinImage(dc, Rect, FModel.MenuItem->Image, false, FModel.MenuItem->Tile == 1,
                          FModel.MenuItem->Trans == 1, FModel.MenuItem->FrameCount,
                          FState == Pressed ? PressedFrame : HotFrame, FModel.MenuItem->Margins);
        else
            FillRect(dc, Rect, CreateSolidBrush(toolkit::ColorToRGB(FModel.Colours.Hilight)));
    }
    // Lit text uses the highlight colour; otherwise the text is greyed with ButtonShadow when the
    // frame is inactive.
    const TColor ink = lit      ? FModel.Colours.HilightText
                       : active ? FModel.Colours.MenuBarText
                                : FModel.Colours.ButtonShadow;
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(toolkit::ColorToRGB(ink));
    RECT text = Rect;
    DrawText(dc, FText, text, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
}

} // namespace skin
