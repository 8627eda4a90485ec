#pragma once
// A progress bar drawn from the skin's progress object: the track, and over it the bar up to the
// position.
#include "skin/SkinControl.h"

namespace skin {

class TSkinProgress : public TSkinControl {
public:
    bool BeforeMessage(winsys::UINT message, winsys::WPARAM wParam, winsys::LPARAM lParam,
                       winsys::LRESULT& result) override;
    void Draw(winsys::DC& dc, const winsys::RECT& rect) override;

private:
    bool HasImage() const;
};

} // namespace skin
