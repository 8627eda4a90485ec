/*
 * Paints a fixed preview sheet of a loaded skin model into a 900 by 660 bitmap. DrawSkinSheet
 * fills it with Paper and has TWindowPainter paint an active window, with menu bar, sample
 * controls and an open menu, and a bare inactive one. It then lays out rows where Frames, Strip
 * and a grid show each frame of the title buttons, push, check and radio buttons, progress, menu
 * and scroll objects. All drawing goes through one DC over the sheet, and frames are numbered from
 * 1 and cut out with FrameWidth.
 */
#include "tools/tarvello-skin/SkinSheet.h"

#include "skin/SkinDraw.h"
#include "winsys/gdi/Shapes.h"
#include "winsys/gdi/Text.h"

#include <algorithm>
#include <string>

namespace skintool {

namespace {

using skin::DrawSkinBar;
using skin::DrawSkinCell;
using skin::DrawSkinImage;
using skin::TDataSkinObject;
using skin::TSkinModel;
using winsys::DC;
using winsys::RECT;
using winsys::RGB;

constexpr winsys::COLORREF Paper = RGB(226, 230, 234);
constexpr winsys::COLORREF Ink = RGB(52, 60, 68);

winsys::Font MakeFont(int height, bool bold) {
    winsys::LOGFONT logFont;
    logFont.lfHeight = -height;
    logFont.lfWeight = bold ? winsys::FW_BOLD : winsys::FW_NORMAL;
    return winsys::Font(logFont);
}

// Draws with no background fill and always adds DT_NOPREFIX, so an ampersand in a caption is drawn
// as is.
void Text(DC& dc, RECT rect, const std::string& text, winsys::COLORREF colour, unsigned flags, bool bold = false,
          int height = 12) {
    dc.SetBkMode(winsys::TRANSPARENT);
    dc.SetTextColor(colour);
    // A new font is selected on every call, so each string carries its own height and weight.
    dc.SelectObject(MakeFont(height, bold));
    winsys::DrawText(dc, text, rect, flags | winsys::DT_NOPREFIX);
}

void Label(DC& dc, int x, int y, const std::string& text) {
    Text(dc, {x, y, x + 400, y + 16}, text, Ink, winsys::DT_SINGLELINE, true);
}

// Width of one frame: a 60-pixel image with FrameCount 3 gives 20. A FrameCount of 0 or less
// counts as 1, so the whole width is used and nothing divides by zero.
int FrameWidth(const TDataSkinObject& o) {
    return o.Image.Width() / std::max(o.FrameCount, 1);
}

int FrameHeight(const TDataSkinObject& o) {
    return o.Image.Height() / std::max(o.FrameCount, 1);
}

// Draws frame `frame` of a skin object stretched into r, passing Tile == 1 and Trans == 1 as flags
// with its frame count and margins.
void Object(DC& dc, const RECT& r, const TDataSkinObject& o, int frame) {
    DrawSkinImage(dc, r, o.Image, false, o.Tile == 1, o.Trans == 1, o.FrameCount, frame, o.Margins);
}

// A window as the frame painter shows it, with a menu bar, a few controls and an open menu.
class TWindowPainter {
public:
    TWindowPainter(DC& dc, const TSkinModel& m) : FDC(dc), FM(m) {}

