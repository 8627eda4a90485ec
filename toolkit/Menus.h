#pragma once
// Pop-up menus: items with captions ("-" for a separator), tags, image indexes, shortcuts shown
// beside them, sub-items, and OnClick; a menu pops up at a screen point and runs the chosen item.
#include "base/Component.h"
#include "base/Events.h"
#include "toolkit/Layout.h"

namespace toolkit {

class TMenuItem : public base::TComponent, public TChildHolder {
public:
    ~TMenuItem() override;

    const base::AnsiString& Caption() const { return FCaption; }
    void SetCaption(const base::AnsiString& caption) { FCaption = caption; }
    int ImageIndex = -1;
    base::AnsiString ShortCut;
    bool Enabled = true;
    bool Checked = false;
    bool Visible = true;
    bool IsLine() const { return FCaption == "-"; }

    // Sub-items; an item belongs to one parent and leaves it when destroyed.
    void Add(TMenuItem& item);
    void Remove(TMenuItem& item);
    const std::vector<TMenuItem*>& Items() const { return FItems; }
    TMenuItem* Parent() const { return FParent; }

    void AdoptChild(base::TComponent& child) override;
    std::vector<base::TComponent*> AdoptedChildren() const override;

    void Click();
    base::TNotifyEvent OnClick;

private:
    base::AnsiString FCaption;
    std::vector<TMenuItem*> FItems;
    TMenuItem* FParent = nullptr;
};

class TPopupMenu : public base::TComponent, public TChildHolder {
public:
    TMenuItem& Items() { return *FItems; }
    // Items drawn by whoever handles the menu's drawing messages (a skin).
    bool OwnerDraw = false;

    // Shows the menu at a screen point and runs the chosen item's click.
    void Popup(int x, int y);

    void AdoptChild(base::TComponent& child) override { FItems->AdoptChild(child); }
    std::vector<base::TComponent*> AdoptedChildren() const override { return FItems->AdoptedChildren(); }

    base::TNotifyEvent OnPopup;

private:
    std::unique_ptr<TMenuItem> FItems = base::MakeComponent<TMenuItem>();
};

} // namespace toolkit
