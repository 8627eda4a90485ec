#pragma once
// Edit boxes: a flat two-line border drawn over the control's own after it paints.
#include "skin/SkinControl.h"

namespace skin {

class TSkinEdit : public TSkinControl {
public:
    void AfterMessage(winsys::UINT message, winsys::WPARAM wParam, winsys::LPARAM lParam) override;

private:
    void DrawBorder(winsys::DC& dc, winsys::COLORREF inner);
};

} // namespace skin
