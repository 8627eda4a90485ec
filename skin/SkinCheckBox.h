#pragma once
// Check boxes and radio buttons drawn from the push-button object's check-box or radio image: a
// frame chosen by the check state and the mouse, and the caption beside it. The control keeps its
// own input, so it checks, unchecks and tells its parent as it always does.
//
// The image's frames come in one group per check state (unchecked, checked, and for a third state
// a third group when the image has room for it); within a group the frames are normal, hot,
// pressed and disabled, as many as the image gives (half its frames, at most four, per group). A
// state without a frame of its own shows the group's first.
#include "skin/SkinButton.h"

namespace skin {

// The frame (from 1) of an image of frameCount frames for a check state (0, 1 or 2) and a
// push-button state (TSkinButton::bsNormal, bsHot, bsPressed or bsDisabled).
int CheckFrame(int frameCount, unsigned check, int buttonState);

class TSkinCheckBox : public TSkinButton {
public:
    bool BeforeMessage(winsys::UINT message, winsys::WPARAM wParam, winsys::LPARAM lParam,
                       winsys::LRESULT& result) override;
    void Draw(winsys::DC& dc, const winsys::RECT& rect) override;
    bool CanDraw() const override { return !Image().Empty(); }
    int ButtonState() const override;
    // 0 unchecked, 1 checked, 2 the third state.
    virtual unsigned CheckState() const;

protected:
    virtual const winsys::Bitmap& Image() const;
    virtual int FrameCount() const;
};

class TSkinRadioButton : public TSkinCheckBox {
public:
    unsigned CheckState() const override;

protected:
    const winsys::Bitmap& Image() const override;
    int FrameCount() const override;
};

} // namespace skin
