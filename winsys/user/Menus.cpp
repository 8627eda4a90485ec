/*
 * Keeps menus in a map keyed by handle values counted up from a start value, and implements the
 * menu functions over the current desktop's table. The item functions address items by command
 * identifier or position through MenuTable::Item, so one lookup rule holds for all of them.
 * Missing menus or items yield false, null, 0, -1 or NoItem rather than errors.
 */
#include "winsys/user/Menus.h"

#include <algorithm>

namespace winsys {

HMENU MenuTable::Create() {
    uintptr_t key = FNext++;
    // Indexing the map default-constructs an empty menu under the new key.
    FMenus[key];
    return reinterpret_cast<HMENU>(key);
}

bool MenuTable::Destroy(HMENU menu) {
    Menu* m = Find(menu);
    if (!m)
        return false;
    // Submenu handles are copied out because erasing the menu invalidates m; erasing before
    // recursing also ends a cycle of submenus, as an erased menu is not found again.
    std::vector<HMENU> subMenus;
    for (const MenuItem& item : m->Items)
        if (item.SubMenu)
            subMenus.push_back(item.SubMenu);
    FMenus.erase(reinterpret_cast<uintptr_t>(menu));
    for (HMENU sub : subMenus)
        Destroy(sub);
    return true;
}

Menu* MenuTable::Find(HMENU menu) {
    auto it = FMenus.find(reinterpret_cast<uintptr_t>(menu));
    return it == FMenus.end() ? nullptr : &it->second;
}

MenuItem* MenuTable::Item(HMENU menu, UINT item, UINT flags) {
    Menu* m = Find(menu);
    if (!m)
        return nullptr;
    if (flags & MF_BYPOSITION)
        return item < m->Items.size() ? &m->Items[item] : nullptr;
    // By command, popup items are skipped and the first item with the identifier wins.
    for (MenuItem& entry : m->Items)
        if (!(entry.Flags & MF_POPUP) && entry.Id == item)
            return &entry;
    return nullptr;
}

namespace {

MenuTable& Menus() {
    return Desktop::Current().Menus();
}

constexpr UINT NoItem = UINT(-1);

} // namespace

HMENU CreatePopupMenu() {
    return Menus().Create();
}

bool DestroyMenu(HMENU menu) {
    return Desktop::Running() && Menus().Destroy(menu);
}

bool IsMenu(HMENU menu) {
    return Desktop::Running() && Menus().Find(menu) != nullptr;
}

bool AppendMenu(HMENU menu, UINT flags, UINT_PTR idOrSubmenu, const base::AnsiString& text, ULONG_PTR data) {
    Menu* m = Menus().Find(menu);
    if (!m)
        return false;
    MenuItem item;
    // MF_BYPOSITION only addresses items and is not stored.
    item.Flags = flags & ~MF_BYPOSITION;
    // With MF_POPUP the identifier argument is the submenu handle and Id stays 0.
    if (flags & MF_POPUP)
        item.SubMenu = reinterpret_cast<HMENU>(idOrSubmenu);
    else
        item.Id = idOrSubmenu;
    item.Text = text;
    item.Data = data;
    m->Items.push_back(std::move(item));
    return true;
}

bool RemoveMenu(HMENU menu, UINT item, UINT flags) {
    Menu* m = Menus().Find(menu);
    MenuItem* entry = Menus().Item(menu, item, flags);
    if (!m || !entry)
        return false;
    // The item pointer is turned into an index; a submenu it names is not destroyed.
    m->Items.erase(m->Items.begin() + (entry - m->Items.data()));
    return true;
}

bool ModifyMenu(HMENU menu, UINT item, UINT flags, UINT_PTR idOrSubmenu, const base::AnsiString& text) {
    MenuItem* entry = Menus().Item(menu, item, flags);
    if (!entry)
        return false;
    entry->Flags = flags & ~MF_BYPOSITION;
    // A non-popup item loses any submenu, and a popup item's Id becomes 0.
    entry->SubMenu = (flags & MF_POPUP) ? reinterpret_cast<HMENU>(idOrSubmenu) : nullptr;
    entry->Id = (flags & MF_POPUP) ? 0 : idOrSubmenu;
    entry->Text = text;
    return true;
}

int GetMenuItemCount(HMENU menu) {
    Menu* m = Menus().Find(menu);
    return m ? int(m->Items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
    MenuItem* item = Menus().Item(menu, UINT(position), MF_BYPOSITION);
    // A popup item has no command identifier, so it reports NoItem like a missing one.
    return item && !(item->Flags & MF_POPUP) ? UINT(item->Id) : NoItem;
}

HMENU GetSubMenu(HMENU menu, int position) {
    MenuItem* item = Menus().Item(menu, UINT(position), MF_BYPOSITION);
    return item ? item->SubMenu : nullptr;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
    MenuItem* entry = Menus().Item(menu, item, flags);
    return entry ? entry->Flags : NoItem;
}

base::AnsiString GetMenuString(HMENU menu, UINT item, UINT flags) {
    MenuItem* entry = Menus().Item(menu, item, flags);
    return entry ? entry->Text : base::AnsiString();
}

UINT EnableMenuItem(HMENU menu, UINT item, UINT flags) {
    MenuItem* entry = Menus().Item(menu, item, flags);
    if (!entry)
        return NoItem;
    // Example: an MF_GRAYED item given MF_ENABLED (0) returns MF_GRAYED and clears both disabled
    // bits; other flags stay.
    UINT previous = entry->Flags & (MF_GRAYED | MF_DISABLED);
    entry->Flags = (entry->Flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
    return previous;
}

UINT CheckMenuItem(HMENU menu, UINT item, UINT flags) {
    MenuItem* entry = Menus().Item(menu, item, flags);
    if (!entry)
        return NoItem;
    UINT previous = entry->Flags & MF_CHECKED;
    entry->Flags = (entry->Flags & ~MF_CHECKED) | (flags & MF_CHECKED);
    return previous;
}

bool SetMenuItemData(HMENU menu, UINT item, UINT flags, ULONG_PTR data) {
    MenuItem* entry = Menus().Item(menu, item, flags);
    if (entry)
        entry->Data = data;
    return entry != nullptr;
}

ULONG_PTR GetMenuItemData(HMENU menu, UINT item, UINT flags) {
    MenuItem* entry = Menus().Item(menu, item, flags);
    return entry ? entry->Data : 0;
}

bool SetMenuData(HMENU menu, ULONG_PTR data) {
    Menu* m = Menus().Find(menu);
    if (m)
        m->Data = data;
    return m != nullptr;
}

ULONG_PTR GetMenuData(HMENU menu) {
    Menu* m = Menus().Find(menu);
    return m ? m->Data : 0;
}

bool SetMenu(HWND window, HMENU menu) {
    Window* w = Desktop::Current().Find(window);
    if (!w)
        return false;
    // The handle is stored as given, without checking that the menu exists.
    w->WindowMenu = menu;
    return true;
}

HMENU GetMenu(HWND window) {
    // Without a running desktop there is no window, so the result is null.
    Window* w = Desktop::Running() ? Desktop::Current().Find(window) : nullptr;
    return w ? w->WindowMenu : nullptr;
}

} // namespace winsys
