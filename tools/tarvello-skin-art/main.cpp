// tarvello-skin-art OUTDIR: draws the program's skin, "Pizarra" (calm slate title bar, light
// controls, one blue accent), as Windows bitmaps and writes its description, skin.ini, into OUTDIR.
// The output depends on nothing but this program, so the committed files can be made again.
#include "base/FileStream.h"
#include "tools/tarvello-skin-art/ArtCanvas.h"
#include "winsys/gdi/BitmapFile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using skinart::Magenta;
using skinart::TArtCanvas;
using winsys::COLORREF;
using winsys::RGB;

// Window frame metrics.
constexpr int Border = 4;     // left, right and bottom borders
// The Description repeats this height as LeftTopHeight and RightTopHeight, and Border as
// LeftBotHeight and RightBotHeight, so they change together.
constexpr int TitleHeight = 30;
constexpr int CornerRadius = 7;
constexpr int FrameWidth = 64; // the frame template the border images are cut from
// 30 + 16 + 4 = 50 rows: the title bar, a 16-row client area and the bottom border.
constexpr int FrameHeight = TitleHeight + 16 + Border;
constexpr int TopCap = 10;     // fixed ends of the top border, wide enough for the rounded corners

// Title buttons.
constexpr int ButtonWidth = 30, ButtonHeight = 22, ButtonTop = 4;

// Colours of one frame state: the two ends of the title gradient, the light line under the top
// rim, the outer outline, the line around the client area, the glyph colour, and the hot and
// pressed title-button fills.
struct FramePalette {
    COLORREF TitleTop, TitleBottom, Highlight, Outline, Inner, Glyph, Hot, Pressed;
};
constexpr FramePalette Active{RGB(64, 91, 112),  RGB(50, 75, 94),   RGB(88, 117, 139), RGB(31, 45, 57),
                              RGB(40, 60, 76),   RGB(236, 241, 245), RGB(82, 110, 132), RGB(38, 57, 72)};
constexpr FramePalette Inactive{RGB(184, 194, 203), RGB(170, 181, 191), RGB(200, 209, 217), RGB(134, 146, 157),
                                RGB(154, 165, 175), RGB(92, 104, 116),  RGB(160, 172, 183), RGB(146, 158, 170)};
// Only the close button uses these, for its pressed and hot fills, with a white glyph.
constexpr COLORREF CloseHot = RGB(196, 72, 66), ClosePressed = RGB(160, 52, 48);

constexpr COLORREF Face = RGB(243, 245, 247);
constexpr COLORREF Accent = RGB(58, 122, 170), AccentLight = RGB(92, 156, 202), AccentDark = RGB(44, 100, 142);
constexpr COLORREF Text = RGB(30, 38, 46);
constexpr COLORREF Line = RGB(160, 172, 183);
constexpr COLORREF White = RGB(255, 255, 255);

void Save(TArtCanvas& canvas, const std::filesystem::path& dir, const std::string& name) {
    base::TFileStream file((dir / name).string(), base::fmCreate);
    winsys::SaveBitmapFile(canvas.Bitmap(), file);
}

