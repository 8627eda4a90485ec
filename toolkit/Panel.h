#pragma once
// A raised (or lowered, or flat) area that holds other controls, with a centred caption.
#include "toolkit/WinControl.h"

namespace toolkit {

enum class TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };

inline constexpr const char* TPanelClassName = "TPanel";

class TPanel : public TWinControl {
public:
    TPanel();

    TBevelCut BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut value);

protected:
    void CreateParams(TCreateParams& params) override;
    void PaintWindow(winsys::DC& dc) override;
    bool ClassPaints() const override { return false; }

private:
    TBevelCut FBevelOuter = TBevelCut::bvRaised;
};

} // namespace toolkit