    // The client area is r minus each border's one-frame thickness, and minus a 22-pixel menu
    // strip when content is asked for and the skin has a menu bar. With borders 4, 30, 4, 4 and r
    // {20,20,560,340}, the client is {24,72,556,336}. Painting runs back to front: client fill,
    // borders, caption over the top border, title buttons, menu bar, content.
    void Paint(const RECT& r, const std::string& caption, bool active, bool withContent) {
        const int left = FrameWidth(FM.Left), right = FrameWidth(FM.Right);
        const int top = FrameHeight(FM.Top), bottom = FrameHeight(FM.Bottom);
        const int frame = active ? 1 : 2;
        const int menu = withContent && FM.MenuBar ? 22 : 0;
        const RECT client{r.left + left, r.top + top + menu, r.right - right, r.bottom - bottom};
        winsys::FillRect(FDC, client, winsys::CreateSolidBrush(toolkit::ColorToRGB(FM.Colours.ButtonFace)));
        // A border with more than one frame shows frame 1 when active and 2 when inactive; a
        // single-frame border always shows frame 1.
        auto border = [&](const skin::TDataSkinBorder& b, const RECT& at, bool vertical) {
            DrawSkinImage(FDC, at, b.Image, vertical, b.Tile != 1, b.Trans == 1, b.FrameCount,
                          b.FrameCount > 1 ? frame : 1, b.Margins);
        };
        border(FM.Left, {r.left, r.top, r.left + left, r.bottom}, false);
        border(FM.Right, {r.right - right, r.top, r.right, r.bottom}, false);
        border(FM.Bottom, {r.left + left, r.bottom - bottom, r.right - right, r.bottom}, true);
        border(FM.Top, {r.left + left, r.top, r.right - right, r.top + top}, true);
        Caption({r.left + left, r.top, r.right - right, r.top + top}, caption, active);
        TitleButtons(r, active);
        if (menu > 0)
            MenuBar({r.left + left, r.top + top, r.right - right, r.top + top + menu});
        if (withContent)
            Content(client);
    }

private:
    // The font is selected before measuring, so the extent matches the 13-pixel bold text drawn
    // later. The back is the text width plus TXTBackleft and TXTBackRight. A TextAlignment of 1
    // centres it (area 500 wide, back 200 gives x = left + 150); otherwise it starts Margins.left
    // in. It is centred vertically, then lowered by half of Margins.top.
    void Caption(const RECT& area, const std::string& caption, bool active) {
        const skin::TDataSkinTitle& t = FM.Title;
        const std::string text = " " + caption;
        FDC.SelectObject(MakeFont(13, true));
        const winsys::SIZE size = winsys::GetTextExtentPoint32(FDC, text);
        const int width = size.cx + t.TXTBackleft + t.TXTBackRight;
        const int x = t.TextAlignment == 1 ? area.left + (area.Width() - width) / 2 : area.left + t.Margins.left;
        const int y = area.top + (area.Height() - size.cy) / 2 + t.Margins.top / 2;
        // The back reaches 3 pixels above and below the text and uses frame 1 when active, 2 when
        // inactive. The TXTBack widths go in as left and right margins, and the text below is
        // inset by them.
        const RECT back{x, y - 3, x + width, y + size.cy + 3};
        DrawSkinBar(FDC, back, t.Image, true, true, 2, active ? 1 : 2, {t.TXTBackleft, 0, t.TXTBackRight, 0});
        const skin::TColor colour = active ? FM.Colours.TitleTextActive : FM.Colours.TitleTextNoActive;
        Text(FDC, {x + t.TXTBackleft, y, x + width - t.TXTBackRight, y + size.cy}, text, toolkit::ColorToRGB(colour),
             winsys::DT_SINGLELINE | winsys::DT_END_ELLIPSIS, true, 13);
    }

    // Positions are relative to the whole window rect: an Align of 1 counts Xcoord back from the
    // right edge, any other value counts forward from the left. A button is skipped when
    // Visibility or Visibility1 is 1, Align is 100 or it has no image. Inactive windows use frame
    // 4 only when the button has at least 4 frames.
    void TitleButtons(const RECT& r, bool active) {
        for (const skin::TDataSkinSysButton& b : FM.SysButtons) {
            if (b.Visibility == 1 || b.Visibility1 == 1 || b.Align == 100 || b.Image.Empty())
                continue;
            const int w = FrameWidth(b), h = b.Image.Height();
            const int x = b.Align == 1 ? r.right - b.Xcoord : r.left + b.Xcoord;
            DrawSkinCell(FDC, {x, r.top + b.Ycoord, x + w, r.top + b.Ycoord + h}, b.Image, true, b.FrameCount,
                         active || b.FrameCount < 4 ? 1 : 4);
        }
    }

    // Three fixed items, each 62 pixels wide, starting 4 pixels in; only the first gets the menu
    // item object's frame 2 behind it, and only when the skin has that object.
    void MenuBar(const RECT& bar) {
        Object(FDC, bar, *FM.MenuBar, 1);
        int x = bar.left + 4;
        const char* items[] = {"Archivo", "Ver", "Ayuda"};
        for (int i = 0; i < 3; ++i) {
            const RECT item{x, bar.top + 1, x + 62, bar.bottom - 1};
            if (i == 0 && FM.MenuItem)
                Object(FDC, item, *FM.MenuItem, 2);
            Text(FDC, item, items[i], toolkit::ColorToRGB(FM.Colours.MenuBarText),
                 winsys::DT_CENTER | winsys::DT_VCENTER | winsys::DT_SINGLELINE);
            x += 62;
        }
    }

