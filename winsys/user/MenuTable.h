#pragma once
// The menus themselves: items with texts (a tab separates the shortcut text), separators,
// enabled and checked states, owner-drawn items with their data, and a tag per menu.
#include "base/Text.h"
#include "winsys/user/WinTypes.h"

#include <unordered_map>
#include <vector>

namespace winsys {

inline constexpr UINT MF_BYCOMMAND = 0x0;
inline constexpr UINT MF_ENABLED = 0x0;
inline constexpr UINT MF_STRING = 0x0;
inline constexpr UINT MF_UNCHECKED = 0x0;
inline constexpr UINT MF_GRAYED = 0x1;
inline constexpr UINT MF_DISABLED = 0x2;
inline constexpr UINT MF_CHECKED = 0x8;
inline constexpr UINT MF_POPUP = 0x10;
inline constexpr UINT MF_OWNERDRAW = 0x100;
inline constexpr UINT MF_BYPOSITION = 0x400;
inline constexpr UINT MF_SEPARATOR = 0x800;

inline constexpr UINT TPM_LEFTALIGN = 0x0;
inline constexpr UINT TPM_RIGHTBUTTON = 0x2;
inline constexpr UINT TPM_NONOTIFY = 0x80;
inline constexpr UINT TPM_RETURNCMD = 0x100;

struct MenuItem {
    UINT Flags = 0;
    UINT_PTR Id = 0;
    HMENU SubMenu = nullptr;
    base::AnsiString Text;
    ULONG_PTR Data = 0;

    bool Selectable() const { return !(Flags & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED | MF_POPUP)); }
};

struct Menu {
    std::vector<MenuItem> Items;
    ULONG_PTR Data = 0;
};

// The menus of the running desktop.
class MenuTable {
public:
    HMENU Create();
    bool Destroy(HMENU menu);
    Menu* Find(HMENU menu);
    // The item named by command identifier or position (MF_BYPOSITION), or null.
    MenuItem* Item(HMENU menu, UINT item, UINT flags);

private:
    std::unordered_map<uintptr_t, Menu> FMenus;
    uintptr_t FNext = 0x20000;
};

} // namespace winsys
