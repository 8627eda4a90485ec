#pragma once
// Edit boxes: a flat two-line border drawn over the control's own after it paints. An up-down
// control inside the edit gets a skin of its own once found.
#include "skin/SkinControl.h"

namespace skin {

class TSkinEdit : public TSkinControl {
public:
    void AfterMessage(winsys::UINT message, winsys::WPARAM wParam, winsys::LPARAM lParam) override;

private:
    void DrawBorder(winsys::DC& dc, winsys::COLORREF inner);
    // Looks among the edit's child windows for an up-down control, at every paint until one is found.
    void FindUpDown();

    bool FFoundUpDown = false;
};

} // namespace skin
