#pragma once
// A picture drawn on its parent, blended by its alpha; AutoSize takes the picture's size.
#include "toolkit/Control.h"
#include "toolkit/Picture.h"

namespace toolkit {

class TImage : public TGraphicControl {
public:
    TImage();

    TPicture& Picture() { return FPicture; }
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);
    bool Center() const { return FCenter; }
    void SetCenter(bool value);
    bool Stretch() const { return FStretch; }
    void SetStretch(bool value);

    void Paint(winsys::DC& dc, const winsys::RECT& bounds) override;

private:
    void PictureChanged();

    TPicture FPicture;
    bool FAutoSize = false;
    bool FCenter = false;
    bool FStretch = false;
};

} // namespace toolkit
