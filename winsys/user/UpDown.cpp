/*
 * Implements the up-down control's window procedure and painting on the shared control framework.
 * Each window's UpDownState is reached through ControlState. The procedure updates that state on
 * mouse and UDM_ messages, and Step moves the position and reports it. Paint reads the pressed
 * half and the enabled state to draw. A press captures the mouse, so the release or a capture loss
 * clears the pressed look.
 */
#include "winsys/user/UpDown.h"

#include "winsys/gdi/Shapes.h"
#include "winsys/user/Controls.h"

#include <algorithm>
#include <string>

namespace winsys {

namespace {

// The range ends may come in either order; Position always stays between them, inclusive.
struct UpDownState {
    int Low = 0;
    int High = 100;
    int Position = 0;
    HWND Buddy = nullptr;
    int PressedHalf = 0; // 1 up (left), 2 down (right)
};

bool Horizontal(HWND window) {
    return (GetWindowLong(window, GWL_STYLE) & UDS_HORZ) != 0;
}

// The half of the client area: 1 the up (or left) one, 2 the other.
RECT Half(HWND window, int half) {
    // Splits at the integer midpoint: a 17-pixel-tall vertical control has its up half at y 0..8
    // and the other at 8..17.
    RECT r = ClientRect(window);
    if (Horizontal(window))
        return half == 1 ? RECT{0, 0, r.right / 2, r.bottom} : RECT{r.right / 2, 0, r.right, r.bottom};
    return half == 1 ? RECT{0, 0, r.right, r.bottom / 2} : RECT{0, r.bottom / 2, r.right, r.bottom};
}

// For the up half the widest row lies one pixel past centre, away from the tip, so the arrow
// points up (left); the other half mirrors it.
void Arrow(DC& dc, const RECT& r, int half, bool horizontal, COLORREF colour) {
    const Brush brush = CreateSolidBrush(colour);
    const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    for (int i = 0; i < 3; ++i) {
        // Rows (columns) of 1, 3 and 5 pixels, the point towards the step's direction.
        const int along = half == 1 ? i - 1 : 1 - i;
        if (horizontal)
            FillRect(dc, {cx + along, cy - i, cx + along + 1, cy + i + 1}, brush);
        else
            FillRect(dc, {cx - i, cy + along, cx + i + 1, cy + along + 1}, brush);
    }
}

void Paint(HWND window, DC& dc) {
    const UpDownState& state = ControlState<UpDownState>(window);
    const bool enabled = IsWindowEnabled(window);
    for (int half = 1; half <= 2; ++half) {
        const RECT r = Half(window, half);
        FillRect(dc, r, GetSysColorBrush(COLOR_BTNFACE));
        // The half held down gets the darker frame, and the arrows turn grey while the window is
        // disabled.
        FrameRect(dc, r, GetSysColorBrush(state.PressedHalf == half ? COLOR_3DDKSHADOW : COLOR_BTNSHADOW));
        Arrow(dc, r, half, Horizontal(window), GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    }
}

void Step(HWND window, int half) {
    UpDownState& state = ControlState<UpDownState>(window);
    const int low = std::min(state.Low, state.High), high = std::max(state.Low, state.High);
    // The up half goes towards the high end of the range, whichever way round it was given.
    const int direction = (half == 1) == (state.High >= state.Low) ? 1 : -1;
    // At an end the clamp leaves the position unchanged, but the buddy and parent are still told.
    state.Position = std::clamp(state.Position + direction, low, high);
    if (state.Buddy && (GetWindowLong(window, GWL_STYLE) & UDS_SETBUDDYINT))
        SetWindowText(state.Buddy, std::to_string(state.Position));
    // The parent gets SB_THUMBPOSITION in the low word and the position in the high word, with the
    // control itself as lParam.
    if (HWND parent = GetParent(window))
        SendMessage(parent, Horizontal(window) ? WM_HSCROLL : WM_VSCROLL,
                    MAKEWPARAM(SB_THUMBPOSITION, unsigned(state.Position)), LPARAM(window));
}

LRESULT UpDownProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    UpDownState& state = ControlState<UpDownState>(window);
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        // Any point outside the up half counts as the other half. Each press, including a double
        // click, steps once.
        state.PressedHalf = PtInRect(Half(window, 1), p) ? 1 : 2;
        SetCapture(window);
        InvalidateRect(window, nullptr, false);
        Step(window, state.PressedHalf);
        return 0;
    }
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
        if (state.PressedHalf) {
            state.PressedHalf = 0;
            // Capture is released only on button-up; on WM_CAPTURECHANGED it has already moved
            // elsewhere.
            if (message == WM_LBUTTONUP)
                ReleaseCapture();
            InvalidateRect(window, nullptr, false);
        }
        return 0;
    // Answers the previous buddy. The buddy only receives text when UDS_SETBUDDYINT is set.
    case UDM_SETBUDDY: {
        HWND previous = state.Buddy;
        state.Buddy = reinterpret_cast<HWND>(wParam);
        return LRESULT(previous);
    }
    case UDM_GETBUDDY:
        return LRESULT(state.Buddy);
    case UDM_SETRANGE32:
        state.Low = int(wParam);
        state.High = int(lParam);
        // A new range pulls the current position inside it.
        state.Position = std::clamp(state.Position, std::min(state.Low, state.High), std::max(state.Low, state.High));
        return 0;
    case UDM_GETRANGE32:
        // Null pointers are skipped, so a caller may ask for only one end.
        if (wParam)
            *reinterpret_cast<int*>(wParam) = state.Low;
        if (lParam)
            *reinterpret_cast<int*>(lParam) = state.High;
        return 0;
    case UDM_SETPOS32: {
        const int previous = state.Position;
        // The new value is clamped into the range, while the answer is the position held before.
        state.Position = std::clamp(int(lParam), std::min(state.Low, state.High), std::max(state.Low, state.High));
        return previous;
    }
    case UDM_GETPOS32:
        return state.Position;
    case WM_ENABLE:
        InvalidateRect(window, nullptr, false);
        return 0;
    default:
        return DefWindowProc(window, message, wParam, lParam);
    }
}

} // namespace

// The class is checked first, so ControlState is only asked for an up-down window's state.
int UpDownPressedHalf(HWND window) {
    if (!IsWindow(window) || GetClassName(window) != UPDOWN_CLASS)
        return 0;
    return ControlState<UpDownState>(window).PressedHalf;
}

WNDCLASS UpDownClass() {
    return ControlClass(UPDOWN_CLASS, Paint, UpDownProc);
}

} // namespace winsys
