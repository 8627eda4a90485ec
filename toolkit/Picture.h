#pragma once
// A picture held by a control (an image's picture, a button's glyph): the bytes it was given,
// stored as they are, and the icon they decode to (32-bit pixels with alpha).
#include "base/Object.h"
#include "toolkit/TypeInfo.h"
#include "winsys/gdi/Icon.h"

#include <functional>

namespace toolkit {

class TPicture : public base::TObject {
public:
    // A bitmap file of 32 bits per pixel with alpha; empty bytes clear the picture.
    const TBytes& Data() const { return FData; }
    void SetData(const TBytes& data);
    void Assign(const winsys::Icon& icon);

    const winsys::Icon& Graphic() const { return FIcon; }
    int Width() const { return FIcon.Width(); }
    int Height() const { return FIcon.Height(); }
    bool Empty() const { return FIcon.Empty(); }

    std::function<void()> OnChange;

private:
    TBytes FData;
    winsys::Icon FIcon;
};

} // namespace toolkit
