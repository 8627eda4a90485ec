/*
 * Builds an owner-drawn pop-up whose items carry system commands, with each item's tag as its
 * data. EnableFor grays the items that do not fit the window's state, and Popup tracks the menu
 * with TPM_RETURNCMD and posts the choice. Measure and Draw pass owner-draw requests to the shared
 * item painter along with the glyphs.
 */
#include "skin/WindowMenu.h"

#include "skin/MenuItemPainter.h"
#include "winsys/user/Menus.h"

namespace skin {

using namespace winsys;

namespace {

UINT Command(int tag) {
    switch (tag) {
    case TWindowMenu::tgRestore:
        return SC_RESTORE;
    case TWindowMenu::tgMaximize:
        return SC_MAXIMIZE;
    case TWindowMenu::tgMinimize:
        return SC_MINIMIZE;
    default:
        // Every other tag, tgClose included, maps to SC_CLOSE.
        return SC_CLOSE;
    }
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
    // Restore is enabled only for a maximized or minimized window.
    EnableMenuItem(FMenu, SC_RESTORE, maximized || minimized ? MF_ENABLED : MF_GRAYED);
    EnableMenuItem(FMenu, SC_MAXIMIZE, maximized ? MF_GRAYED : MF_ENABLED);
    EnableMenuItem(FMenu, SC_MINIMIZE, minimized ? MF_GRAYED : MF_ENABLED);
}

void TWindowMenu::Popup(HWND window, POINT screen) {
    FOpen = true;
    const int chosen = TrackPopupMenu(FMenu, TPM_RETURNCMD, screen.x, screen.y, window);
    FOpen = false;
    // A result of 0 means the menu was dismissed; the window may also have been destroyed while
    // the menu was tracked.
    if (!chosen || !IsWindow(window))
        return;
    // Close is sent as WM_CLOSE, not as a system command.
    if (UINT(chosen) == SC_CLOSE)
        PostMessage(window, WM_CLOSE, 0, 0);
    else
        PostMessage(window, WM_SYSCOMMAND, WPARAM(chosen), 0);
}

bool TWindowMenu::Measure(const TSkinModel& model, const toolkit::TImageList& glyphs,
                          MEASUREITEMSTRUCT& measure) const {
    // MEASUREITEMSTRUCT names no menu, so only FOpen limits Measure; Draw compares the menu handle
    // instead.
    if (!FOpen || measure.CtlType != ODT_MENU)
        return false;
    MeasureSkinMenuItem(model, FMenu, measure, &glyphs);
    return true;
}

bool TWindowMenu::Draw(const TSkinModel& model, const toolkit::TImageList& glyphs,
                       const DRAWITEMSTRUCT& draw) const {
    if (draw.CtlType != ODT_MENU || reinterpret_cast<HMENU>(draw.hwndItem) != FMenu)
        return false;
    DrawSkinMenuItem(model, FMenu, draw, &glyphs);
    return true;
}

} // namespace skin