// The whole frame of a small window: the border images are cut from it, so they meet seamlessly.
TArtCanvas FrameTemplate(const FramePalette& p) {
    // A canvas starts magenta, so whatever the shapes below leave uncovered stays transparent.
    TArtCanvas t(FrameWidth, FrameHeight);
    const double w = FrameWidth, h = FrameHeight;
    // Rounded above, nearly square below; the outline is the shape's one-pixel rim.
    t.RoundRect(0, 0, w, h + CornerRadius, CornerRadius, p.TitleBottom, p.Outline, 1);
    // The rounded rectangle reaches CornerRadius rows below the canvas, so its lower corners are
    // cut off. This row then draws the bottom outline that was lost with them.
    t.Fill(0, h - 1, w, h, p.Outline);
    // Refills bottom border rows 46 to 48, between the side outlines, with the plain title colour.
    t.Fill(1, h - Border, w - 1, h - 1, p.TitleBottom);
    // Rows 1 to 29 get the gradient, with s going from 0 to 1 ((29 - 1) / 28). Only pixels still
    // exactly TitleBottom change, so the outline and the antialiased corner pixels keep their
    // colours.
    for (int y = 1; y < TitleHeight; ++y) {
        const double s = double(y - 1) / (TitleHeight - 2);
        const COLORREF row = skinart::Colour::Of(p.TitleTop).Mix(skinart::Colour::Of(p.TitleBottom), s).Ref();
        for (int x = 1; x < FrameWidth - 1; ++x)
            if (t.Bitmap().GetPixel(x, y) == p.TitleBottom)
                t.Bitmap().SetPixel(x, y, row);
    }
    // A faint light line under the top rim, and a dark line around the client area.
    for (int x = CornerRadius; x < FrameWidth - CornerRadius; ++x)
        t.Bitmap().SetPixel(x, 1, p.Highlight);
    // The inner line runs along row 29 from column 3 to 60, down columns 3 and 60 from row 30 to
    // 46, and along row 46. Fill's half-open boxes make each piece exactly one pixel wide.
    t.Fill(Border - 1, TitleHeight - 1, w - Border + 1, TitleHeight, p.Inner);
    t.Fill(Border - 1, TitleHeight, Border, h - Border + 1, p.Inner);
    t.Fill(w - Border, TitleHeight, w - Border + 1, h - Border + 1, p.Inner);
    t.Fill(Border - 1, h - Border, w - Border + 1, h - Border + 1, p.Inner);
    // The client area, columns 4 to 59 and rows 30 to 45, becomes magenta, because a full-cover
    // blend with share 1 lands exactly on the new colour.
    t.Fill(Border, TitleHeight, w - Border, h - Border, Magenta);
    return t;
}

// Two frames (active, inactive) per border: side by side for the left and right borders, stacked
// for the top and bottom ones.
void Borders(const std::filesystem::path& dir) {
    // Each state's frame is built whole and then cut up, so the pieces of one state come from the
    // same drawing.
    TArtCanvas active = FrameTemplate(Active), inactive = FrameTemplate(Inactive);
    // 64 - 2 * 4 = 56 columns lie between the side borders.
    const int middle = FrameWidth - 2 * Border;
    TArtCanvas left(2 * Border, FrameHeight), right(2 * Border, FrameHeight);
    TArtCanvas top(middle, 2 * TitleHeight), bottom(middle, 2 * Border);
    int frame = 0;
    for (TArtCanvas* t : {&active, &inactive}) {
        // Side strips are 4 columns wide: the active frame lands in columns 0 to 3, the inactive
        // one in 4 to 7.
        left.Copy(*t, 0, 0, Border, FrameHeight, frame * Border, 0);
        right.Copy(*t, FrameWidth - Border, 0, Border, FrameHeight, frame * Border, 0);
        // The top strip takes the 30 title rows and the bottom strip the 4 border rows, active
        // above inactive, so top.bmp is 56 x 60 and bottom.bmp 56 x 8.
        top.Copy(*t, Border, 0, middle, TitleHeight, 0, frame * TitleHeight);
        bottom.Copy(*t, Border, FrameHeight - Border, middle, Border, 0, frame * Border);
        ++frame;
    }
    Save(left, dir, "left.bmp");
    Save(right, dir, "right.bmp");
    Save(top, dir, "top.bmp");
    Save(bottom, dir, "bottom.bmp");
}

// The title bar's own rows behind a title button, so that the button's edges blend into it.
void TitleBackground(TArtCanvas& c, int x, const FramePalette& p, int top, int height) {
    // Every column of the button background copies the frame's middle column at the same height,
    // starting at row top, so the title gradient continues behind the button.
    TArtCanvas t = FrameTemplate(p);
    for (int y = 0; y < height; ++y)
        for (int col = 0; col < ButtonWidth; ++col)
            c.Bitmap().SetPixel(x + col, y, t.Bitmap().GetPixel(FrameWidth / 2, top + y));
}

enum class Glyph { Close, Maximize, Restore, Minimize };

