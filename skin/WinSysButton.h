#pragma once
// The objects of a skinned frame that answer the mouse: a rectangle in frame coordinates, shown or
// not, normal, pressed or hot. A title button draws a skin button's frames, or the window's icon.
#include "skin/DataSkinObject.h"
#include "winsys/gdi/DC.h"
#include "winsys/gdi/Icon.h"

namespace skin {

class TNCObject {
public:
    static constexpr int Normal = 1, Pressed = 2, Hot = 3;

    virtual ~TNCObject() = default;
    virtual void Press() { FState = Pressed; }
    virtual void Release() { FState = Normal; }
    virtual void Enter() { FState = Hot; }
    virtual void Leave() { FState = Normal; }
    virtual void Draw(winsys::DC& dc, bool active) = 0;

    winsys::RECT Rect;
    bool Visible = false;
    int State() const { return FState; }

protected:
    int FState = Normal;
};

class TWinSysButton : public TNCObject {
public:
    // The icon stands in for an empty image of a window-menu button; it must outlive the button.
    TWinSysButton(const TDataSkinSysButton& data, const winsys::Icon* icon) : FData(data), FIcon(icon) {}

    const TDataSkinSysButton& Data() const { return FData; }
    bool IsIcon() const { return FData.Action == 3 || FData.Action == 11; }
    winsys::SIZE Size() const;
    void Draw(winsys::DC& dc, bool active) override;

private:
    const TDataSkinSysButton& FData;
    const winsys::Icon* FIcon;
};

} // namespace skin
