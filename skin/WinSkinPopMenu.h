#pragma once
// The skin of one menu window (class "#32768"): its border and background come from the skin's
// menu background, the items are printed over it by the menu itself.
#include "winsys/gdi/Bitmap.h"
#include "winsys/user/User.h"

namespace skin {

class TSkinData;
class TSkinManage;

class TWinSkinPopMenu {
public:
    // Width of the menu window's border that the skin paints.
    static constexpr int BorderWidth = 3;

    TWinSkinPopMenu(TSkinManage& manager, TSkinData& skin, winsys::HWND menu);
    ~TWinSkinPopMenu();
    TWinSkinPopMenu(const TWinSkinPopMenu&) = delete;
    TWinSkinPopMenu& operator=(const TWinSkinPopMenu&) = delete;

    winsys::HWND Handle() const { return FHandle; }
    void Detach();

private:
    winsys::LRESULT WindowProc(winsys::HWND window, winsys::UINT message, winsys::WPARAM wParam,
                               winsys::LPARAM lParam, const winsys::WNDPROC& next);
    bool HasBackground() const;
    // The menu background drawn at the window's size.
    winsys::Bitmap Background() const;
    void PaintBorder();
    void Print(winsys::DC& dc, winsys::LPARAM options, const winsys::WNDPROC& next);
    void PaintClient(const winsys::WNDPROC& next);

    TSkinManage& FManager;
    TSkinData& FSkin;
    winsys::HWND FHandle;
    bool FAttached = false;
};

} // namespace skin
