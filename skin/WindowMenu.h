#pragma once
// The skin's own window menu: an owner-drawn pop-up menu (tag 33333) with Restore, Maximize,
// Minimize, a line and Close, shown in place of the window system's menu and drawn from the skin.
#include "toolkit/ImageList.h"
#include "winsys/user/MenuTable.h"
#include "winsys/user/User.h"

namespace skin {

class TSkinModel;

class TWindowMenu {
public:
    static constexpr winsys::ULONG_PTR Tag = 33333;
    // Item tags, which are also the items' data.
    static constexpr int tgRestore = 0, tgMaximize = 1, tgMinimize = 2, tgClose = 3, tgLine = 100;

    TWindowMenu(bool maximizeBox, bool minimizeBox);
    ~TWindowMenu();
    TWindowMenu(const TWindowMenu&) = delete;
    TWindowMenu& operator=(const TWindowMenu&) = delete;

    winsys::HMENU Handle() const { return FMenu; }
    // Restore unless normal, Maximize unless maximized, Minimize unless minimized.
    void EnableFor(bool maximized, bool minimized);
    // Shows the menu at a screen point for the window and carries out the choice: the system
    // command of Restore, Maximize or Minimize, or WM_CLOSE.
    void Popup(winsys::HWND window, winsys::POINT screen);
    // The owner-draw requests while the menu is open; false for items that are not this menu's.
    // Each item shows the glyph whose index is its tag.
    bool Measure(const TSkinModel& model, const toolkit::TImageList& glyphs,
                 winsys::MEASUREITEMSTRUCT& measure) const;
    bool Draw(const TSkinModel& model, const toolkit::TImageList& glyphs,
              const winsys::DRAWITEMSTRUCT& draw) const;

private:
    winsys::HMENU FMenu;
    bool FOpen = false;
};

} // namespace skin