void DrawGlyph(TArtCanvas& c, int x, Glyph glyph, COLORREF colour) {
    // The glyph is centred on its frame: cx = x + 15, cy = 11.
    const double cx = x + ButtonWidth / 2.0, cy = ButtonHeight / 2.0;
    switch (glyph) {
    case Glyph::Close:
        // Two diagonals about 12.7 pixels long cross at the centre.
        c.Line(cx - 4.5, cy - 4.5, cx + 4.5, cy + 4.5, 1.4, colour);
        c.Line(cx - 4.5, cy + 4.5, cx + 4.5, cy - 4.5, 1.4, colour);
        break;
    case Glyph::Maximize:
        // A 10 x 10 outline with slightly rounded corners.
        c.Ring(cx - 5, cy - 5, cx + 5, cy + 5, 1.5, 1.2, colour);
        break;
    case Glyph::Restore:
        // The back window shows only its top and right edges, while the front window is a full
        // outline offset down and to the left.
        c.Line(cx - 2.5, cy - 5, cx + 4, cy - 5, 1.1, colour);
        c.Line(cx + 5, cy - 4, cx + 5, cy + 2.5, 1.1, colour);
        c.Ring(cx - 5.5, cy - 2.5, cx + 2.5, cy + 5.5, 1.5, 1.2, colour);
        break;
    case Glyph::Minimize:
        c.Line(cx - 5, cy + 0.5, cx + 5, cy + 0.5, 1.3, colour);
        break;
    }
}

// Four frames: normal, pressed, hot, inactive.
void TitleButton(const std::filesystem::path& dir, const std::string& name, Glyph glyph, bool close) {
    // Four 30 x 22 frames side by side, 120 x 22 in all.
    TArtCanvas c(4 * ButtonWidth, ButtonHeight);
    const FramePalette* palettes[] = {&Active, &Active, &Active, &Inactive};
    for (int k = 0; k < 4; ++k) {
        const int x = k * ButtonWidth;
        // The backgrounds are taken from the title bar starting at ButtonTop, the same 4 the
        // Description gives as Ycoord.
        TitleBackground(c, x, *palettes[k], ButtonTop, ButtonHeight);
        if (k == 1 || k == 2) {
            const COLORREF fill = k == 1 ? (close ? ClosePressed : Active.Pressed) : (close ? CloseHot : Active.Hot);
            // A border width of 0 skips RoundRect's border pass, so only a fill of radius 4 is
            // painted, one pixel inside the frame.
            c.RoundRect(x + 1, 1, x + ButtonWidth - 1, ButtonHeight - 1, 4, fill, fill, 0);
        }
        // The inactive frame always uses the inactive glyph colour. On the close button the
        // pressed and hot frames turn the glyph white, and every other frame uses the active glyph
        // colour.
        DrawGlyph(c, x, glyph, k == 3 ? Inactive.Glyph : (close && k > 0 ? White : Active.Glyph));
    }
    Save(c, dir, name);
}

// The window-menu button: the program's mark, a box with a downward arrow, in four frames.
void MenuIcon(const std::filesystem::path& dir) {
    // IconTop matches the SysMenu button's Ycoord of 7, so the copied title rows are the ones the
    // icon sits on.
    constexpr int Size = 16, IconTop = 7;
    TArtCanvas c(4 * Size, Size);
    for (int k = 0; k < 4; ++k) {
        const int x = k * Size;
        const FramePalette& p = k == 3 ? Inactive : Active;
        TArtCanvas title = FrameTemplate(p);
        for (int y = 0; y < Size; ++y)
            for (int col = 0; col < Size; ++col)
                c.Bitmap().SetPixel(x + col, y, title.Bitmap().GetPixel(FrameWidth / 2, IconTop + y));
        // The body colour per frame: normal Accent, pressed AccentDark, hot AccentLight, inactive
        // the inactive glyph colour.
        const COLORREF body = k == 3 ? Inactive.Glyph : (k == 2 ? AccentLight : (k == 1 ? AccentDark : Accent));
        c.RoundRect(x + 1, 1, x + 15, 15, 3.5, body, k == 3 ? Inactive.Outline : RGB(214, 232, 245), 1);
        // A white arrow: a vertical shaft from row 4 to 10.5, and two strokes meeting at its tip
        // (8, 11).
        c.Line(x + 8, 4, x + 8, 10.5, 1.6, White);
        c.Line(x + 5, 8, x + 8, 11, 1.6, White);
        c.Line(x + 11, 8, x + 8, 11, 1.6, White);
    }
    Save(c, dir, "sysmenu.bmp");
}

