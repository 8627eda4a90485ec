#pragma once
// Group boxes drawn from the skin's group-box edge object (frame 1 enabled, 2 disabled) around the
// box, from the caption's middle line down, and the caption over it on the group-box label image
// when the skin has one; the inside takes the face colour (the window system keeps the controls of
// the group, which lie over the box, out of its painting).
#include "skin/SkinControl.h"

namespace skin {

class TSkinGroupBox : public TSkinDrawnControl {
public:
    void Draw(winsys::DC& dc, const winsys::RECT& rect) override;
    bool CanDraw() const override;
};

} // namespace skin
