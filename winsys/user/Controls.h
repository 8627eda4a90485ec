#pragma once
// The standard control classes and the little they share.
#include "winsys/user/User.h"

namespace winsys {

inline constexpr const char* WC_BUTTON = "Button";
inline constexpr const char* WC_STATIC = "Static";
inline constexpr const char* WC_EDIT = "Edit";
inline constexpr const char* PROGRESS_CLASS = "msctls_progress32";
inline constexpr const char* WC_DIALOG = "#32770";
inline constexpr const char* WC_MENU = "#32768";

WNDCLASS ButtonClass();
WNDCLASS StaticClass();
WNDCLASS EditClass();
WNDCLASS ProgressClass();
// Registers the classes above, the menu window's and the dialog's.
void RegisterStandardClasses(ClassTable& classes);

// The state a class keeps for one of its windows, made on first use.
template <class T> T& ControlState(HWND window) {
    Window& w = Desktop::Current().Get(window);
    if (!w.ClassData.has_value())
        w.ClassData = T{};
    return std::any_cast<T&>(w.ClassData);
}

// Paints the window's client area through BeginPaint/EndPaint with the given painter.
template <class Painter> void PaintClient(HWND window, Painter&& paint) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, ps);
    if (dc)
        paint(*dc);
    EndPaint(window, ps);
}

using ControlPainter = void (*)(HWND, DC&);
using ControlHandler = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

// The class of a control that paints its whole client area itself: the painting messages
// (WM_ERASEBKGND, WM_PAINT, WM_PRINTCLIENT) go to paint, every other message to handle.
WNDCLASS ControlClass(const char* name, ControlPainter paint, ControlHandler handle, UINT style = 0,
                      int cursor = 0);

RECT ClientRect(HWND window);
// Lets the parent choose a control's colours: it gets the message (WM_CTLCOLORSTATIC...) with the
// device context, may set its text colour, and may answer a pointer to a Brush that outlives the
// call; without an answer the control's own background colour is used.
Brush ControlBackground(HWND control, DC& dc, UINT message, int defaultColour);
// Tells the parent about a control event through WM_COMMAND.
void NotifyParent(HWND control, UINT code);

} // namespace winsys