// Behind the caption: a soft band, darker than the title bar when active.
void TextBack(const std::filesystem::path& dir) {
    constexpr int W = 40, H = 20;
    TArtCanvas c(W, 2 * H);
    // The active band is on top and the inactive band below, and the rounded corners stay magenta.
    c.RoundRect(0, 0, W, H, 6, RGB(44, 66, 83), RGB(44, 66, 83), 0);
    c.RoundRect(0, H, W, 2 * H, 6, RGB(163, 174, 184), RGB(163, 174, 184), 0);
    Save(c, dir, "textback.bmp");
}

// Five frames: normal, pressed, disabled, hot, default.
void PushButton(const std::filesystem::path& dir) {
    constexpr int W = 40, H = 28;
    TArtCanvas c(5 * W, H);
    struct State {
        COLORREF top, bottom, border;
        double width;
    };
    // Each state blends its top colour into its bottom colour inside a border. The default frame
    // differs from normal only by a two-pixel accent border, and the pressed frame is lighter at
    // the bottom than at the top.
    const State states[] = {
        {RGB(253, 254, 255), RGB(236, 240, 244), RGB(168, 180, 191), 1},
        {RGB(216, 224, 231), RGB(226, 233, 239), RGB(124, 143, 159), 1},
        {RGB(244, 246, 248), RGB(244, 246, 248), RGB(210, 216, 222), 1},
        {RGB(247, 251, 254), RGB(229, 240, 249), Accent, 1},
        {RGB(253, 254, 255), RGB(236, 240, 244), Accent, 2},
    };
    for (int k = 0; k < 5; ++k)
        c.RoundRect(k * W, 0, k * W + W, H, 5, states[k].top, states[k].border, states[k].width, states[k].bottom);
    Save(c, dir, "button.bmp");
}

void Progress(const std::filesystem::path& dir) {
    constexpr int W = 24, H = 16;
    TArtCanvas c(2 * W, H);
    // The empty track and the filled bar lie side by side, each in a 24 x 16 frame.
    c.RoundRect(0, 0, W, H, 5, RGB(226, 231, 236), RGB(188, 198, 207), 1, RGB(234, 238, 242));
    c.RoundRect(W, 0, 2 * W, H, 5, AccentLight, AccentDark, 1, Accent);
    Save(c, dir, "progress.bmp");
    TArtCanvas chunk(10, 12);
    // The chunk's body takes 8 of the canvas's 10 columns, and the two right-hand columns stay
    // magenta.
    chunk.RoundRect(0, 0, 8, 12, 2, AccentLight, AccentDark, 1, Accent);
    Save(chunk, dir, "chunk.bmp");
}

void Menus(const std::filesystem::path& dir) {
    constexpr int W = 20, H = 22;
    // A Face background instead of magenta makes the menu bar fully opaque.
    TArtCanvas bar(2 * W, H, Face);
    bar.Fill(0, H - 1, 2 * W, H, RGB(214, 220, 226));
    // The right half is lighter above the bottom line, which runs across both halves.
    bar.Fill(W, 0, 2 * W, H - 1, RGB(238, 240, 242));
    Save(bar, dir, "menubar.bmp");

    // Normal, selected, pressed, disabled, checked.
    TArtCanvas item(5 * W, H);
    // Frames 0 (normal) and 3 (disabled) are left magenta. Selected, pressed and checked each get
    // a rounded box one row in from the top and bottom.
    item.RoundRect(W, 1, 2 * W, H - 1, 4, RGB(222, 235, 246), RGB(160, 196, 224), 1);
    item.RoundRect(2 * W, 1, 3 * W, H - 1, 4, RGB(200, 222, 240), RGB(130, 174, 210), 1);
    item.RoundRect(4 * W, 1, 5 * W, H - 1, 4, RGB(236, 243, 249), RGB(196, 216, 232), 1);
    Save(item, dir, "menuitem.bmp");

    TArtCanvas back(30, 30, White);
    // A white square with a one-pixel grey edge all round; the Description cuts it with 3-pixel
    // margins.
    back.Fill(0, 0, 30, 1, RGB(176, 188, 198));
    back.Fill(0, 29, 30, 30, RGB(176, 188, 198));
    back.Fill(0, 0, 1, 30, RGB(176, 188, 198));
    back.Fill(29, 0, 30, 30, RGB(176, 188, 198));
    Save(back, dir, "menuback.bmp");
}