    // A column of sample controls 150 pixels in. The push buttons use frames 5 and 4, which the
    // sheet labels default and hot.
    void Content(const RECT& c) {
        const winsys::COLORREF text = toolkit::ColorToRGB(FM.Colours.WindowText);
        Text(FDC, {c.left + 150, c.top + 14, c.right - 16, c.top + 34}, "Programa para instalar", text,
             winsys::DT_SINGLELINE, true, 14);
        Text(FDC, {c.left + 150, c.top + 38, c.right - 24, c.top + 72},
             "Desde aqu\xED puedes descargar e instalar el programa en tu equipo.", text, winsys::DT_WORDBREAK);
        Button({c.left + 150, c.top + 84, c.left + 260, c.top + 112}, "Continuar", 5);
        Button({c.left + 270, c.top + 84, c.left + 380, c.top + 112}, "Cerrar", 4);
        Choice(FM.Buttons.CheckImage, FM.Buttons.CheckFrameCount, {c.left + 150, c.top + 124}, "Crear acceso directo", 5);
        Choice(FM.Buttons.RadioImage, FM.Buttons.RadioFrameCount, {c.left + 150, c.top + 146}, "Solo para m\xED", 5);
        Choice(FM.Buttons.RadioImage, FM.Buttons.RadioFrameCount, {c.left + 280, c.top + 146}, "Para todos", 1);
        // Frame 1 spans the whole track and frame 2 covers its first 60 percent; a 500-pixel track
        // gets a 300-pixel fill.
        if (FM.Progress) {
            const RECT bar{c.left + 16, c.bottom - 30, c.right - 16, c.bottom - 14};
            Object(FDC, bar, *FM.Progress, 1);
            Object(FDC, {bar.left, bar.top, bar.left + bar.Width() * 60 / 100, bar.bottom}, *FM.Progress, 2);
            Text(FDC, {bar.left, bar.top - 20, bar.right, bar.top - 4}, "Descargando\x85  60 %", text,
                 winsys::DT_SINGLELINE);
        }
        // Drawn last, so the menu covers the controls under it; it starts one pixel above the
        // client top.
        if (FM.MenuBackground && FM.MenuItem)
            OpenMenu({c.left + 4, c.top - 1, c.left + 134, c.top + 83});
    }

    void Button(const RECT& r, const std::string& caption, int frame) {
        Object(FDC, r, FM.Buttons, frame);
        Text(FDC, r, caption, toolkit::ColorToRGB(FM.Buttons.NormalColour2),
             winsys::DT_CENTER | winsys::DT_VCENTER | winsys::DT_SINGLELINE);
    }

    // The frame width is the image width over the frame count (at least 1). The caption box starts
    // 6 pixels right of the cell and is 2 pixels taller at each edge.
    void Choice(const winsys::Bitmap& image, int frames, winsys::POINT at, const std::string& caption, int frame) {
        const int w = image.Width() / std::max(frames, 1);
        DrawSkinCell(FDC, {at.x, at.y, at.x + w, at.y + image.Height()}, image, true, frames, frame);
        Text(FDC, {at.x + w + 6, at.y - 2, at.x + 200, at.y + image.Height() + 2}, caption,
             toolkit::ColorToRGB(FM.Colours.WindowText), winsys::DT_SINGLELINE | winsys::DT_VCENTER);
    }

    // Three 24-pixel items are stepped 26 apart from 4 pixels down, so the last ends 80 pixels
    // into the 84-pixel menu. The second item gets frame 2 and HilightText.
    void OpenMenu(const RECT& r) {
        Object(FDC, r, *FM.MenuBackground, 1);
        const char* items[] = {"Abrir\x85", "Guardar", "Salir"};
        int y = r.top + 4;
        for (int i = 0; i < 3; ++i) {
            const RECT item{r.left + 3, y, r.right - 3, y + 24};
            if (i == 1)
                Object(FDC, item, *FM.MenuItem, 2);
            const skin::TColor colour = i == 1 ? FM.Colours.HilightText : FM.Colours.MenuText;
            Text(FDC, {item.left + 12, item.top, item.right, item.bottom}, items[i], toolkit::ColorToRGB(colour),
                 winsys::DT_SINGLELINE | winsys::DT_VCENTER);
            y += 26;
        }
    }

