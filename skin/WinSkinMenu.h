#pragma once
// The menu bar of a skinned window: the window's menu is taken off the window and its top-level
// items are laid out, drawn and opened in the frame's menu-bar area from the skin's menu bar.
#include "skin/MenuBtn.h"
#include "winsys/user/User.h"

#include <memory>
#include <vector>

namespace skin {

class TSkinManage;
class TSkinModel;

class TWinSkinMenu {
public:
    // Takes the window's menu off the window.
    TWinSkinMenu(TSkinManage& manager, const TSkinModel& model, winsys::HWND window);
    ~TWinSkinMenu();
    TWinSkinMenu(const TWinSkinMenu&) = delete;
    TWinSkinMenu& operator=(const TWinSkinMenu&) = delete;

    winsys::HMENU Menu() const { return FMenu; }
    // Re-reads the items; a menu set on the window since then takes the place of the old one.
    void Rebuild();
    // Gives the window its menu back.
    void Detach();

    // Lays the items out in the bar's rectangle (frame coordinates) and draws bar and items.
    void Paint(winsys::DC& dc, const winsys::RECT& bar, bool active);
    TMenuBtn* ItemAt(winsys::POINT frame) const;
    TMenuBtn* ItemWithAccelerator(char key) const;
    const std::vector<std::unique_ptr<TMenuBtn>>& Items() const { return FItems; }
    // Runs a pressed item: its command is posted, or its drop-down opens below it.
    void Open(TMenuBtn& item);
    // The owner-draw requests of the open drop-down; false for items that are not its own.
    bool Measure(winsys::MEASUREITEMSTRUCT& measure) const;
    bool Draw(const winsys::DRAWITEMSTRUCT& draw) const;

private:
    void Layout(winsys::DC& dc, const winsys::RECT& bar);

    TSkinManage& FManager;
    const TSkinModel& FModel;
    winsys::HWND FWindow;
    winsys::HMENU FMenu;
    winsys::HMENU FOpenDropDown = nullptr;
    bool FAttached = true;
    std::vector<std::unique_ptr<TMenuBtn>> FItems;
};

} // namespace skin
