// The window menu: Restore, Move, Size, Minimize, Maximize and Close, shown by a right click on
// the caption, with the items that do not apply to the window's state greyed.
#include "winsys/user/Menus.h"

namespace winsys {

namespace {

// Each item's id is its SC_ command, so a chosen item can be sent on unchanged as WM_SYSCOMMAND.
HMENU BuildSystemMenu() {
    HMENU menu = CreatePopupMenu();
    AppendMenu(menu, MF_STRING, SC_RESTORE, "Restore");
    AppendMenu(menu, MF_STRING, SC_MOVE, "Move");
    AppendMenu(menu, MF_STRING, SC_SIZE, "Size");
    AppendMenu(menu, MF_STRING, SC_MINIMIZE, "Minimize");
    AppendMenu(menu, MF_STRING, SC_MAXIMIZE, "Maximize");
    AppendMenu(menu, MF_SEPARATOR, 0, "");
    AppendMenu(menu, MF_STRING, SC_CLOSE, "Close\tAlt+F4");
    return menu;
}

void Enable(HMENU menu, UINT command, bool enabled) {
    EnableMenuItem(menu, command, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

} // namespace

// Built on first use and cached on the window. Dead windows and windows without WS_SYSMENU get
// none. revert destroys the cached menu and answers null, so the next call builds a fresh one.
HMENU GetSystemMenu(HWND window, bool revert) {
    Window* w = Desktop::Running() ? Desktop::Current().Find(window) : nullptr;
    if (!w || !(w->Style & WS_SYSMENU))
        return nullptr;
    if (revert) {
        DestroyMenu(w->SystemMenu);
        w->SystemMenu = nullptr;
        return nullptr;
    }
    if (!IsMenu(w->SystemMenu))
        w->SystemMenu = BuildSystemMenu();
    return w->SystemMenu;
}

void ShowSystemMenu(HWND window, POINT screen) {
    HMENU menu = GetSystemMenu(window, false);
    if (!menu)
        return;
    DWORD style = DWORD(GetWindowLong(window, GWL_STYLE));
    // Restore applies only when minimised or maximised; Size only in the normal state with a thick
    // frame.
    bool normal = !IsZoomed(window) && !IsIconic(window);
    Enable(menu, SC_RESTORE, !normal);
    Enable(menu, SC_MOVE, !IsZoomed(window));
    Enable(menu, SC_SIZE, normal && (style & WS_THICKFRAME));
    Enable(menu, SC_MINIMIZE, !IsIconic(window) && (style & WS_MINIMIZEBOX));
    Enable(menu, SC_MAXIMIZE, !IsZoomed(window) && (style & WS_MAXIMIZEBOX));
    int command = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, screen.x, screen.y, window);
    // Tracking runs modally, so the window may be gone by the time a command is chosen; it is
    // checked first.
    if (command && IsWindow(window))
        SendMessage(window, WM_SYSCOMMAND, WPARAM(command), 0);
}

} // namespace winsys
