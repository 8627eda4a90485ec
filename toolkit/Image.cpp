/*
 * Shows a TPicture. Each picture change arrives through OnChange, resizes the control when
 * AutoSize is on, and repaints. Paint draws the picture at its natural size from the top left,
 * centred, or stretched to the bounds.
 */
#include "toolkit/Image.h"

namespace toolkit {

TImage::TImage() {
    SetBounds(0, 0, 105, 105);
    FPicture.OnChange = [this]() { PictureChanged(); };
}

void TImage::SetAutoSize(bool value) {
    // Turning AutoSize on resizes at once, without waiting for the picture to change.
    FAutoSize = value;
    PictureChanged();
}

void TImage::SetCenter(bool value) {
    FCenter = value;
    Invalidate();
}

void TImage::SetStretch(bool value) {
    FStretch = value;
    Invalidate();
}

void TImage::PictureChanged() {
    if (FAutoSize && !FPicture.Empty())
        SetBounds(Left(), Top(), FPicture.Width(), FPicture.Height());
    Invalidate();
}

void TImage::Paint(winsys::DC& dc, const winsys::RECT& bounds) {
    if (FPicture.Empty())
        return;
    int w = FStretch ? bounds.Width() : FPicture.Width();
    int h = FStretch ? bounds.Height() : FPicture.Height();
    // Stretch wins over Center, since a stretched picture fills the bounds. Unstretched, bounds
    // 105 wide with a 32-wide picture give an offset of (105-32)/2 = 36.
    int x = bounds.left + (FCenter && !FStretch ? (bounds.Width() - w) / 2 : 0);
    int y = bounds.top + (FCenter && !FStretch ? (bounds.Height() - h) / 2 : 0);
    winsys::DrawIconEx(dc, x, y, FPicture.Graphic(), w, h);
}

} // namespace toolkit
