/*
 * TMenuItem keeps a tree linked both ways: a parent's FItems points at its sub-items, each
 * sub-item's FParent points back, and Add, Remove and the destructor keep the two in step.
 * TPopupMenu builds a native menu from its root item each time it pops up, waits for a choice,
 * destroys the menu and then runs the chosen item's click.
 */
#include "toolkit/Menus.h"

#include "toolkit/Application.h"
#include "winsys/user/Menus.h"

#include <algorithm>

namespace toolkit {

using namespace winsys;

TMenuItem::~TMenuItem() {
    // Sub-items are only unhooked, not destroyed, so when they are destroyed later they do not
    // call Remove on this item.
    for (TMenuItem* item : std::vector<TMenuItem*>(FItems))
        item->FParent = nullptr;
    if (FParent)
        FParent->Remove(*this);
}

void TMenuItem::Add(TMenuItem& item) {
    // An item belongs to one list at a time. Adding it again to its own parent moves it to the end
    // rather than listing it twice.
    if (item.FParent)
        item.FParent->Remove(item);
    item.FParent = this;
    FItems.push_back(&item);
}

void TMenuItem::Remove(TMenuItem& item) {
    std::erase(FItems, &item);
    item.FParent = nullptr;
}

void TMenuItem::AdoptChild(base::TComponent& child) {
    if (auto* item = dynamic_cast<TMenuItem*>(&child))
        Add(*item);
}

std::vector<base::TComponent*> TMenuItem::AdoptedChildren() const {
    return {FItems.begin(), FItems.end()};
}

void TMenuItem::Click() {
    base::Fire(OnClick, this);
}

namespace {

// Builds the menu; each choosable item's identifier is its place in items, plus one.
HMENU BuildMenu(const TMenuItem& parent, bool ownerDraw, std::vector<TMenuItem*>& items) {
    // Recursion shares items, so identifiers run across the whole tree in order: items A, B (with
    // sub-item C), then D give A 1, C 2 and D 3, leaving 0 for no choice. Hidden items take their
    // sub-items with them. Separators and items with sub-items get no identifier.
    HMENU menu = CreatePopupMenu();
    for (TMenuItem* item : parent.Items()) {
        if (!item->Visible)
            continue;
        UINT flags = (ownerDraw ? MF_OWNERDRAW : MF_STRING) | (item->Enabled ? 0 : MF_GRAYED) |
                     (item->Checked ? MF_CHECKED : 0);
        base::AnsiString text = item->ShortCut.empty() ? item->Caption() : item->Caption() + "\t" + item->ShortCut;
        if (item->IsLine()) {
            AppendMenu(menu, MF_SEPARATOR | (ownerDraw ? MF_OWNERDRAW : 0), 0, "", ULONG_PTR(item));
        } else if (!item->Items().empty()) {
            HMENU sub = BuildMenu(*item, ownerDraw, items);
            AppendMenu(menu, flags | MF_POPUP, UINT_PTR(sub), text, ULONG_PTR(item));
        } else {
            items.push_back(item);
            AppendMenu(menu, flags, items.size(), text, ULONG_PTR(item));
        }
    }
    return menu;
}

} // namespace

void TPopupMenu::Popup(int x, int y) {
    // OnPopup runs before the menu is built, so its handlers can change the items shown.
    base::Fire(OnPopup, this);
    std::vector<TMenuItem*> items;
    HMENU menu = BuildMenu(*FItems, OwnerDraw, items);
    HWND owner = GetActiveWindow();
    if (!owner && ApplicationRunning() && Application().MainForm())
        owner = Application().MainForm()->Handle();
    int chosen = TrackPopupMenu(menu, TPM_RETURNCMD, x, y, owner);
    DestroyMenu(menu);
    if (chosen > 0 && size_t(chosen) <= items.size())
        items[size_t(chosen) - 1]->Click();
}

} // namespace toolkit
