// Static text: left, centred or right aligned, wrapped at word boundaries unless told otherwise.
// Clicks go through it to the parent.
#include "winsys/gdi/Shapes.h"
#include "winsys/gdi/Text.h"
#include "winsys/user/Controls.h"

namespace winsys {

namespace {

// Builds DrawText flags from the style. SS_CENTER gives DT_EXPANDTABS | DT_CENTER | DT_WORDBREAK,
// and SS_LEFTNOWORDWRAP gives no wrapping. Any other type, SS_LEFT among them, wraps left aligned.
unsigned TextFlags(DWORD style) {
    unsigned flags = DT_EXPANDTABS;
    switch (style & SS_TYPEMASK) {
    case SS_CENTER:
        flags |= DT_CENTER | DT_WORDBREAK;
        break;
    case SS_RIGHT:
        flags |= DT_RIGHT | DT_WORDBREAK;
        break;
    case SS_LEFTNOWORDWRAP:
        break;
    default:
        flags |= DT_WORDBREAK;
        break;
    }
    if (style & SS_NOPREFIX)
        flags |= DT_NOPREFIX;
    // SS_CENTERIMAGE overrides wrapping: the text becomes one vertically centred line.
    if (style & SS_CENTERIMAGE)
        flags = (flags & ~DT_WORDBREAK) | DT_VCENTER | DT_SINGLELINE;
    return flags;
}

void Paint(HWND window, DC& dc) {
    RECT r = ClientRect(window);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    // The background is asked for before the text colour is greyed, so a text colour set by the
    // WM_CTLCOLORSTATIC handler stays unless the window is disabled.
    FillRect(dc, r, ControlBackground(window, dc, WM_CTLCOLORSTATIC, COLOR_BTNFACE));
    if (!IsWindowEnabled(window))
        dc.SetTextColor(GetSysColor(COLOR_GRAYTEXT));
    DrawText(dc, GetWindowText(window), r, TextFlags(DWORD(GetWindowLong(window, GWL_STYLE))));
}

LRESULT StaticProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCHITTEST:
        return HTTRANSPARENT;
    case WM_SETTEXT: {
        LRESULT result = DefWindowProc(window, message, wParam, lParam);
        // Changing the text or the enabled state repaints with erase.
        InvalidateRect(window, nullptr, true);
        return result;
    }
    case WM_ENABLE:
        InvalidateRect(window, nullptr, true);
        return 0;
    default:
        return DefWindowProc(window, message, wParam, lParam);
    }
}

} // namespace

WNDCLASS StaticClass() {
    return ControlClass(WC_STATIC, Paint, StaticProc);
}

} // namespace winsys
