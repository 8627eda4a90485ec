#pragma once
// Pop-up menus and TrackPopupMenu, which shows a menu in a window of class "#32768" and tracks the
// mouse and keys until a choice is made or the menu is dismissed.
#include "winsys/user/MenuTable.h"
#include "winsys/user/User.h"

namespace winsys {

HMENU CreatePopupMenu();
bool DestroyMenu(HMENU menu);
bool IsMenu(HMENU menu);
// For MF_POPUP the identifier is the submenu; for MF_OWNERDRAW the item data is handed to the
// measure and draw messages.
bool AppendMenu(HMENU menu, UINT flags, UINT_PTR idOrSubmenu, const base::AnsiString& text,
                ULONG_PTR data = 0);
bool RemoveMenu(HMENU menu, UINT item, UINT flags);
// Gives an item new flags, identifier (or submenu, with MF_POPUP) and text; its data stays.
bool ModifyMenu(HMENU menu, UINT item, UINT flags, UINT_PTR idOrSubmenu, const base::AnsiString& text);
int GetMenuItemCount(HMENU menu);
UINT GetMenuItemID(HMENU menu, int position);
HMENU GetSubMenu(HMENU menu, int position);
// The item's state flags, or -1 (as UINT) when there is no such item.
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
base::AnsiString GetMenuString(HMENU menu, UINT item, UINT flags);
// Return the previous state (MF_GRAYED / MF_CHECKED), or -1 (as UINT) when there is no such item.
UINT EnableMenuItem(HMENU menu, UINT item, UINT flags);
UINT CheckMenuItem(HMENU menu, UINT item, UINT flags);
bool SetMenuItemData(HMENU menu, UINT item, UINT flags, ULONG_PTR data);
ULONG_PTR GetMenuItemData(HMENU menu, UINT item, UINT flags);
// A tag for the whole menu.
bool SetMenuData(HMENU menu, ULONG_PTR data);
ULONG_PTR GetMenuData(HMENU menu);
// A window's own menu, kept for whoever draws it (the system frame draws no menu bar).
bool SetMenu(HWND window, HMENU menu);
HMENU GetMenu(HWND window);

// Shows the menu with its top-left corner at (x, y) on the screen, moved to stay on the screen.
// With TPM_RETURNCMD it returns the chosen command identifier (0 for none); otherwise it posts
// WM_COMMAND to the owner and returns whether something was chosen.
int TrackPopupMenu(HMENU menu, UINT flags, int x, int y, HWND owner);

// The window menu of a window with WS_SYSMENU (made on first use; revert throws it away), and
// showing it at a point, which sends the chosen WM_SYSCOMMAND.
HMENU GetSystemMenu(HWND window, bool revert);
void ShowSystemMenu(HWND window, POINT screen);

WNDCLASS PopupMenuClass();

} // namespace winsys