// Eight frames of 13 x 13: unchecked normal, hot, pressed, disabled, then the same checked.
void CheckAndRadio(const std::filesystem::path& dir) {
    constexpr int S = 13;
    TArtCanvas check(8 * S, S), radio(8 * S, S);
    // Each array is indexed by state: normal, hot, pressed, disabled.
    const COLORREF borders[] = {RGB(140, 154, 167), Accent, AccentDark, RGB(200, 207, 214)};
    const COLORREF fills[] = {White, RGB(240, 247, 252), RGB(214, 230, 243), RGB(240, 242, 244)};
    const COLORREF marks[] = {Accent, AccentLight, AccentDark, RGB(176, 186, 196)};
    for (int k = 0; k < 8; ++k) {
        const int x = k * S, state = k % 4;
        const bool on = k >= 4;
        // Unchecked boxes take the state's fill inside its border. Checked ones are filled and
        // edged in the state's mark colour and get a white tick drawn on top.
        check.RoundRect(x, 0, x + S, S, 2.5, on ? marks[state] : fills[state], on ? marks[state] : borders[state], 1);
        if (on) {
            check.Line(x + 3.2, 6.6, x + 5.4, 8.9, 1.6, White);
            check.Line(x + 5.4, 8.9, x + 9.8, 3.9, 1.6, White);
        }
        // Each radio is two circles: the outer one in the border colour (the mark colour when
        // checked), the inner one a pixel smaller in the fill. A checked radio adds a dot of
        // radius 3.
        radio.Circle(x + S / 2.0, S / 2.0, S / 2.0, on ? marks[state] : borders[state]);
        radio.Circle(x + S / 2.0, S / 2.0, S / 2.0 - 1, fills[state]);
        if (on)
            radio.Circle(x + S / 2.0, S / 2.0, 3, marks[state]);
    }
    Save(check, dir, "check.bmp");
    Save(radio, dir, "radio.bmp");
}

