/*
 * Skins push buttons and bit buttons that have a skin button image. BeforeMessage takes over the
 * left-button press, giving focus and the pressed look. AfterMessage tracks the space key, the hot
 * state and the release that fires the click. Draw builds the whole picture in an off-screen
 * bitmap and copies it to the window in one blit: the face colour, the frame for ButtonState, then
 * the caption from DrawContent in TextColour. The bit-button override of DrawContent places the
 * glyph cell and the caption along the axis its layout picks.
 */
#include "skin/SkinButton.h"

#include "skin/SkinData.h"
#include "skin/SkinDraw.h"
#include "skin/WinSkinForm.h"
#include "toolkit/BitBtn.h"
#include "winsys/gdi/Blit.h"
#include "winsys/gdi/Shapes.h"
#include "winsys/gdi/Text.h"

namespace skin {

using namespace winsys;

// The next search starts at at + 2, just past the inserted "\r\n", so each pair is replaced once
// and a run is read left to right: "A||||B" gives "A\r\n\r\nB", and "|||" gives "\r\n|".
base::AnsiString ButtonCaptionLines(const base::AnsiString& caption) {
    base::AnsiString text = caption;
    for (size_t at = text.find("||"); at != base::AnsiString::npos; at = text.find("||", at + 2))
        text.replace(at, 2, "\r\n");
    return text;
}

// Returning false stops the message before the native procedure. Paint messages the base handles
// are stopped there, and a left press or double click is stopped here, so the native button never
// sees the press; the click is raised later by ClickButton on WM_LBUTTONUP.
bool TSkinButton::BeforeMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (!TSkinDrawnControl::BeforeMessage(message, wParam, lParam, result))
        return false;
    if (!CanDraw() || (message != WM_LBUTTONDOWN && message != WM_LBUTTONDBLCLK))
        return true;
    // The native handler that would take focus is skipped, so focus is set here.
    if (GetFocus() != Handle())
        SetFocus(Handle());
    SetPressed(true);
    Repaint();
    return false;
}

// Runs after the native procedure has handled the message. Space only moves the pressed look; the
// key messages themselves still reach the native button.
void TSkinButton::AfterMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
        if (wParam == VK_SPACE) {
            SetPressed(message == WM_KEYDOWN);
            Repaint();
        }
        return;
    case WM_MOUSEMOVE:
        // Acts only on the first move while not hot. It tells the form's previous hot control to
        // leave, so one control per form shows hot, and asks for a single WM_MOUSELEAVE to end the
        // hot state.
        if (!Hot() && Enabled()) {
            if (TWinSkinForm* window = Window()) {
                if (window->HotControl && window->HotControl != this)
                    window->HotControl->Leave();
                window->HotControl = this;
            }
            SetHot(true);
            TRACKMOUSEEVENT track;
            track.dwFlags = TME_LEAVE;
            track.hwndTrack = Handle();
            TrackMouseEvent(track);
            Repaint();
        }
        return;
    case WM_MOUSELEAVE:
        Leave();
        return;
    case WM_LBUTTONUP:
        // Only a release that follows a press swallowed in BeforeMessage clicks; a release without
        // one does nothing.
        if (Pressed()) {
            SetPressed(false);
            Repaint();
            ClickButton();
        }
        return;
    default:
        TSkinControl::AfterMessage(message, wParam, lParam);
    }
}

// A toolkit control fires its own Click. A plain window gets the notification the native button
// would send: WM_COMMAND with its dialog ID and BN_CLICKED, sent to its parent.
void TSkinButton::ClickButton() {
    if (Control()) {
        Control()->Click();
        return;
    }
    SendMessage(GetParent(Handle()), WM_COMMAND, MAKEWPARAM(unsigned(GetDlgCtrlID(Handle())), BN_CLICKED),
                LPARAM(Handle()));
}