    DC& FDC;
    const TSkinModel& FM;
};

// Every frame of an object side by side, each drawn at the given size (or its own).
int Frames(DC& dc, int x, int y, const TDataSkinObject& o, winsys::SIZE size = {}) {
    // With a size, each frame goes through Object, so margins and tiling apply; without one, each
    // is a plain cell at its own frame size. The returned x lies past the last 6-pixel gap, so
    // callers can continue the row: three 20-pixel frames from x 20 return 98. A FrameCount of 0
    // draws nothing.
    const int w = size.cx ? size.cx : FrameWidth(o), h = size.cy ? size.cy : o.Image.Height();
    for (int k = 1; k <= o.FrameCount; ++k) {
        const RECT r{x, y, x + w, y + h};
        if (size.cx)
            Object(dc, r, o, k);
        else
            DrawSkinCell(dc, r, o.Image, true, o.FrameCount, k);
        x += w + 6;
    }
    return x;
}

// Same as Frames at natural size, for a bitmap and frame count not held in a skin object.
void Strip(DC& dc, int x, int y, const winsys::Bitmap& image, int frames) {
    const int w = image.Width() / std::max(frames, 1);
    for (int k = 1; k <= frames; ++k, x += w + 6)
        DrawSkinCell(dc, {x, y, x + w, y + image.Height()}, image, true, frames, k);
}

// Nine samples stacked 20 apart; from y 176 the last square ends at 352.
void Swatches(DC& dc, int x, int y, const skin::TSkinColours& c) {
    const std::pair<const char*, skin::TColor> colours[] = {
        {"ButtonFace", c.ButtonFace},       {"ButtonText", c.ButtonText},   {"WindowText", c.WindowText},
        {"Hilight", c.Hilight},             {"HilightText", c.HilightText}, {"MenuText", c.MenuText},
        {"ButtonShadow", c.ButtonShadow},   {"TitleTextActive", c.TitleTextActive},
        {"TitleTextNoActive", c.TitleTextNoActive},
    };
    for (const auto& [name, colour] : colours) {
        winsys::FillRect(dc, {x, y, x + 16, y + 16}, winsys::CreateSolidBrush(toolkit::ColorToRGB(colour)));
        winsys::FrameRect(dc, {x, y, x + 16, y + 16}, winsys::CreateSolidBrush(Ink));
        Text(dc, {x + 22, y, x + 150, y + 16}, name, Ink, winsys::DT_SINGLELINE | winsys::DT_VCENTER);
        y += 20;
    }
}

} // namespace

// The layout is fixed: the windows fill the top band, with object rows below from y 364 on the
// left and from y 428 in the column at x 590. Optional objects are tested before use, so missing
// ones leave blanks.
winsys::Bitmap DrawSkinSheet(const TSkinModel& model) {
    winsys::Bitmap sheet(900, 660);
    sheet.Fill(Paper);
    DC dc(sheet);
    TWindowPainter window(dc, model);
    window.Paint({20, 20, 560, 340}, "Actualizar el Programa Tesvira", true, true);
    window.Paint({590, 20, 880, 140}, "Ventana inactiva", false, false);
    Label(dc, 590, 156, "Colours");
    Swatches(dc, 590, 176, model.Colours);

    int y = 364;
    Label(dc, 20, y, "Title buttons: normal, pressed, hot, inactive");
    int x = 20;
    // Each button's frames continue the row 14 pixels past the previous button, with the same skip
    // rules as TitleButtons.
    for (const skin::TDataSkinSysButton& b : model.SysButtons)
        if (!b.Image.Empty() && b.Align != 100)
            x = Frames(dc, x, y + 20, b) + 14;

    y = 428;
    Label(dc, 20, y, "Push buttons: normal, pressed, disabled, hot, default");
    Frames(dc, 20, y + 20, model.Buttons, {90, 28});
    y += 64;
    Label(dc, 20, y, "Check and radio buttons");
    Strip(dc, 20, y + 22, model.Buttons.CheckImage, model.Buttons.CheckFrameCount);
    Strip(dc, 20, y + 42, model.Buttons.RadioImage, model.Buttons.RadioFrameCount);
    y += 72;
    if (model.Progress) {
        Label(dc, 20, y, "Progress: track, bar, chunk");
        // The track and bar frames are drawn at 160 by 16, then Image2 follows as one cell where
        // they stopped.
        x = Frames(dc, 20, y + 22, *model.Progress, {160, 16});
        Strip(dc, x, y + 22, model.Progress->Image2, 1);
    }

    x = 590;
    y = 428;
    Label(dc, x, y, "Menu bar, items, background");
    if (model.MenuBar)
        Frames(dc, x, y + 20, *model.MenuBar, {60, 22});
    if (model.MenuItem)
        Frames(dc, x, y + 50, *model.MenuItem, {48, 22});
    if (model.MenuBackground)
        Object(dc, {x + 150, y + 20, x + 280, y + 44}, *model.MenuBackground, 1);
    y += 92;
    Label(dc, x, y, "Scroll bar");
    if (model.Scrollbar) {
        const TDataSkinObject& s = *model.Scrollbar;
        // Two rows, the first taking the larger half: 7 frames give half 4, so frame 5 opens row
        // two. With a FrameCount of 0 the loop never runs, so half being 0 never divides.
        const int half = (s.FrameCount + 1) / 2, w = FrameWidth(s), h = s.Image.Height();
        for (int k = 1; k <= s.FrameCount; ++k) {
            const int left = x + (k - 1) % half * (w + 4), top = y + 20 + (k - 1) / half * (h + 4);
            DrawSkinCell(dc, {left, top, left + w, top + h}, s.Image, true, s.FrameCount, k);
        }
    }
    if (model.HorzScroll)
        Frames(dc, x, y + 66, *model.HorzScroll, {40, 17});
    if (model.HorzScrollThumb)
        Frames(dc, x, y + 90, *model.HorzScrollThumb, {50, 17});
    if (model.VertScroll)
        Frames(dc, x + 196, y + 66, *model.VertScroll, {17, 40});
    return sheet;
}

} // namespace skintool
