/*
 * Display events arrive through Input into a raw queue and are turned into messages only when Take
 * asks for one, so capture, focus and destroyed windows left by earlier messages decide how later
 * events route. Convert sorts events by kind; keys go through ConvertKey, and mouse events through
 * ConvertMouse, which uses HitTarget, ActivateOnPress and ClickMessage in that order. Cursor
 * position, held buttons, the Alt state and the last click are kept here for the hover tracker and
 * message loop.
 */
#include "winsys/user/InputRouter.h"

#include "winsys/user/Desktop.h"
#include "winsys/user/User.h"

#include <algorithm>

namespace winsys {

namespace {

constexpr int DoubleClickDistance = 4;

} // namespace

void InputRouter::Input(const InputEvent& event) {
    FRawInput.push_back(event);
}

bool InputRouter::Take(const MessageFilter& filter, bool remove, MSG& out) {
    // One event at a time, so that each is routed by the state its predecessors left.
    while (FInput.empty() && !FRawInput.empty()) {
        InputEvent event = FRawInput.front();
        FRawInput.pop_front();
        MSG converted;
        if (Convert(event, converted))
            FInput.push_back(converted);
    }
    auto input = std::find_if(FInput.begin(), FInput.end(), [&](const MSG& m) { return filter.Matches(m); });
    if (input == FInput.end())
        return false;
    out = *input;
    if (remove)
        FInput.erase(input);
    return true;
}

void InputRouter::Forget(HWND handle) {
    // Raw events are left alone; they are routed afresh when converted.
    std::erase_if(FInput, [&](const MSG& m) { return m.hwnd == handle; });
}

void InputRouter::SetCursor(int cursorId) {
    // The display is called only when the shape changes.
    if (cursorId == FCursorId)
        return;
    FCursorId = cursorId;
    FDesktop.Display().SetCursor(cursorId);
}

bool InputRouter::Convert(const InputEvent& event, MSG& out) {
    switch (event.Type) {
    case InputEvent::Kind::Close:
        if (FDesktop.Find(event.Window))
            FDesktop.Loop().Post(event.Window, WM_SYSCOMMAND, SC_CLOSE, 0);
        return false;
    case InputEvent::Kind::Restored:
    case InputEvent::Kind::Minimized: {
        // Only a change the window system has not made itself is passed on.
        Window* w = FDesktop.Find(event.Window);
        bool restore = event.Type == InputEvent::Kind::Restored;
        // Example: a Restored report for a window with WS_MINIMIZE passes; the same report for a
        // window not minimized is dropped, as is any report for a dead window.
        if (!w || ((w->Style & WS_MINIMIZE) != 0) != restore)
            return false;
        out = MSG{};
        out.hwnd = event.Window;
        out.message = WM_SYSCOMMAND;
        out.wParam = restore ? SC_RESTORE : SC_MINIMIZE;
        out.time = FDesktop.Now();
        out.pt = FCursor;
        return true;
    }
    case InputEvent::Kind::PointerLeft:
        // With capture held, or a window still under the point, the event routes like a move;
        // otherwise the cursor is noted and hover tracking sees the pointer leave.
        if (FDesktop.Focus().Capture() || FDesktop.Tree().WindowFromPoint(event.Screen))
            return ConvertMouse(InputEvent{InputEvent::Kind::MouseMove, event.Screen}, out);
        FCursor = event.Screen;
        FDesktop.Hover().PointerAt(nullptr, false);
        return false;
    case InputEvent::Kind::Moved:
        if (FDesktop.Find(event.Window))
            FDesktop.Placement().SetPos(event.Window, nullptr, event.Screen.x, event.Screen.y, 0, 0,
                                        SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return false;
    case InputEvent::Kind::KeyDown:
    case InputEvent::Kind::KeyUp:
    case InputEvent::Kind::Char:
        return ConvertKey(event, out);
    default:
        return ConvertMouse(event, out);
    }
}

bool InputRouter::ConvertKey(const InputEvent& event, MSG& out) {
    // Keys go to the focus window, else the active window; with neither, or a dead one, the key is
    // dropped.
    HWND target = FDesktop.Focus().Focus() ? FDesktop.Focus().Focus() : FDesktop.Focus().Active();
    if (!target || !FDesktop.Find(target))
        return false;
    out = MSG{};
    out.hwnd = target;
    out.time = FDesktop.Now();
    out.pt = FCursor;
    if (event.Key == VK_MENU)
        FAltDown = event.Type == InputEvent::Kind::KeyDown;
    // With Alt held (and for Alt itself) keys are system keys, which the window menu and Alt+F4 use.
    bool system = FAltDown || (event.Type == InputEvent::Kind::KeyUp && event.Key == VK_MENU);
    // Example: Alt down, F4 down, Alt up give WM_SYSKEYDOWN, WM_SYSKEYDOWN, WM_SYSKEYUP; the Alt
    // release counts as a system key only through the second test, as FAltDown is already false.
    switch (event.Type) {
    case InputEvent::Kind::KeyDown:
        out.message = system ? WM_SYSKEYDOWN : WM_KEYDOWN;
        out.wParam = event.Key;
        out.lParam = 1;
        break;
    case InputEvent::Kind::KeyUp:
        out.message = system ? WM_SYSKEYUP : WM_KEYUP;
        out.wParam = event.Key;
        out.lParam = LPARAM(0xC0000001u);
        break;
    default:
        out.message = system ? WM_SYSCHAR : WM_CHAR;
        // Only one byte of the character is passed, as unsigned so high characters are not
        // sign-extended.
        out.wParam = static_cast<unsigned char>(event.Ch);
        out.lParam = 1;
        break;
    }
    // The Alt flag follows FAltDown, so the Alt release itself does not carry it.
    if (FAltDown)
        out.lParam |= KD_ALTDOWN;
    return true;
}

bool InputRouter::HitTarget(POINT screen, HWND& target, int& hit) {
    target = FDesktop.Tree().WindowFromPoint(screen);
    hit = HTERROR;
    if (!target)
        return true;
    // A window that answers HTTRANSPARENT lets the point through to its parent.
    while (!(FDesktop.Get(FDesktop.Tree().Root(target)).Style & WS_DISABLED)) {
        hit = int(FDesktop.Sender().Send(target, WM_NCHITTEST, 0, PointToLParam(screen)));
        // The hit-test message can destroy the window; then the event is dropped.
        if (!FDesktop.Find(target))
            return false;
        // A parentless window answering HTTRANSPARENT keeps that answer, which ConvertMouse also
        // drops.
        if (hit != HTTRANSPARENT || !FDesktop.Get(target).Parent)
            break;
        target = FDesktop.Get(target).Parent;
    }
    return true;
}

bool InputRouter::ActivateOnPress(HWND target, int hit, const InputEvent& event) {
    HWND root = FDesktop.Tree().Root(target);
    if (root != FDesktop.Focus().Active() && !FDesktop.Get(root).Class->NeverActive) {
        // The down message is the move message plus 1, the right button's 3 further: a right press
        // in the client area gives WM_MOUSEMOVE + 4.
        UINT pressMessage =
            (hit == HTCLIENT ? WM_MOUSEMOVE : WM_NCMOUSEMOVE) + 1 + (event.Button == 2 ? 3u : 0u);
        LRESULT answer = FDesktop.Sender().Send(target, WM_MOUSEACTIVATE, WPARAM(root),
                                                MAKELPARAM(unsigned(hit), pressMessage));
        if (!FDesktop.Find(target))
            return false;
        // Any answer but the two no-activate ones activates the root; the two eat answers then
        // drop the press.
        if (answer != MA_NOACTIVATE && answer != MA_NOACTIVATEANDEAT)
            FDesktop.Focus().Activate(root, true);
        if (answer == MA_ACTIVATEANDEAT || answer == MA_NOACTIVATEANDEAT)
            return false;
    }
    return FDesktop.Find(target) != nullptr;
}

UINT InputRouter::ClickMessage(HWND target, UINT message, bool client, POINT screen, DWORD now) {
    // Non-client presses can always become double clicks; client presses only for classes with
    // CS_DBLCLKS.
    bool wantsDouble = !client || (FDesktop.Get(target).Class->style & CS_DBLCLKS);
    bool isDouble = wantsDouble && FLastClick.Window == target && FLastClick.Message == message &&
                    now - FLastClick.Time <= GetDoubleClickTime() &&
                    std::abs(FLastClick.Point.x - screen.x) <= DoubleClickDistance &&
                    std::abs(FLastClick.Point.y - screen.y) <= DoubleClickDistance;
    // Example: a left press at (100,100) at 1000 ms, then one at (103,98) at 1300 ms with a 500 ms
    // double-click time, turns the second into message + 2, the double-click message.
    if (isDouble) {
        // Clearing the last click makes a third quick press a single click again.
        FLastClick = {};
        return message + 2;
    }
    FLastClick = {target, message, now, screen};
    return message;
}

bool InputRouter::ConvertMouse(const InputEvent& event, MSG& out) {
    FCursor = event.Screen;
    bool down = event.Type == InputEvent::Kind::MouseDown;
    bool up = event.Type == InputEvent::Kind::MouseUp;
    UINT buttonFlag = event.Button == 2 ? MK_RBUTTON : MK_LBUTTON;
    if (down)
        FButtons |= buttonFlag;
    if (up)
        FButtons &= ~buttonFlag;
    if (FDesktop.Frames().Continue(event))
        return false;

    // A captured mouse goes to the capturing window as client input, without hit testing.
    HWND target = FDesktop.Focus().Capture();
    int hit = HTCLIENT;
    if (!target && !HitTarget(event.Screen, target, hit))
        return false;
    if (!target || hit == HTERROR || hit == HTNOWHERE || hit == HTTRANSPARENT) {
        FDesktop.Hover().PointerAt(nullptr, false);
        return false;
    }
    bool client = hit == HTCLIENT;
    // Only an uncaptured press can activate a window; it may be eaten or lose its window.
    if (down && !FDesktop.Focus().Capture() && !ActivateOnPress(target, hit, event))
        return false;
    if (!down && !up) {
        // Moves ask the window for its cursor first; the handler may destroy it.
        FDesktop.Sender().Send(target, WM_SETCURSOR, WPARAM(target), MAKELPARAM(unsigned(hit), WM_MOUSEMOVE));
        if (!FDesktop.Find(target))
            return false;
    }
    FDesktop.Hover().PointerAt(target, !client);

    UINT base = client ? WM_MOUSEMOVE : WM_NCMOUSEMOVE;
    UINT message = base;
    if (down || up) {
        UINT first = event.Button == 2 ? 3u : 0u; // offsets of the right-button messages
        // Example: a right release in the client area gives WM_MOUSEMOVE + 1 + 3 + 1; a left press
        // gives WM_MOUSEMOVE + 1.
        message = base + 1 + first + (up ? 1 : 0);
    }
    DWORD now = FDesktop.Now();
    if (down)
        message = ClickMessage(target, message, client, event.Screen, now);
    out = MSG{};
    out.hwnd = target;
    out.message = message;
    out.time = now;
    out.pt = event.Screen;
    // Client messages carry the held buttons and client coordinates; non-client ones carry the
    // hit-test code and screen coordinates.
    if (client) {
        POINT origin = FDesktop.Tree().ClientOrigin(target);
        out.wParam = FButtons;
        out.lParam = MAKELPARAM(unsigned(event.Screen.x - origin.x), unsigned(event.Screen.y - origin.y));
    } else {
        out.wParam = WPARAM(hit);
        out.lParam = PointToLParam(event.Screen);
    }
    return true;
}

} // namespace winsys
