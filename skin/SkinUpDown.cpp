/*
 * Paints an up-down control from the skin object for its orientation and tracks which half the
 * mouse is over. AfterMessage follows mouse moves and asks for a leave notice when no half is hot.
 * SetHotHalf repaints only when the hot half actually changes. Draw gives each half a state
 * (disabled, pressed, hot or normal), composes both halves off-screen and copies them with one
 * blit.
 */
#include "skin/SkinUpDown.h"

#include "skin/SkinData.h"
#include "skin/SkinDraw.h"
#include "winsys/gdi/Blit.h"
#include "winsys/gdi/Shapes.h"
#include "winsys/user/UpDown.h"

namespace skin {

using namespace winsys;

const TDataSkinBorder* TSkinUpDown::Object() const {
    const TSkinModel& m = Skin().Model();
    const TDataSkinBorder* object = Horizontal() ? m.UpDownHorz.get() : m.UpDownVert.get();
    // An object without an image counts as absent, which makes CanDraw false.
    return object && !object->Image.Empty() ? object : nullptr;
}

bool TSkinUpDown::Horizontal() const {
    return (GetWindowLong(Handle(), GWL_STYLE) & UDS_HORZ) != 0;
}

RECT TSkinUpDown::Half(const RECT& r, int half) const {
    if (Horizontal()) {
        // Half 1 is the left (or top) half. With an odd size, half 2 gets the extra pixel: width
        // 15 splits into 7 and 8.
        const int mid = r.left + r.Width() / 2;
        return half == 1 ? RECT{r.left, r.top, mid, r.bottom} : RECT{mid, r.top, r.right, r.bottom};
    }
    const int mid = r.top + r.Height() / 2;
    return half == 1 ? RECT{r.left, r.top, r.right, mid} : RECT{r.left, mid, r.right, r.bottom};
}

int TSkinUpDown::HalfAt(POINT client) const {
    RECT r;
    GetClientRect(Handle(), r);
    for (int half = 1; half <= 2; ++half)
        if (PtInRect(Half(r, half), client))
            return half;
    return 0;
}

void TSkinUpDown::SetHotHalf(int half) {
    if (half == FHotHalf)
        return;
    FHotHalf = half;
    Repaint();
}

void TSkinUpDown::AfterMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_MOUSEMOVE: {
        // A leave notice is requested only when no half was hot, which is when the mouse has just
        // come back. A request ends once WM_MOUSELEAVE has been sent.
        if (FHotHalf == 0) {
            TRACKMOUSEEVENT track;
            track.dwFlags = TME_LEAVE;
            track.hwndTrack = Handle();
            TrackMouseEvent(track);
        }
        SetHotHalf(HalfAt({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}));
        return;
    }
    case WM_MOUSELEAVE:
        SetHotHalf(0);
        return;
    default:
        TSkinControl::AfterMessage(message, wParam, lParam);
    }
}

void TSkinUpDown::Draw(DC& dc, const RECT& rect) {
    const TDataSkinBorder* object = Object();
    if (!object || rect.Width() <= 0 || rect.Height() <= 0)
        return;
    Bitmap off(rect.Width(), rect.Height());
    DC odc(off);
    FillRect(odc, off.Bounds(), Skin().Model().FaceBrush);
    const int pressed = UpDownPressedHalf(Handle());
    for (int half = 1; half <= 2; ++half) {
        // Disabled takes precedence over pressed, and pressed over hot. The frame is
        // (half-1)*4+state, so the pressed lower half uses frame 4+3 = 7.
        const int state = !Enabled() ? 4 : pressed == half ? 3 : FHotHalf == half ? 2 : 1;
        const int frame = (half - 1) * 4 + state;
        const RECT area = Half(off.Bounds(), half);
        DrawSkinImage(odc, area, object->Image, false, object->Tile == 1, object->Trans == 1, object->FrameCount,
                      frame, object->Margins);
        if (!object->Image2.Empty())
            DrawSkinGlyph(odc, area, object->Image2, true, object->FrameCount, frame);
    }
    BitBlt(dc, rect.left, rect.top, rect.Width(), rect.Height(), odc, 0, 0, SRCCOPY);
}

} // namespace skin
