/*
 * Stands in for a window's menu bar. The menu is taken off the window, and its non-separator
 * top-level items become buttons that are laid out and painted in the skin's bar. A button with a
 * submenu opens it as a tracked pop-up. FOpenDropDown is set only while that pop-up is tracked, so
 * Measure and Draw answer owner-draw requests only then. Detach gives the menu back once.
 */
#include "skin/WinSkinMenu.h"

#include "skin/MenuItemPainter.h"
#include "skin/SkinDraw.h"
#include "skin/SkinManage.h"
#include "skin/SkinModel.h"
#include "winsys/gdi/Shapes.h"
#include "winsys/user/Menus.h"

namespace skin {

using namespace winsys;

namespace {

// Frame 1 is for an active window and frame 2 for an inactive one; an image with fewer frames
// always uses frame 1.
constexpr int BarFrames = 2; // active, inactive

// While a drop-down is open its text items are owner-drawn, so that the skin draws them; they
// are plain again afterwards, with whatever state they were given meanwhile.
class TOwnerDrawnItems {
public:
    // Only text items that are not yet owner-drawn are changed and remembered, so the destructor
    // clears just the flags set here.
    explicit TOwnerDrawnItems(HMENU menu) : FMenu(menu) {
        for (int i = 0; i < GetMenuItemCount(menu); ++i)
            if (!(Flags(i) & (MF_SEPARATOR | MF_POPUP | MF_OWNERDRAW))) {
                SetFlags(i, Flags(i) | MF_OWNERDRAW);
                FItems.push_back(i);
            }
    }
    ~TOwnerDrawnItems() {
        for (int i : FItems)
            SetFlags(i, Flags(i) & ~MF_OWNERDRAW);
    }
    TOwnerDrawnItems(const TOwnerDrawnItems&) = delete;
    TOwnerDrawnItems& operator=(const TOwnerDrawnItems&) = delete;

private:
    UINT Flags(int position) const { return GetMenuState(FMenu, UINT(position), MF_BYPOSITION); }
    void SetFlags(int position, UINT flags) {
        // ModifyMenu replaces the whole item, so its ID and text are passed back; the flags come
        // from GetMenuState, so checked or grayed states set meanwhile are kept.
        ModifyMenu(FMenu, UINT(position), flags | MF_BYPOSITION, GetMenuItemID(FMenu, position),
                   GetMenuString(FMenu, UINT(position), MF_BYPOSITION));
    }

    HMENU FMenu;
    std::vector<int> FItems;
};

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
    // The menu goes back only if the window still exists and no other menu has been set on it by
    // then.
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
        // Items with a submenu get command 0, and plain items keep the ID that Open posts.
        // Separators are skipped, so button indices can differ from menu positions.
        FItems.push_back(std::make_unique<TMenuBtn>(FModel, GetMenuString(FMenu, UINT(i), MF_BYPOSITION),
                                                    dropDown ? 0 : GetMenuItemID(FMenu, i), dropDown));
    }
}

void TWinSkinMenu::Layout(DC& dc, const RECT& bar) {
    // With margin 4 and widths 40 and 50 on a bar from 0 to 80, the buttons span 4–44 and 44–94;
    // the second is hidden because 94 > 80.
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
    // Layout runs on every paint, so ItemAt hit-tests against the last painted bar.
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
    {
        // The scope makes the drop-down's items owner-drawn only for the modal tracking call. The
        // pop-up opens below the button, at its frame coordinates plus the window's screen origin.
        TOwnerDrawnItems ownerDrawn(item.DropDown());
        FOpenDropDown = item.DropDown();
        TrackPopupMenu(item.DropDown(), TPM_LEFTALIGN, window.left + item.Rect.left,
                       window.top + item.Rect.bottom, FWindow);
        FOpenDropDown = nullptr;
    }
    FManager.MenuOpen = false;
}

bool TWinSkinMenu::Measure(MEASUREITEMSTRUCT& measure) const {
    // GetMenuState returns UINT(-1) for an ID the drop-down lacks, so such requests are left to
    // the window.
    if (!FOpenDropDown || measure.CtlType != ODT_MENU ||
        GetMenuState(FOpenDropDown, measure.itemID, MF_BYCOMMAND) == UINT(-1))
        return false;
    MeasureSkinMenuItem(FModel, FOpenDropDown, measure);
    return true;
}

bool TWinSkinMenu::Draw(const DRAWITEMSTRUCT& draw) const {
    if (!FOpenDropDown || draw.CtlType != ODT_MENU || reinterpret_cast<HMENU>(draw.hwndItem) != FOpenDropDown)
        return false;
    DrawSkinMenuItem(FModel, FOpenDropDown, draw);
    return true;
}

} // namespace skin
