#pragma once
// Up-down controls drawn from the skin's up-down object of their direction: each half in its frame
// and, over it, the frame of the glyph image. Both images hold eight frames: normal, hot, pressed
// and disabled for the up (left) half, then the same for the other.
#include "skin/SkinControl.h"

namespace skin {

class TDataSkinBorder;

class TSkinUpDown : public TSkinDrawnControl {
public:
    void AfterMessage(winsys::UINT message, winsys::WPARAM wParam, winsys::LPARAM lParam) override;
    void Draw(winsys::DC& dc, const winsys::RECT& rect) override;
    bool CanDraw() const override { return Object() != nullptr; }

private:
    const TDataSkinBorder* Object() const;
    bool Horizontal() const;
    winsys::RECT Half(const winsys::RECT& rect, int half) const;
    // The half (1 or 2) of the control's client area that holds the point, 0 outside.
    int HalfAt(winsys::POINT client) const;
    void SetHotHalf(int half);

    int FHotHalf = 0;
};

} // namespace skin
