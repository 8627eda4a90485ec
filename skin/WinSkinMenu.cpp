#include "skin/WinSkinMenu.h"

#include "skin/SkinDraw.h"
#include "skin/SkinManage.h"
#include "skin/SkinModel.h"
#include "winsys/gdi/Shapes.h"
#include "winsys/user/Menus.h"

namespace skin {

using namespace winsys;

namespace {

constexpr int BarFrames = 2; // active, inactive

} // namespace

TWinSkinMenu::TWinSkinMenu(TSkinManage& manager, const TSkinModel& model, HWND window)
    : FManager(manager), FModel(model), FWindow(window), FMenu(GetMenu(window)) {
    SetMenu(FWindow, nullptr);
    Rebuild();
}

TWinSkinMenu::~TWinSkinMenu() {
    Detach();
}

void TWinSkinMenu::Detach() {
    if (!FAttached)
        return;
    FAttached = false;
    if (Desktop::Running() && IsWindow(FWindow) && !GetMenu(FWindow))
        SetMenu(FWindow, FMenu);
}

void TWinSkinMenu::Rebuild() {
    if (HMENU replaced = GetMenu(FWindow)) {
        FMenu = replaced;
        SetMenu(FWindow, nullptr);
    }
    FItems.clear();
    for (int i = 0; i < GetMenuItemCount(FMenu); ++i) {
        const UINT state = GetMenuState(FMenu, UINT(i), MF_BYPOSITION);
        if (state & MF_SEPARATOR)
            continue;
        HMENU dropDown = GetSubMenu(FMenu, i);
        FItems.push_back(std::make_unique<TMenuBtn>(FModel, GetMenuString(FMenu, UINT(i), MF_BYPOSITION),
                                                    dropDown ? 0 : GetMenuItemID(FMenu, i), dropDown));
    }
}

void TWinSkinMenu::Layout(DC& dc, const RECT& bar) {
    int x = bar.left + (FModel.MenuBar ? FModel.MenuBar->Margins.left : 0);
    for (auto& item : FItems) {
        const int width = item->Measure(dc);
        item->Rect = {x, bar.top, x + width, bar.bottom};
        item->Visible = item->Rect.right <= bar.right;
        x += width;
    }
}

void TWinSkinMenu::Paint(DC& dc, const RECT& bar, bool active) {
    if (IsRectEmpty(bar))
        return;
    if (FModel.MenuBar && !FModel.MenuBar->Image.Empty()) {
        const TDataSkinObject& image = *FModel.MenuBar;
        DrawSkinImage(dc, bar, image.Image, false, image.Tile == 1, false, std::max(image.FrameCount, 1),
                      active || image.FrameCount < BarFrames ? 1 : 2, image.Margins);
    } else
        FillRect(dc, bar, CreateSolidBrush(toolkit::ColorToRGB(FModel.Colours.Menubar)));
    Layout(dc, bar);
    for (auto& item : FItems)
        item->Draw(dc, active);
}

TMenuBtn* TWinSkinMenu::ItemAt(POINT frame) const {
    for (const auto& item : FItems)
        if (item->Visible && PtInRect(item->Rect, frame))
            return item.get();
    return nullptr;
}

TMenuBtn* TWinSkinMenu::ItemWithAccelerator(char key) const {
    const char wanted = char(std::toupper(static_cast<unsigned char>(key)));
    for (const auto& item : FItems)
        if (item->Visible && wanted && item->Accelerator() == wanted)
            return item.get();
    return nullptr;
}

void TWinSkinMenu::Open(TMenuBtn& item) {
    if (!item.DropDown()) {
        PostMessage(FWindow, WM_COMMAND, MAKEWPARAM(item.Command(), 0), 0);
        return;
    }
    RECT window;
    GetWindowRect(FWindow, window);
    FManager.MenuKind = 1;
    FManager.MenuOpen = true;
    TrackPopupMenu(item.DropDown(), TPM_LEFTALIGN, window.left + item.Rect.left,
                   window.top + item.Rect.bottom, FWindow);
    FManager.MenuOpen = false;
}

} // namespace skin
