// Push buttons (plain, default and owner-drawn): pressed by the left button or by the space key,
// clicked when released over the button, which tells the parent BN_CLICKED through WM_COMMAND.
#include "winsys/gdi/Shapes.h"
#include "winsys/gdi/Text.h"
#include "winsys/user/Controls.h"

namespace winsys {

namespace {

struct ButtonState {
    bool Pressed = false;
    bool Tracking = false;
    bool SpaceDown = false;
    bool Focused = false;
};

DWORD ButtonType(HWND window) {
    return DWORD(GetWindowLong(window, GWL_STYLE)) & BS_TYPEMASK;
}

void Redraw(HWND window) {
    InvalidateRect(window, nullptr, false);
}

void DrawEdges(DC& dc, RECT r, bool pressed) {
    if (pressed) {
        FrameRect(dc, r, GetSysColorBrush(COLOR_BTNSHADOW));
        return;
    }
    auto line = [&](int colour, int x1, int y1, int x2, int y2) {
        Pen previous = dc.SelectObject(CreatePen(PS_SOLID, 1, GetSysColor(colour)));
        dc.MoveToEx(x1, y1);
        LineTo(dc, x2, y2);
        dc.SelectObject(previous);
    };
    line(COLOR_BTNHIGHLIGHT, r.left, r.bottom - 1, r.left, r.top);
    line(COLOR_BTNHIGHLIGHT, r.left, r.top, r.right - 1, r.top);
    line(COLOR_3DDKSHADOW, r.right - 1, r.top, r.right - 1, r.bottom - 1);
    line(COLOR_3DDKSHADOW, r.right - 1, r.bottom - 1, r.left - 1, r.bottom - 1);
    line(COLOR_BTNSHADOW, r.right - 2, r.top + 1, r.right - 2, r.bottom - 2);
    line(COLOR_BTNSHADOW, r.right - 2, r.bottom - 2, r.left, r.bottom - 2);
}

void PaintPushButton(HWND window, DC& dc, const ButtonState& state) {
    RECT r = ClientRect(window);
    FillRect(dc, r, ControlBackground(window, dc, WM_CTLCOLORBTN, COLOR_BTNFACE));
    bool enabled = IsWindowEnabled(window);
    if (ButtonType(window) == BS_DEFPUSHBUTTON || state.Focused) {
        FrameRect(dc, r, CreateSolidBrush(RGB(0, 0, 0)));
        r = InflateRect(r, -1, -1);
    }
    DrawEdges(dc, r, state.Pressed);
    RECT text = InflateRect(r, -3, -3);
    if (state.Pressed)
        text = OffsetRect(text, 1, 1);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    DrawText(dc, GetWindowText(window), text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (state.Focused)
        FrameRect(dc, InflateRect(r, -3, -3), GetSysColorBrush(COLOR_BTNSHADOW));
}

void PaintOwnerDrawn(HWND window, DC& dc, const ButtonState& state) {
    DRAWITEMSTRUCT item;
    item.CtlType = ODT_BUTTON;
    item.CtlID = UINT(GetDlgCtrlID(window));
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = (state.Pressed ? ODS_SELECTED : 0) | (state.Focused ? ODS_FOCUS : 0) |
                     (IsWindowEnabled(window) ? 0 : ODS_DISABLED);
    item.hwndItem = window;
    item.hDC = &dc;
    item.rcItem = ClientRect(window);
    SendMessage(GetParent(window), WM_DRAWITEM, item.CtlID, PtrToLParam(&item));
}

void Paint(HWND window, DC& dc) {
    const ButtonState& state = ControlState<ButtonState>(window);
    if (ButtonType(window) == BS_OWNERDRAW)
        PaintOwnerDrawn(window, dc, state);
    else
        PaintPushButton(window, dc, state);
}

void Click(HWND window) {
    NotifyParent(window, BN_CLICKED);
}

void SetPressed(HWND window, bool pressed) {
    ButtonState& state = ControlState<ButtonState>(window);
    if (state.Pressed != pressed) {
        state.Pressed = pressed;
        Redraw(window);
    }
}

LRESULT ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_GETDLGCODE: {
        DWORD type = ButtonType(window);
        UINT code = DLGC_BUTTON;
        if (type == BS_DEFPUSHBUTTON)
            code |= DLGC_DEFPUSHBUTTON;
        else if (type == BS_PUSHBUTTON || type == BS_OWNERDRAW)
            code |= DLGC_UNDEFPUSHBUTTON;
        return code;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        SetFocus(window);
        SetCapture(window);
        ControlState<ButtonState>(window).Tracking = true;
        SetPressed(window, true);
        return 0;
    case WM_MOUSEMOVE:
        if (ControlState<ButtonState>(window).Tracking)
            SetPressed(window,
                       PtInRect(ClientRect(window), POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}));
        return 0;
    case WM_LBUTTONUP: {
        ButtonState& state = ControlState<ButtonState>(window);
        if (!state.Tracking)
            return 0;
        state.Tracking = false;
        bool click = PtInRect(ClientRect(window), POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        ReleaseCapture();
        SetPressed(window, false);
        if (click)
            Click(window);
        return 0;
    }
    case WM_CAPTURECHANGED:
        if (IsWindow(window) && HWND(lParam) != window && ControlState<ButtonState>(window).Tracking) {
            ControlState<ButtonState>(window).Tracking = false;
            SetPressed(window, false);
        }
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_SPACE) {
            ControlState<ButtonState>(window).SpaceDown = true;
            SetPressed(window, true);
        }
        return 0;
    case WM_KEYUP:
        if (wParam == VK_SPACE && ControlState<ButtonState>(window).SpaceDown) {
            ControlState<ButtonState>(window).SpaceDown = false;
            SetPressed(window, false);
            Click(window);
        }
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
        ButtonState& state = ControlState<ButtonState>(window);
        state.Focused = message == WM_SETFOCUS;
        if (!state.Focused && state.SpaceDown) {
            state.SpaceDown = false;
            state.Pressed = false;
        }
        Redraw(window);
        return 0;
    }
    case BM_CLICK:
        Click(window);
        return 0;
    case BM_GETSTATE: {
        const ButtonState& state = ControlState<ButtonState>(window);
        return (state.Pressed ? BST_PUSHED : 0) | (state.Focused ? BST_FOCUS : 0);
    }
    case BM_SETSTATE:
        SetPressed(window, wParam != 0);
        return 0;
    case BM_SETSTYLE: {
        DWORD style = DWORD(GetWindowLong(window, GWL_STYLE));
        SetWindowLong(window, GWL_STYLE, LONG_PTR((style & ~BS_TYPEMASK) | (DWORD(wParam) & BS_TYPEMASK)));
        if (lParam)
            Redraw(window);
        return 0;
    }
    case WM_ENABLE:
        Redraw(window);
        return 0;
    case WM_SETTEXT: {
        LRESULT result = DefWindowProc(window, message, wParam, lParam);
        Redraw(window);
        return result;
    }
    default:
        return DefWindowProc(window, message, wParam, lParam);
    }
}

} // namespace

WNDCLASS ButtonClass() {
    return ControlClass(WC_BUTTON, Paint, ButtonProc, CS_DBLCLKS);
}

} // namespace winsys
