#pragma once
// One top-level item of a skinned menu bar: its text, its command or its drop-down, and where it
// lies in the frame; hot and pressed items are drawn from the skin's menu item.
#include "skin/WinSysButton.h"
#include "winsys/user/MenuTable.h"

namespace skin {

class TSkinModel;

class TMenuBtn : public TNCObject {
public:
    TMenuBtn(const TSkinModel& model, base::AnsiString text, winsys::UINT command, winsys::HMENU dropDown)
        : FModel(model), FText(std::move(text)), FCommand(command), FDropDown(dropDown) {}

    const base::AnsiString& Text() const { return FText; }
    winsys::UINT Command() const { return FCommand; }
    winsys::HMENU DropDown() const { return FDropDown; }
    // The letter after the first single "&" in upper case, or 0.
    char Accelerator() const;
    // Width of the item for its text in the device context's font.
    int Measure(winsys::DC& dc) const;
    void Draw(winsys::DC& dc, bool active) override;

private:
    const TSkinModel& FModel;
    base::AnsiString FText;
    winsys::UINT FCommand;
    winsys::HMENU FDropDown;
};

} // namespace skin
