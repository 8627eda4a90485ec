/*
 * Gives TPanel a window class of its own, registered on first use with the default window
 * procedure. The panel paints itself: the background in its colour, a one-pixel bevel, and the
 * caption centred on one line in its font.
 */
#include "toolkit/Panel.h"

#include "winsys/gdi/Shapes.h"
#include "winsys/gdi/Text.h"

namespace toolkit {

using namespace winsys;

TPanel::TPanel() {
    SetBounds(0, 0, 185, 41);
}

void TPanel::SetBevelOuter(TBevelCut value) {
    FBevelOuter = value;
    Invalidate();
}

void TPanel::CreateParams(TCreateParams& params) {
    TWinControl::CreateParams(params);
    // The class is registered only if the desktop lacks it. WS_CLIPCHILDREN keeps the background
    // fill off the child controls.
    if (!Desktop::Current().FindClass(TPanelClassName)) {
        WNDCLASS cls;
        cls.lpszClassName = TPanelClassName;
        cls.lpfnWndProc = DefWindowProc;
        RegisterClass(cls);
    }
    params.WinClassName = TPanelClassName;
    params.Style |= WS_CLIPCHILDREN;
}

void TPanel::PaintWindow(DC& dc) {
    RECT r;
    GetClientRect(Handle(), r);
    FillRect(dc, r, CreateSolidBrush(ColorToRGB(Color())));
    // Raised puts light on the top and left edges and dark on the bottom and right, and lowered
    // swaps them. bvNone and bvSpace draw no edge. On a 185 by 41 client area the bottom edge is
    // row 40.
    if (FBevelOuter == TBevelCut::bvRaised || FBevelOuter == TBevelCut::bvLowered) {
        bool raised = FBevelOuter == TBevelCut::bvRaised;
        COLORREF light = GetSysColor(raised ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW);
        COLORREF dark = GetSysColor(raised ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT);
        FillRect(dc, {r.left, r.top, r.right, r.top + 1}, CreateSolidBrush(light));
        FillRect(dc, {r.left, r.top, r.left + 1, r.bottom}, CreateSolidBrush(light));
        FillRect(dc, {r.left, r.bottom - 1, r.right, r.bottom}, CreateSolidBrush(dark));
        FillRect(dc, {r.right - 1, r.top, r.right, r.bottom}, CreateSolidBrush(dark));
    }
    dc.SelectObject(Font().Handle());
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(ColorToRGB(Font().Color()));
    DrawText(dc, Caption(), r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

} // namespace toolkit
