// Buttons: push buttons (plain, default and owner-drawn), check boxes (two or three states) and
// radio buttons, pressed by the left button or by the space key and clicked when released over the
// button, which tells the parent BN_CLICKED through WM_COMMAND; the automatic kinds change their
// check state first. Group boxes only frame their group: the mouse passes through them.
#include "winsys/gdi/Shapes.h"
#include "winsys/gdi/Text.h"
#include "winsys/user/ButtonPainters.h"
#include "winsys/user/Controls.h"

#include <algorithm>
#include <vector>

namespace winsys {

namespace {

// Pressed is the sunken look. Tracking means a mouse press under capture, and SpaceDown a
// space-key press. Check is the check state, kept only for check and radio kinds.
struct ButtonState {
    bool Pressed = false;
    bool Tracking = false;
    bool SpaceDown = false;
    bool Focused = false;
    UINT Check = BST_UNCHECKED;
};

DWORD ButtonType(HWND window) {
    return DWORD(GetWindowLong(window, GWL_STYLE)) & BS_TYPEMASK;
}

enum class Kind { Push, Check, Radio, Group, OwnerDrawn };

// BS_PUSHBUTTON, BS_DEFPUSHBUTTON and any other type value count as Push.
Kind KindOf(HWND window) {
    switch (ButtonType(window)) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
        return Kind::Check;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return Kind::Radio;
    case BS_GROUPBOX:
        return Kind::Group;
    case BS_OWNERDRAW:
        return Kind::OwnerDrawn;
    default:
        return Kind::Push;
    }
}

bool Checkable(HWND window) {
    const Kind kind = KindOf(window);
    return kind == Kind::Check || kind == Kind::Radio;
}

void Redraw(HWND window) {
    InvalidateRect(window, nullptr, false);
}

void DrawEdges(DC& dc, RECT r, bool pressed) {
    // A pressed button gets a single shadow frame. A raised one gets highlight lines on top and
    // left, dark-shadow lines on right and bottom, and shadow lines one pixel inside those.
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
    // A default or focused button gets a black outer frame and the rest shrinks by a pixel. The
    // text is inset 3 px and shifts by 1,1 while pressed.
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
    // The parent paints through WM_DRAWITEM. hDC points at the DC passed in, which lives only for
    // this paint.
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
    switch (KindOf(window)) {
    case Kind::OwnerDrawn:
        PaintOwnerDrawn(window, dc, state);
        break;
    case Kind::Check:
    case Kind::Radio:
        PaintCheckButton(window, dc, {state.Check, state.Pressed, state.Focused, KindOf(window) == Kind::Radio});
        break;
    case Kind::Group:
        PaintGroupBox(window, dc);
        break;
    default:
        PaintPushButton(window, dc, state);
    }
}

void SetCheck(HWND window, UINT check) {
    ButtonState& state = ControlState<ButtonState>(window);
    const DWORD type = ButtonType(window);
    // The value is capped with std::min. Example: BST_INDETERMINATE sent to a two-state box
    // becomes BST_CHECKED. Redraws happen only on change.
    const UINT limit = type == BS_3STATE || type == BS_AUTO3STATE ? BST_INDETERMINATE : BST_CHECKED;
    check = std::min(check, limit);
    if (state.Check != check) {
        state.Check = check;
        Redraw(window);
    }
}

// The automatic radio buttons of the window's group (from the last sibling with WS_GROUP at or
// before it, up to the next one), in creation order.
std::vector<HWND> RadioGroup(HWND window) {
    // GetWindow lists siblings topmost first, so inserting each at the front leaves them in
    // creation order.
    std::vector<HWND> siblings;
    for (HWND s = GetWindow(window, GW_HWNDFIRST); s; s = GetWindow(s, GW_HWNDNEXT))
        siblings.insert(siblings.begin(), s); // the list runs topmost first, the reverse of creation
    auto at = std::find(siblings.begin(), siblings.end(), window);
    auto first = at;
    // The group starts at the nearest WS_GROUP sibling at or before the window, or at the first
    // sibling. It ends before the next WS_GROUP sibling after it. Example: A(group) B C D(group)
    // with window C gives A, B, C, of which only automatic radio buttons are kept.
    while (first != siblings.begin() && !(GetWindowLong(*first, GWL_STYLE) & WS_GROUP))
        --first;
    auto last = at + 1;
    while (last != siblings.end() && !(GetWindowLong(*last, GWL_STYLE) & WS_GROUP))
        ++last;
    std::vector<HWND> group;
    for (auto it = first; it != last; ++it)
        if (GetClassName(*it) == WC_BUTTON && ButtonType(*it) == BS_AUTORADIOBUTTON)
            group.push_back(*it);
    return group;
}

void Click(HWND window) {
    // Auto check boxes toggle, and indeterminate becomes checked. Auto 3-state boxes cycle 0, 1,
    // 2, 0. Auto radio buttons check themselves and uncheck the rest of their group. BN_CLICKED
    // then goes out for every kind.
    switch (ButtonType(window)) {
    case BS_AUTOCHECKBOX:
        SetCheck(window, ControlState<ButtonState>(window).Check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
        break;
    case BS_AUTO3STATE:
        SetCheck(window, (ControlState<ButtonState>(window).Check + 1) % 3);
        break;
    case BS_AUTORADIOBUTTON:
        for (HWND other : RadioGroup(window))
            SetCheck(other, other == window ? BST_CHECKED : BST_UNCHECKED);
        break;
    default:
        break;
    }
    NotifyParent(window, BN_CLICKED);
}

void SetPressed(HWND window, bool pressed) {
    ButtonState& state = ControlState<ButtonState>(window);
    if (state.Pressed != pressed) {
        state.Pressed = pressed;
        Redraw(window);
    }
}

// The default handling, then the button drawn anew to show what changed.
LRESULT HandledThenRedrawn(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = DefWindowProc(window, message, wParam, lParam);
    Redraw(window);
    return result;
}

// A group box lets the mouse through to its parent and takes no focus.
LRESULT GroupBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCHITTEST:
        return HTTRANSPARENT;
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    case WM_ENABLE:
    case WM_SETTEXT:
        return HandledThenRedrawn(window, message, wParam, lParam);
    default:
        return DefWindowProc(window, message, wParam, lParam);
    }
}

