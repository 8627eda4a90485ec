/*
 * Sizes and paints a title-bar button from one frame of its skin image, or from the window's small
 * icon when an icon button has no image.
 */
#include "skin/WinSysButton.h"

#include "skin/SkinDraw.h"
#include "winsys/user/User.h"

namespace skin {

using namespace winsys;

SIZE TWinSysButton::Size() const {
    if (FData.Image.Empty()) {
        int side = IsIcon() ? GetSystemMetrics(SM_CXSMICON) : 0;
        return {side, side};
    }
    // The size is one frame wide: a 64-pixel image with 4 frames gives 16.
    return {FData.Image.Width() / std::max(1, FData.FrameCount), FData.Image.Height()};
}

void TWinSysButton::Draw(DC& dc, bool active) {
    if (!Visible)
        return;
    if (IsIcon() && FData.Image.Empty()) {
        if (FIcon && !FIcon->Empty()) {
            int side = GetSystemMetrics(SM_CXSMICON);
            DrawIconEx(dc, Rect.left, Rect.top, *FIcon, side, side);
        }
        return;
    }
    // Frames: 1 normal, 2 pressed, 3 hot, 4 inactive.
    int frame = FState == Pressed ? 2 : FState == Hot ? 3 : (active || FData.FrameCount < 4 ? 1 : 4);
    DrawSkinCell(dc, Rect, FData.Image, true, FData.FrameCount, frame);
}

} // namespace skin