// The order sets priority. A focused default push button shows bsDefault, because the style test
// comes before the focus test. Focus on any other button looks hot.
int TSkinButton::ButtonState() const {
    if (!Enabled())
        return bsDisabled;
    if (Pressed())
        return bsPressed;
    if (Hot())
        return bsHot;
    if ((GetWindowLong(Handle(), GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
        return bsDefault;
    return Focused() ? bsHot : bsNormal;
}

// Here focus counts as hot ahead of default, and default comes from the toolkit button's Default
// property instead of the window style.
int TSkinBitButton::ButtonState() const {
    if (!Enabled())
        return bsDisabled;
    if (Pressed())
        return bsPressed;
    if (Focused() || Hot())
        return bsHot;
    auto* button = dynamic_cast<toolkit::TButton*>(Control());
    return button && button->Default() ? bsDefault : bsNormal;
}

// A disabled toolkit control uses the skin's ButtonShadow, while a plain window uses mid grey. The
// per-state skin colours apply only when their Has flag is set. bsDefault has no colour of its
// own, so it falls to the control's font colour or the skin's ButtonText.
COLORREF TSkinButton::TextColour(int state) const {
    const TDataSkinButton& b = Skin().Model().Buttons;
    if (state == bsDisabled)
        return Control() ? toolkit::ColorToRGB(Skin().Model().Colours.ButtonShadow) : RGB(128, 128, 128);
    if (state == bsNormal && b.HasNormalColour2)
        return toolkit::ColorToRGB(b.NormalColour2);
    if (state == bsHot && b.HasMouseOverColour2)
        return toolkit::ColorToRGB(b.MouseOverColour2);
    if (state == bsPressed && b.HasPressedColour2)
        return toolkit::ColorToRGB(b.PressedColour2);
    if (Control())
        return toolkit::ColorToRGB(Control()->Font().Color());
    return toolkit::ColorToRGB(Skin().Model().Colours.ButtonText);
}

// Without an image the drawn-control base passes every message on, and the native button paints
// itself.
bool TSkinButton::CanDraw() const {
    return !Skin().Model().Buttons.Image.Empty();
}

void TSkinButton::Draw(DC& dc, const RECT& rect) {
    // An empty rectangle would make a zero-sized off-screen bitmap, so nothing is drawn.
    if (!CanDraw() || rect.Width() <= 0 || rect.Height() <= 0)
        return;
    const TDataSkinButton& object = Skin().Model().Buttons;
    const int state = ButtonState();
    Bitmap off(rect.Width(), rect.Height());
    DC odc(off);
    FillRect(odc, off.Bounds(), Skin().Model().FaceBrush);
    // The image holds five frames, one for each bs constant from 1 to 5, and state picks one. Tile
    // and Trans are on only when their ini value is exactly 1.
    DrawSkinImage(odc, off.Bounds(), object.Image, false, object.Tile == 1, object.Trans == 1, 5, state, object.Margins);
    // Uses the toolkit control's font, or the font the plain window reports.
    odc.SelectObject(Control() ? Control()->Font().Handle() : GetWindowFont(Handle()));
    odc.SetBkMode(TRANSPARENT);
    odc.SetTextColor(TextColour(state));
    DrawContent(odc, off.Bounds(), state);
    BitBlt(dc, rect.left, rect.top, rect.Width(), rect.Height(), odc, 0, 0, SRCCOPY);
}

void TSkinButton::DrawContent(DC& dc, const RECT& rect, int) {
    const base::AnsiString text = ButtonCaptionLines(Caption());
    RECT measured{0, 0, rect.Width(), 0};
    // Measures at the full width so the wrapping matches the real draw, then centres the text
    // block. For example, a 75×23 button with a 40×13 block draws at x = 17, y = 5.
    DrawText(dc, text, measured, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOCLIP);
    const int x = (rect.Width() - measured.Width()) / 2, y = (rect.Height() - measured.Height()) / 2;
    RECT at{x, y, x + measured.Width(), y + measured.Height()};
    DrawText(dc, text, at, DT_CENTER | DT_WORDBREAK | DT_EXPANDTABS);
}

void TSkinBitButton::DrawContent(DC& dc, const RECT& rect, int state) {
    auto* button = dynamic_cast<toolkit::TBitBtn*>(Control());
    // A control that is not a bit button gets the plain centred caption.
    if (!button)
        return TSkinButton::DrawContent(dc, rect, state);
    const base::AnsiString text = ButtonCaptionLines(Caption());
    // A glyph count below 1 is treated as 1 to keep the division safe. For example, a 64×16 glyph
    // with 4 glyphs gives a 16×16 cell.
    const int glyphs = std::max(1, button->NumGlyphs());
    const toolkit::TPicture& glyph = button->Glyph();
    const SIZE g = glyph.Empty() ? SIZE{0, 0} : SIZE{glyph.Width() / glyphs, glyph.Height()};
    SIZE t{0, 0};
    if (!text.empty()) {
        RECT measured{0, 0, rect.Width(), 0};
        DrawText(dc, text, measured, DT_CALCRECT | DT_WORDBREAK);
        t = {measured.Width(), measured.Height()};
    }
    const toolkit::TButtonLayout layout = button->Layout();
    const bool horizontal =
        layout == toolkit::TButtonLayout::blGlyphLeft || layout == toolkit::TButtonLayout::blGlyphRight;
    const int c = horizontal ? rect.Width() : rect.Height();
    const int gAlong = horizontal ? g.cx : g.cy, tAlong = horizontal ? t.cx : t.cy;
    int margin = button->Margin(), spacing = button->Spacing();
    // With only a glyph or only text there is no gap between them.
    if (t.cx == 0 || g.cx == 0)
        spacing = 0;
    // A value of -1 means automatic. With c = 100, glyph 16 and text 40, both automatic give
    // margin = spacing = 14, so the text starts at 44. With automatic margin and spacing 4, margin
    // = (100-16-4-40)/2 = 20, which centres the pair.
    if (margin == -1) {
        if (spacing == -1)
            margin = spacing = (c - gAlong - tAlong) / 3;
        else
            margin = (c - gAlong - spacing - tAlong) / 2;
    } else if (spacing == -1)
        spacing = (c - margin - gAlong - tAlong) / 2;

    int glyphAt = margin, textAt = margin + gAlong + spacing;
    UINT align = horizontal ? DT_LEFT : DT_CENTER;
    // Right and bottom layouts count from the far edge, with the text before the glyph. With c =
    // 100, margin 4, spacing 4, glyph 16 and text 40: glyph at 80, text at 36.
    if (layout == toolkit::TButtonLayout::blGlyphRight || layout == toolkit::TButtonLayout::blGlyphBottom) {
        glyphAt = c - margin - gAlong;
        textAt = glyphAt - spacing - tAlong;
        align = horizontal ? DT_RIGHT : DT_CENTER;
    }
    // Centres across the layout axis, rounding an odd remainder up: height 23 and size 16 give 4.
    auto across = [&](int size) { return ((horizontal ? rect.Height() : rect.Width()) - size + 1) / 2; };
    if (g.cx > 0) {
        // Only a four-glyph image has state cells: 2 when pressed, 1 when disabled, otherwise 0.
        // Any other count always uses the first cell.
        const int index = glyphs == 4 ? (state == bsPressed ? 2 : state == bsDisabled ? 1 : 0) : 0;
        Icon part(g.cx, g.cy);
        for (int y = 0; y < g.cy; ++y)
            for (int x = 0; x < g.cx; ++x) {
                uint32_t argb = glyph.Graphic().At(index * g.cx + x, y);
                if (state == bsDisabled) {
                    // Greys by the plain average of the colour channels and keeps alpha:
                    // 0xFF306090 averages (48+96+144)/3 = 96, giving 0xFF606060.
                    const uint32_t grey = (((argb >> 16) & 0xFF) + ((argb >> 8) & 0xFF) + (argb & 0xFF)) / 3;
                    argb = (argb & 0xFF000000) | (grey << 16) | (grey << 8) | grey;
                }
                part.Set(x, y, argb);
            }
        const POINT at = horizontal ? POINT{glyphAt, across(g.cy)} : POINT{across(g.cx), glyphAt};
        DrawIconEx(dc, at.x, at.y, part, g.cx, g.cy);
    }
    if (t.cx > 0) {
        const POINT at = horizontal ? POINT{textAt, across(t.cy)} : POINT{across(t.cx), textAt};
        RECT r{at.x, at.y, at.x + t.cx, at.y + t.cy};
        // The alignment keeps wrapped lines against the glyph side in horizontal layouts and
        // centred in vertical ones.
        DrawText(dc, text, r, DT_WORDBREAK | align);
    }
}

} // namespace skin
