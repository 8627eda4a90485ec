/*
 * Builds the window classes of the standard controls and the helpers they share. ControlClass
 * wraps a painter and a handler into one window procedure. ControlBackground and NotifyParent are
 * the two ways a control talks to its parent. RegisterStandardClasses fills a class table with
 * every control class and a dialog class.
 */
#include "winsys/user/Controls.h"

#include "winsys/user/Menus.h"
#include "winsys/user/UpDown.h"

namespace winsys {

WNDCLASS ControlClass(const char* name, ControlPainter paint, ControlHandler handle, UINT style, int cursor) {
    WNDCLASS cls;
    cls.lpszClassName = name;
    cls.style = style;
    cls.hCursor = cursor;
    // The lambda keeps its own copies of the two function pointers, so each class built here
    // carries its own painter and handler.
    cls.lpfnWndProc = [paint, handle](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        switch (message) {
        case WM_ERASEBKGND:
            return 1; // painting covers the whole client area
        case WM_PAINT:
            PaintClient(window, [&](DC& dc) { paint(window, dc); });
            return 0;
        case WM_PRINTCLIENT:
            // The device context comes in wParam and is painted directly, without BeginPaint and
            // EndPaint.
            paint(window, *WParamToHdc(wParam));
            return 0;
        default:
            return handle(window, message, wParam, lParam);
        }
    };
    return cls;
}

RECT ClientRect(HWND window) {
    RECT r;
    GetClientRect(window, r);
    return r;
}

Brush ControlBackground(HWND control, DC& dc, UINT message, int defaultColour) {
    LRESULT answer = SendMessage(GetParent(control), message, reinterpret_cast<WPARAM>(&dc), LPARAM(control));
    // A zero answer means the parent chose no brush. Otherwise the answer is read as a pointer to
    // a Brush, which is copied out.
    return answer ? *reinterpret_cast<const Brush*>(answer) : GetSysColorBrush(defaultColour);
}

void NotifyParent(HWND control, UINT code) {
    HWND parent = GetParent(control);
    // A control without a parent sends nothing. The low word of wParam holds the control's ID and
    // the high word holds the event code.
    if (parent)
        SendMessage(parent, WM_COMMAND, MAKEWPARAM(unsigned(GetDlgCtrlID(control)), code), LPARAM(control));
}

void RegisterStandardClasses(ClassTable& classes) {
    for (const WNDCLASS& cls : {ButtonClass(), StaticClass(), EditClass(), ProgressClass(), UpDownClass(), PopupMenuClass()})
        classes.Register(cls);
    WNDCLASS dialog;
    dialog.lpszClassName = WC_DIALOG;
    dialog.lpfnWndProc = DefWindowProc;
    // Dialogs have no procedure of their own: DefWindowProc handles every message and erases with
    // the button face colour.
    dialog.hbrBackground = COLOR_BTNFACE;
    dialog.hCursor = IDC_ARROW;
    classes.Register(dialog);
}

} // namespace winsys
