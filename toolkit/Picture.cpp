/*
 * SetData decodes the bytes, keeps them and calls OnChange; Assign encodes an icon to bytes and
 * goes through SetData.
 */
#include "toolkit/Picture.h"

namespace toolkit {

void TPicture::SetData(const TBytes& data) {
    FIcon = data.empty() ? winsys::Icon() : winsys::LoadIconBitmap(data);
    FData = data;
    if (OnChange)
        OnChange();
}

void TPicture::Assign(const winsys::Icon& icon) {
    SetData(winsys::SaveIconBitmap(icon));
}

} // namespace toolkit