// Scroll-bar parts. The buttons strip has 23 frames of 17 x 17: up, down, left and right arrows in
// four states each (normal, hot, pressed, disabled), the corner between two bars in four states,
// the grips of the horizontal and vertical thumbs, and the size grip.
void ScrollBars(const std::filesystem::path& dir) {
    constexpr int S = 17;
    constexpr COLORREF Shaft = RGB(238, 241, 244);
    const COLORREF backs[] = {Shaft, RGB(222, 229, 235), RGB(204, 214, 223), Shaft};
    const COLORREF arrows[] = {RGB(104, 118, 131), RGB(64, 80, 94), RGB(40, 56, 70), RGB(196, 204, 211)};
    // Frame n starts at column 17 n: arrows at 0 to 15 (direction * 4 + state), corners at 16 to
    // 19, grips at 20 and 21, and the size grip at 22.
    TArtCanvas buttons(23 * S, S, Shaft);
    for (int dirIndex = 0; dirIndex < 4; ++dirIndex) {
        for (int state = 0; state < 4; ++state) {
            const int x = (dirIndex * 4 + state) * S;
            buttons.Fill(x, 0, x + S, S, backs[state]);
            const double c = S / 2.0;
            // Chevrons pointing up, down, left, right.
            const double dx[] = {0, 0, -1, 1}, dy[] = {-1, 1, 0, 0};
            // The tip sits 2 pixels from the centre toward the arrow's direction, (px, py) swaps
            // dx and dy to get the perpendicular, and the base lies 3.5 pixels back. For up (frame
            // 0) the tip is (8.5, 6.5) and the base ends are (5, 10) and (12, 10).
            const double ax = x + c + dx[dirIndex] * 2, ay = c + dy[dirIndex] * 2;
            const double px = dy[dirIndex] * 3.5, py = dx[dirIndex] * 3.5;
            const double bx = ax - dx[dirIndex] * 3.5, by = ay - dy[dirIndex] * 3.5;
            buttons.Line(bx + px, by + py, ax, ay, 1.6, arrows[state]);
            buttons.Line(bx - px, by - py, ax, ay, 1.6, arrows[state]);
        }
    }
    // The four corner frames are plain fills in the state backgrounds.
    for (int state = 0; state < 4; ++state)
        buttons.Fill((16 + state) * S, 0, (17 + state) * S, S, backs[state]);
    for (int i = -1; i <= 1; ++i) {
        // Frame 20 gets three horizontal strokes and frame 21 three vertical ones, 2.5 pixels
        // apart around the centre.
        buttons.Line(20 * S + 5.5, 8.5 + 2.5 * i, 20 * S + 11.5, 8.5 + 2.5 * i, 1, RGB(150, 163, 175));
        buttons.Line(21 * S + 8.5 + 2.5 * i, 5.5, 21 * S + 8.5 + 2.5 * i, 11.5, 1, RGB(150, 163, 175));
    }
    // Six dots form a triangle in the lower right corner. Row i holds i + 1 dots on a diagonal; i
    // = 2 gives (6.5, 13.5), (10, 10) and (13.5, 6.5).
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j <= i; ++j)
            buttons.Circle(22 * S + 13.5 - 3.5 * j, 13.5 - 3.5 * (i - j), 1.1, RGB(150, 163, 175));
    Save(buttons, dir, "scrollbar.bmp");

    // Shafts: normal, hot, pressed, disabled.
    TArtCanvas horz(4 * S, S, Shaft), vert(4 * S, S, Shaft);
    for (int k = 0; k < 4; ++k) {
        // The disabled shaft (k = 3) reuses the normal background. Horizontal frames get a light
        // top row and vertical ones a light left column.
        horz.Fill(k * S, 0, k * S + S, S, backs[k == 3 ? 0 : k]);
        horz.Fill(k * S, 0, k * S + S, 1, RGB(226, 231, 236));
        vert.Fill(k * S, 0, k * S + S, S, backs[k == 3 ? 0 : k]);
        vert.Fill(k * S, 0, k * S + 1, S, RGB(226, 231, 236));
    }
    Save(horz, dir, "hscroll.bmp");
    Save(vert, dir, "vscroll.bmp");

    // Thumbs: normal, hot, pressed.
    const COLORREF thumbs[] = {RGB(190, 200, 209), RGB(160, 173, 185), RGB(130, 145, 159)};
    // Thumb frames are 24 pixels along the bar. The body is inset by 1 along it and 4 across,
    // leaving a 9-pixel-thick body on a Shaft background.
    TArtCanvas hthumb(3 * 24, S, Shaft), vthumb(3 * S, 24, Shaft);
    for (int k = 0; k < 3; ++k) {
        hthumb.RoundRect(k * 24 + 1, 4, k * 24 + 23, S - 4, 4.5, thumbs[k], thumbs[k], 0);
        vthumb.RoundRect(k * S + 4, 1, k * S + S - 4, 23, 4.5, thumbs[k], thumbs[k], 0);
    }
    Save(hthumb, dir, "hthumb.bmp");
    Save(vthumb, dir, "vthumb.bmp");
}

// Written word for word as skin.ini, and its numbers follow the drawing code. The four-frame title
// buttons sit 30 pixels apart (Xcoord 34, 64, 94) at Ycoord 4, the value of ButtonTop. The border
// heights repeat TitleHeight and Border.
const char* const Description = R"(; Pizarra: the skin of the Tarvello installer, drawn by tarvello-skin-art.
; Frames of every image lie side by side unless said otherwise; magenta is transparent.

[TitlebarSkin]
SkinName=Pizarra

[Personality]
; The borders are cut from one frame picture: active and inactive frames.
Left=left.bmp
LeftTopHeight=30
LeftBotHeight=4
LeftFrame=2
Right=right.bmp
RightTopHeight=30
RightBotHeight=4
RightFrame=2
; Top and bottom frames are stacked.
Top=top.bmp
TopTopHeight=10
TopBotHeight=10
TopFrame=2
Bottom=bottom.bmp
BottomFrame=2
BottomTrans=0
TextBack=textback.bmp
TextShift=30
TextRightClip=100
TextAlignment=0
TXTBackleft=8
TXTBackRight=8
ActiveTextR=242
ActiveTextG=246
ActiveTextB=249
InActiveTextR=72
InActiveTextG=82
InActiveTextB=92
MenuBar=menubar.bmp
TileMenu=0

