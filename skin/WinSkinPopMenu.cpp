/*
 * Subclasses one menu window so that its border is painted from the skin's menu background image
 * and the menu prints its items transparently over it. This happens only while the manager is
 * enabled and the skin has such an image. Background renders the image at the window's size.
 * PaintBorder, Print and PaintClient copy parts of that image before, or in place of, the menu's
 * own painting.
 */
#include "skin/WinSkinPopMenu.h"

#include "skin/SkinData.h"
#include "skin/SkinDraw.h"
#include "skin/SkinManage.h"
#include "skin/SkinMessages.h"
#include "winsys/gdi/Blit.h"

namespace skin {

using namespace winsys;

TWinSkinPopMenu::TWinSkinPopMenu(TSkinManage& manager, TSkinData& skin, HWND menu)
    : FManager(manager), FSkin(skin), FHandle(menu), FAttached(true) {
    // The lambda captures this, so the object must outlive the subclass, which Detach removes.
    SetWindowSubclass(FHandle, this, [this](HWND w, UINT m, WPARAM wp, LPARAM lp, const WNDPROC& next) {
        return WindowProc(w, m, wp, lp, next);
    });
}

TWinSkinPopMenu::~TWinSkinPopMenu() {
    Detach();
}

void TWinSkinPopMenu::Detach() {
    if (!FAttached)
        return;
    FAttached = false;
    if (Desktop::Running() && IsWindow(FHandle))
        RemoveWindowSubclass(FHandle, this);
}

bool TWinSkinPopMenu::HasBackground() const {
    const auto& background = FSkin.Model().MenuBackground;
    // A pending skin counts as having no background, so every message then goes to the menu
    // unchanged.
    return !FSkin.SkinPending() && background && !background->Image.Empty();
}

Bitmap TWinSkinPopMenu::Background() const {
    RECT r;
    GetWindowRect(FHandle, r);
    Bitmap bitmap(std::max(r.Width(), 0), std::max(r.Height(), 0));
    if (bitmap.Empty())
        return bitmap;
    const TDataSkinObject& background = *FSkin.Model().MenuBackground;
    DC dc(bitmap);
    DrawSkinImage(dc, bitmap.Bounds(), background.Image, false, background.Tile == 1, false, 1, 1,
                  background.Margins);
    return bitmap;
}

void TWinSkinPopMenu::PaintBorder() {
    Bitmap background = Background();
    const int w = background.Width(), h = background.Height();
    HDC dc = GetWindowDC(FHandle);
    DC source(background);
    // The edges are strips BorderWidth pixels wide, taken from the same bitmap; for a 200 by 100
    // window the bottom strip is rows 97 to 99.
    const int b = BorderWidth;
    BitBlt(*dc, 0, 0, w, b, source, 0, 0, SRCCOPY);
    BitBlt(*dc, 0, h - b, w, b, source, 0, h - b, SRCCOPY);
    BitBlt(*dc, 0, 0, b, h, source, 0, 0, SRCCOPY);
    BitBlt(*dc, w - b, 0, b, h, source, w - b, 0, SRCCOPY);
    ReleaseDC(FHandle, dc);
}

void TWinSkinPopMenu::Print(DC& dc, LPARAM options, const WNDPROC& next) {
    Bitmap background = Background();
    DC source(background);
    BitBlt(dc, 0, 0, background.Width(), background.Height(), source, 0, 0, SRCCOPY);
    // The clip keeps the menu's print inside the border, and PRF_ERASEBKGND is dropped so the
    // copied background stays.
    DCStateSaver saved(dc);
    dc.IntersectClipRect(BorderWidth, BorderWidth, background.Width() - BorderWidth,
                         background.Height() - BorderWidth);
    dc.SetBkMode(TRANSPARENT);
    next(FHandle, WM_PRINT, reinterpret_cast<WPARAM>(&dc), options & ~LPARAM(PRF_ERASEBKGND));
}

// On the screen the client area shows the same picture as a print of it.
void TWinSkinPopMenu::PaintClient(const WNDPROC& next) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(FHandle, ps);
    if (dc) {
        Bitmap background = Background();
        DC source(background);
        // Client coordinates begin inside the border, hence the BorderWidth offset into the
        // source.
        BitBlt(*dc, 0, 0, background.Width(), background.Height(), source, BorderWidth, BorderWidth, SRCCOPY);
        dc->SetBkMode(TRANSPARENT);
        next(FHandle, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    }
    EndPaint(FHandle, ps);
}

LRESULT TWinSkinPopMenu::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                    const WNDPROC& next) {
    // SKN_QUERY is answered with 1 before any other check, whatever the manager's state.
    if (message == SKN_QUERY)
        return 1;
    if (message == WM_DESTROY) {
        // Detach runs before the menu's own WM_DESTROY handling.
        Detach();
        return next(window, message, wParam, lParam);
    }
    if (!FManager.Enabled || !HasBackground())
        return next(window, message, wParam, lParam);
    switch (message) {
    case WM_NCPAINT:
        PaintBorder();
        return 0;
    case WM_PRINT:
        Print(*WParamToHdc(wParam), lParam, next);
        return 0;
    case WM_ERASEBKGND:
        // Erasing is left to WM_PAINT, which covers the whole client area with the skin picture.
        return 1;
    case WM_PAINT:
        PaintClient(next);
        return 0;
    default:
        return next(window, message, wParam, lParam);
    }
}

} // namespace skin
