/*
 * Measures and paints owner-drawn menu items for the skin. Measuring makes separators 9 pixels
 * tall and other items 22, with a width from the margins, image column, caption and optional
 * shortcut. Painting lays the plain background unless the skin has a menu background image. A
 * separator is then drawn as an etched line; otherwise the selected or checked frame, the image
 * and the text follow. Both paths get the caption by command id and split it at the first tab.
 */
#include "skin/MenuItemPainter.h"

#include "skin/SkinDraw.h"
#include "skin/SkinModel.h"
#include "toolkit/Graphics.h"
#include "winsys/gdi/Shapes.h"
#include "winsys/gdi/Text.h"
#include "winsys/user/Menus.h"

namespace skin {

using namespace winsys;

namespace {

constexpr int ItemHeight = 22;
constexpr int LineHeight = 9;
constexpr int TextGap = 4;      // between the item's left margin and its text
constexpr int ShortcutGap = 24; // between the text and the shortcut
// Frames of the skin's menu item: normal, selected, pressed, disabled, checked.
constexpr int SelectedFrame = 2, CheckedFrame = 5;

int LeftMargin(const TSkinModel& model) {
    // The skin item's left margin plus a 4-pixel gap, or just 4 without a skin item. It is used on
    // both sides of the text.
    return (model.MenuItem ? model.MenuItem->Margins.left : 0) + TextGap;
}

// What the image column adds before the text: the image and a gap.
int ImageColumn(const toolkit::TImageList* images) {
    return images ? images->Width() + TextGap : 0;
}

std::pair<std::string_view, std::string_view> SplitShortcut(std::string_view text) {
    const size_t tab = text.find('\t');
    if (tab == std::string_view::npos)
        return {text, {}};
    // Everything after the first tab, including further tabs, is the shortcut.
    return {text.substr(0, tab), text.substr(tab + 1)};
}

bool IsLine(HMENU menu, UINT id) {
    return (GetMenuState(menu, id, MF_BYCOMMAND) & MF_SEPARATOR) != 0;
}

Brush Solid(TColor colour) {
    return CreateSolidBrush(toolkit::ColorToRGB(colour));
}

// The skin's menu item behind the item, or a plain fill when the skin has none.
void DrawItemFrame(DC& dc, const RECT& r, const TSkinModel& model, int frame) {
    const auto& item = model.MenuItem;
    // A frame beyond the skin's frame count is not drawn. Then a selected item falls back to the
    // highlight fill and a checked one gets nothing.
    if (item && !item->Image.Empty() && item->FrameCount >= frame)
        DrawSkinImage(dc, r, item->Image, false, item->Tile == 1, item->Trans == 1, item->FrameCount, frame,
                      item->Margins);
    else if (frame == SelectedFrame)
        FillRect(dc, r, Solid(model.Colours.Hilight));
}

} // namespace

void MeasureSkinMenuItem(const TSkinModel& model, HMENU menu, MEASUREITEMSTRUCT& measure,
                         const toolkit::TImageList* images) {
    if (IsLine(menu, measure.itemID)) {
        measure.itemHeight = LineHeight;
        measure.itemWidth = 0;
        return;
    }
    // Text is measured on a 1x1 scratch bitmap's device context, so no window DC is needed.
    Bitmap scratch(1, 1);
    DC dc(scratch);
    const base::AnsiString caption = GetMenuString(menu, measure.itemID, MF_BYCOMMAND);
    auto [text, shortcut] = SplitShortcut(caption);
    // Example: with no skin item and no images, the margin is 4. Text 60 pixels wide gives 8 + 60
    // = 68, and a 30-pixel shortcut adds 24 + 30 for 122.
    int width = 2 * LeftMargin(model) + ImageColumn(images) + GetTextExtentPoint32(dc, text).cx;
    if (!shortcut.empty())
        width += ShortcutGap + GetTextExtentPoint32(dc, shortcut).cx;
    measure.itemWidth = UINT(width);
    measure.itemHeight = ItemHeight;
}

void DrawSkinMenuItem(const TSkinModel& model, HMENU menu, const DRAWITEMSTRUCT& draw,
                      const toolkit::TImageList* images) {
    DC& dc = *draw.hDC;
    const RECT& r = draw.rcItem;
    const TSkinColours& colours = model.Colours;
    // Without a skinned menu background the items lay their own.
    if (!model.MenuBackground || model.MenuBackground->Image.Empty())
        FillRect(dc, r, Solid(colours.Menu));
    if (IsLine(menu, draw.itemID)) {
        const int y = (r.top + r.bottom) / 2;
        // Two one-pixel rows, shadow above highlight, inset 4 pixels, give the etched line at
        // mid-height.
        FillRect(dc, {r.left + 4, y - 1, r.right - 4, y}, Solid(colours.ButtonShadow));
        FillRect(dc, {r.left + 4, y, r.right - 4, y + 1}, Solid(colours.ButtonHilight));
        return;
    }
    const bool disabled = (draw.itemState & (ODS_GRAYED | ODS_DISABLED)) != 0;
    // A disabled item is never drawn as selected, even under the mouse.
    const bool selected = (draw.itemState & ODS_SELECTED) != 0 && !disabled;
    if (selected)
        DrawItemFrame(dc, r, model, SelectedFrame);
    else if (draw.itemState & ODS_CHECKED)
        DrawItemFrame(dc, r, model, CheckedFrame);
    const TColor ink = disabled ? colours.ButtonShadow : selected ? colours.HilightText : colours.MenuText;
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(toolkit::ColorToRGB(ink));
    const base::AnsiString caption = GetMenuString(menu, draw.itemID, MF_BYCOMMAND);
    auto [text, shortcut] = SplitShortcut(caption);
    const int margin = LeftMargin(model);
    if (images) {
        const int x = r.left + margin, y = (r.top + r.bottom - images->Height()) / 2;
        // The item's data is taken as its index in the image list.
        const int index = int(draw.itemData);
        if (disabled)
            images->DrawShape(dc, x, y, index, toolkit::ColorToRGB(colours.ButtonShadow));
        else
            images->Draw(dc, x, y, index);
    }
    // Caption and shortcut share one rectangle, from past the image column to the right margin:
    // the caption left-aligned and the shortcut right-aligned.
    RECT textRect{r.left + margin + ImageColumn(images), r.top, r.right - margin, r.bottom};
    DrawText(dc, text, textRect, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    if (!shortcut.empty())
        DrawText(dc, shortcut, textRect, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
}

} // namespace skin