[Fonts]
FontHeight=14

[Colours]
ButtonFace=243 245 247
WindowText=30 38 46
ButtonText=30 38 46
Scrollbar=238 241 244
Hilight=58 122 170
HilightText=20 40 60
Menu=255 255 255
MenuText=30 38 46
MenuBarText=30 38 46
ButtonHilight=255 255 255
Buttonlight=228 232 236
ButtonShadow=150 163 175
ButtonDkShadow=100 112 124
TitleTextActive=242 246 249
TitleTextNoActive=72 82 92

; Title buttons: frames normal, pressed, hot, inactive.
[Button.SysMenu]
ButtonImage=sysmenu.bmp
frame=4
Action=3
Align=0
Xcoord=8
Ycoord=7
Visibility=0

[Button.Close]
ButtonImage=close.bmp
frame=4
Action=0
Align=1
Xcoord=34
Ycoord=4
Visibility=0

[Button.Maximize]
ButtonImage=maximize.bmp
frame=4
Action=1
Align=1
Xcoord=64
Ycoord=4
Visibility=6
Visibility1=2

[Button.Restore]
ButtonImage=restore.bmp
frame=4
Action=1
Align=1
Xcoord=64
Ycoord=4
Visibility=6
Visibility1=1

[Button.Minimize]
ButtonImage=minimize.bmp
frame=4
Action=2
Align=1
Xcoord=94
Ycoord=4
Visibility=8

; Push buttons: normal, pressed, disabled, hot, default. Check and radio buttons: eight frames,
; unchecked normal, hot, pressed, disabled, then checked.
[Buttons]
Bitmap=button.bmp
LeftWidth=6
RightWidth=6
TopHeight=6
BottomHeight=6
Trans=1
Tile=0
CheckButton=check.bmp
RadioButton=radio.bmp
NormalColour2=0 0 0
MouseOverColour2=0 0 0
PressedColour2=0 0 0

[Progress]
Bitmap=progress.bmp
Chunk=chunk.bmp
Style=0
LeftWidth=6
RightWidth=6
TopHeight=5
BottomHeight=5
Trans=1
Tile=0

; Menu items: normal, selected, pressed, disabled, checked.
[MenuItem]
Image=menuitem.bmp
LeftWidth=5
RightWidth=5
TopHeight=5
BottomHeight=5
Trans=1

[MenuBackground]
Image=menuback.bmp
LeftWidth=3
RightWidth=3
TopHeight=3
BottomHeight=3

; Arrow buttons (up, down, left, right, each normal, hot, pressed, disabled), the corner in four
; states, the thumb grips and the size grip.
[Scrollbar]
Image=scrollbar.bmp

[HorzScroll]
Image=hscroll.bmp
LeftWidth=1
RightWidth=1
TopHeight=1
BottomHeight=1

[VertScroll]
Image=vscroll.bmp
LeftWidth=1
RightWidth=1
TopHeight=1
BottomHeight=1

[HorzScrollThumb]
Image=hthumb.bmp
FrameCount=3
LeftWidth=7
RightWidth=7
Trans=0

[VertScrollThumb]
Image=vthumb.bmp
FrameCount=3
TopHeight=7
BottomHeight=7
Trans=0
)";

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: tarvello-skin-art OUTDIR\n", stderr);
        return 1;
    }
    try {
        const std::filesystem::path dir = argv[1];
        // Creates OUTDIR and any missing parents, and keeps a directory that already exists.
        std::filesystem::create_directories(dir);
        // Each step builds its own canvases and files. An exception ends the run with exit code 1,
        // and the files already written stay where they are.
        Borders(dir);
        TitleButton(dir, "close.bmp", Glyph::Close, true);
        TitleButton(dir, "maximize.bmp", Glyph::Maximize, false);
        TitleButton(dir, "restore.bmp", Glyph::Restore, false);
        TitleButton(dir, "minimize.bmp", Glyph::Minimize, false);
        MenuIcon(dir);
        TextBack(dir);
        PushButton(dir);
        Progress(dir);
        Menus(dir);
        CheckAndRadio(dir);
        ScrollBars(dir);
        // Binary mode writes the text's newlines unchanged on every platform.
        std::ofstream(dir / "skin.ini", std::ios::binary) << Description;
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
