// Keyboard navigation between the controls of a top-level window: Tab moves the focus, Enter
// presses the focused or the default push button, Escape asks the window to cancel.
#include "winsys/user/User.h"

#include <algorithm>

namespace winsys {

namespace {

Desktop& D() {
    return Desktop::Current();
}

// A push button is a control whose dialog code has either push-button bit and which is enabled.
bool IsPushButton(HWND window, UINT code) {
    return (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0 && IsWindowEnabled(window);
}

// Works depth first with the topmost child first. A hidden or disabled child is skipped together
// with its whole subtree, and a parent that is a tab stop comes before its own children.
void CollectTabStops(HWND parent, std::vector<HWND>& stops) {
    Window& w = D().Get(parent);
    // Children are kept topmost first, which is the reverse of their creation order.
    for (auto it = w.Children.rbegin(); it != w.Children.rend(); ++it) {
        Window& c = D().Get(*it);
        if ((c.Style & (WS_VISIBLE | WS_DISABLED)) != WS_VISIBLE)
            continue;
        if (c.Style & WS_TABSTOP)
            stops.push_back(*it);
        CollectTabStops(*it, stops);
    }
}

// Children are searched in stored order, and each child's subtree is searched before its next
// sibling; the first control whose code has DLGC_DEFPUSHBUTTON wins.
HWND FindDefaultButton(HWND parent) {
    for (HWND child : D().Get(parent).Children) {
        if (SendMessage(child, WM_GETDLGCODE) & DLGC_DEFPUSHBUTTON)
            return child;
        if (HWND deeper = FindDefaultButton(child))
            return deeper;
    }
    return nullptr;
}

void MoveFocus(HWND dialog, bool backwards) {
    std::vector<HWND> stops;
    CollectTabStops(dialog, stops);
    if (stops.empty())
        return;
    // With 3 stops, going back from stop 0 gives (0 + 3 - 1) % 3 = 2, and going forward from stop
    // 2 gives 0. When the focus is not a stop, the first stop is chosen, or the last one when
    // going backwards.
    auto current = std::find(stops.begin(), stops.end(), GetFocus());
    size_t index = 0;
    if (current != stops.end()) {
        size_t at = size_t(current - stops.begin());
        index = backwards ? (at + stops.size() - 1) % stops.size() : (at + 1) % stops.size();
    } else if (backwards) {
        index = stops.size() - 1;
    }
    SetFocus(stops[index]);
}

} // namespace

bool IsDialogMessage(HWND dialog, const MSG& msg) {
    if (!IsWindow(dialog) || !IsWindow(msg.hwnd) || (msg.hwnd != dialog && !IsChild(dialog, msg.hwnd)))
        return false;
    UINT key = UINT(msg.wParam);
    bool keyDown = msg.message == WM_KEYDOWN;
    // Only key-down and character messages are handled. The Tab, Enter and Escape characters share
    // their codes with the keys, so their WM_CHAR messages are consumed too, without acting, and
    // are never typed.
    if (!keyDown && msg.message != WM_CHAR)
        return false;
    UINT code = UINT(SendMessage(msg.hwnd, WM_GETDLGCODE, msg.wParam, PtrToLParam(&msg)));
    // A control whose dialog code asks for all keys keeps every key.
    if (code & DLGC_WANTALLKEYS)
        return false;
    switch (key) {
    case VK_TAB:
        if (code & DLGC_WANTTAB)
            return false;
        if (keyDown)
            MoveFocus(dialog, false);
        return true;
    case VK_RETURN: {
        if (!keyDown)
            return true;
        // A focused push button presses itself; otherwise the default button is pressed. With
        // neither enabled, the dialog gets an IDOK command.
        HWND button = IsPushButton(msg.hwnd, code) ? msg.hwnd : FindDefaultButton(dialog);
        if (button && IsWindowEnabled(button))
            SendMessage(button, BM_CLICK);
        else
            SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        return true;
    }
    case VK_ESCAPE:
        if (keyDown)
            SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        return true;
    default:
        return false;
    }
}

} // namespace winsys