LRESULT ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (KindOf(window) == Kind::Group)
        return GroupBoxProc(window, message, wParam, lParam);
    switch (message) {
    case WM_GETDLGCODE: {
        DWORD type = ButtonType(window);
        if (KindOf(window) == Kind::Radio)
            return DLGC_BUTTON | DLGC_RADIOBUTTON;
        UINT code = DLGC_BUTTON;
        if (type == BS_DEFPUSHBUTTON)
            code |= DLGC_DEFPUSHBUTTON;
        else if (type == BS_PUSHBUTTON || type == BS_OWNERDRAW)
            code |= DLGC_UNDEFPUSHBUTTON;
        return code;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // A press focuses the button, captures the mouse and shows it pressed. A double click
        // counts as a press.
        SetFocus(window);
        SetCapture(window);
        ControlState<ButtonState>(window).Tracking = true;
        SetPressed(window, true);
        return 0;
    case WM_MOUSEMOVE:
        // While tracking, the pressed look follows whether the pointer is inside the client area.
        if (ControlState<ButtonState>(window).Tracking)
            SetPressed(window,
                       PtInRect(ClientRect(window), POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}));
        return 0;
    case WM_LBUTTONUP: {
        ButtonState& state = ControlState<ButtonState>(window);
        if (!state.Tracking)
            return 0;
        // Tracking is cleared first, so the WM_CAPTURECHANGED that releasing capture may bring
        // finds nothing to undo. A click happens only on release inside.
        state.Tracking = false;
        bool click = PtInRect(ClientRect(window), POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        ReleaseCapture();
        SetPressed(window, false);
        if (click)
            Click(window);
        return 0;
    }
    case WM_CAPTURECHANGED:
        // Capture lost to another window cancels the press without a click. IsWindow skips a
        // window already destroyed.
        if (IsWindow(window) && HWND(lParam) != window && ControlState<ButtonState>(window).Tracking) {
            ControlState<ButtonState>(window).Tracking = false;
            SetPressed(window, false);
        }
        return 0;
    case WM_KEYDOWN:
        // Repeated key-downs only set the same state again. A click needs a key-up that follows a
        // key-down seen here.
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
        // Losing focus during a space press cancels it without a click. Pressed is set directly
        // because the redraw follows.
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
    case BM_GETCHECK:
        // Non-checkable kinds always report BST_UNCHECKED.
        return Checkable(window) ? ControlState<ButtonState>(window).Check : BST_UNCHECKED;
    case BM_SETCHECK:
        if (Checkable(window))
            SetCheck(window, UINT(wParam));
        return 0;
    case BM_GETSTATE: {
        const ButtonState& state = ControlState<ButtonState>(window);
        // The pressed and focus bits combine with the check state, which checkable kinds add.
        return (state.Pressed ? BST_PUSHED : 0) | (state.Focused ? BST_FOCUS : 0) |
               (Checkable(window) ? state.Check : 0);
    }
    case BM_SETSTATE:
        SetPressed(window, wParam != 0);
        return 0;
    case BM_SETSTYLE: {
        DWORD style = DWORD(GetWindowLong(window, GWL_STYLE));
        // Only the type bits of the style are replaced, and nonzero lParam redraws.
        SetWindowLong(window, GWL_STYLE, LONG_PTR((style & ~BS_TYPEMASK) | (DWORD(wParam) & BS_TYPEMASK)));
        if (lParam)
            Redraw(window);
        return 0;
    }
    case WM_ENABLE:
        Redraw(window);
        return 0;
    case WM_SETTEXT:
        return HandledThenRedrawn(window, message, wParam, lParam);
    default:
        return DefWindowProc(window, message, wParam, lParam);
    }
}

} // namespace

WNDCLASS ButtonClass() {
    // CS_DBLCLKS lets double clicks arrive, and ButtonProc treats them as presses.
    return ControlClass(WC_BUTTON, Paint, ButtonProc, CS_DBLCLKS);
}

} // namespace winsys
