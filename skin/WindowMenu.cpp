#include "skin/WindowMenu.h"

#include "skin/SkinDraw.h"
#include "skin/SkinModel.h"
#include "toolkit/Graphics.h"
#include "winsys/gdi/Shapes.h"
#include "winsys/gdi/Text.h"
#include "winsys/user/Menus.h"

#include <algorithm>

namespace skin {

using namespace winsys;

namespace {

constexpr int ItemHeight = 22;
constexpr int LineHeight = 9;
constexpr int TextGap = 4;          // between the item's left margin and its text
constexpr int ShortcutGap = 24;     // between the text and the shortcut
constexpr int MenuItemSelected = 2; // frames: normal, selected, pressed, disabled, checked

UINT Command(int tag) {
    switch (tag) {
    case TWindowMenu::tgRestore:
        return SC_RESTORE;
    case TWindowMenu::tgMaximize:
        return SC_MAXIMIZE;
    case TWindowMenu::tgMinimize:
        return SC_MINIMIZE;
    default:
        return SC_CLOSE;
    }
}

int LeftMargin(const TSkinModel& model) {
    return (model.MenuItem ? model.MenuItem->Margins.left : 0) + TextGap;
}

std::pair<std::string_view, std::string_view> SplitShortcut(std::string_view text) {
    const size_t tab = text.find('\t');
    if (tab == std::string_view::npos)
        return {text, {}};
    return {text.substr(0, tab), text.substr(tab + 1)};
}

} // namespace

TWindowMenu::TWindowMenu(bool maximizeBox, bool minimizeBox) : FMenu(CreatePopupMenu()) {
    SetMenuData(FMenu, Tag);
    auto add = [this](int tag, const char* text) {
        AppendMenu(FMenu, MF_OWNERDRAW, Command(tag), text, ULONG_PTR(tag));
    };
    add(tgRestore, " Restore ");
    if (maximizeBox)
        add(tgMaximize, " Maximize ");
    if (minimizeBox)
        add(tgMinimize, " Minimize ");
    AppendMenu(FMenu, MF_OWNERDRAW | MF_SEPARATOR, 0, "-", tgLine);
    add(tgClose, " Close \tShift+F4");
}

TWindowMenu::~TWindowMenu() {
    DestroyMenu(FMenu);
}

void TWindowMenu::EnableFor(bool maximized, bool minimized) {
    EnableMenuItem(FMenu, SC_RESTORE, maximized || minimized ? MF_ENABLED : MF_GRAYED);
    EnableMenuItem(FMenu, SC_MAXIMIZE, maximized ? MF_GRAYED : MF_ENABLED);
    EnableMenuItem(FMenu, SC_MINIMIZE, minimized ? MF_GRAYED : MF_ENABLED);
}

void TWindowMenu::Popup(HWND window, POINT screen) {
    FOpen = true;
    const int chosen = TrackPopupMenu(FMenu, TPM_RETURNCMD, screen.x, screen.y, window);
    FOpen = false;
    if (!chosen || !IsWindow(window))
        return;
    if (UINT(chosen) == SC_CLOSE)
        PostMessage(window, WM_CLOSE, 0, 0);
    else
        PostMessage(window, WM_SYSCOMMAND, WPARAM(chosen), 0);
}

bool TWindowMenu::Measure(const TSkinModel& model, MEASUREITEMSTRUCT& measure) const {
    if (!FOpen || measure.CtlType != ODT_MENU)
        return false;
    if (measure.itemData == tgLine) {
        measure.itemHeight = LineHeight;
        measure.itemWidth = 0;
        return true;
    }
    Bitmap scratch(1, 1);
    DC dc(scratch);
    const base::AnsiString caption = GetMenuString(FMenu, measure.itemID, MF_BYCOMMAND);
    auto [text, shortcut] = SplitShortcut(caption);
    int width = LeftMargin(model) + GetTextExtentPoint32(dc, text).cx + LeftMargin(model);
    if (!shortcut.empty())
        width += ShortcutGap + GetTextExtentPoint32(dc, shortcut).cx;
    measure.itemWidth = UINT(width);
    measure.itemHeight = ItemHeight;
    return true;
}

bool TWindowMenu::Draw(const TSkinModel& model, const DRAWITEMSTRUCT& draw) const {
    if (draw.CtlType != ODT_MENU || reinterpret_cast<HMENU>(draw.hwndItem) != FMenu)
        return false;
    DC& dc = *draw.hDC;
    const RECT& r = draw.rcItem;
    const TSkinColours& colours = model.Colours;
    // Without a skinned menu background the items lay their own.
    if (!model.MenuBackground || model.MenuBackground->Image.Empty())
        FillRect(dc, r, CreateSolidBrush(toolkit::ColorToRGB(colours.Menu)));
    if (draw.itemData == tgLine) {
        const int y = (r.top + r.bottom) / 2;
        FillRect(dc, {r.left + 4, y - 1, r.right - 4, y},
                 CreateSolidBrush(toolkit::ColorToRGB(colours.ButtonShadow)));
        FillRect(dc, {r.left + 4, y, r.right - 4, y + 1},
                 CreateSolidBrush(toolkit::ColorToRGB(colours.ButtonHilight)));
        return true;
    }
    const bool disabled = (draw.itemState & (ODS_GRAYED | ODS_DISABLED)) != 0;
    const bool selected = (draw.itemState & ODS_SELECTED) != 0 && !disabled;
    if (selected) {
        if (model.MenuItem && !model.MenuItem->Image.Empty())
            DrawSkinImage(dc, r, model.MenuItem->Image, false, model.MenuItem->Tile == 1,
                          model.MenuItem->Trans == 1, model.MenuItem->FrameCount, MenuItemSelected,
                          model.MenuItem->Margins);
        else
            FillRect(dc, r, CreateSolidBrush(toolkit::ColorToRGB(colours.Hilight)));
    }
    const TColor ink = disabled ? colours.ButtonShadow : selected ? colours.HilightText : colours.MenuText;
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(toolkit::ColorToRGB(ink));
    const base::AnsiString caption = GetMenuString(FMenu, draw.itemID, MF_BYCOMMAND);
    auto [text, shortcut] = SplitShortcut(caption);
    const int margin = LeftMargin(model);
    RECT textRect{r.left + margin, r.top, r.right - margin, r.bottom};
    DrawText(dc, text, textRect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (!shortcut.empty())
        DrawText(dc, shortcut, textRect, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    return true;
}

} // namespace skin
