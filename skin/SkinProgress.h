#pragma once
// A progress bar drawn from the skin's progress object: the track, and over it the bar up to the
// position, or (style 1) a row of chunks.
#include "skin/SkinControl.h"

namespace skin {

class TSkinProgress : public TSkinDrawnControl {
public:
    void Draw(winsys::DC& dc, const winsys::RECT& rect) override;
    bool CanDraw() const override;

private:
    // The part of width that the position fills; 0 at position 0 or without a range.
    int FilledWidth(int width) const;
    // The track in one frame, and over it whole chunks from the left margin, the last one cut.
    void DrawChunks(winsys::DC& dc, const winsys::RECT& rect);
};

} // namespace skin
