/*
 * Delivers messages on the desktop: sending through subclass chains, posting, and the fetch loop
 * that turns raw input into window messages. Fetch checks its sources in a fixed order: posted
 * messages, a pending quit, converted input, hover, paint, then due timers. Only when none of them
 * matches does it present all windows and wait, with a timeout taken from the next timer or hover.
 * Raw events are converted one at a time; keys go to the focus window, and mouse events go through
 * capture, hit testing and activation. Conversion also keeps the cursor, button, double-click and
 * hover state that later events depend on.
 */
#include "winsys/user/Desktop.h"
#include "winsys/user/User.h"

#include "winsys/user/Messages.h"
#include "winsys/user/Styles.h"

#include <algorithm>

namespace winsys {

namespace {

// This is the largest distance in pixels, on each axis, between two presses that still count as a
// double click.
constexpr int DoubleClickDistance = 4;
// This hover delay in milliseconds is used when TrackMouse is given HOVER_DEFAULT or 0.
constexpr DWORD DefaultHoverTime = 400;

} // namespace

LRESULT Desktop::Send(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = Find(handle);
    if (!w)
        return 0;
    if (w->Subclasses)
        return CallSubclass(handle, w->Subclasses, w->Subclasses->size(), message, wParam, lParam);
    SharedProc proc = w->Proc;
    return (*proc)(handle, message, wParam, lParam);
}

LRESULT Desktop::CallSubclass(HWND handle, const SubclassList& list, size_t below, UINT message, WPARAM wParam,
                              LPARAM lParam) {
    // Entries removed while the message travels are passed over.
    while (below > 0) {
        // Each step checks again that the window is alive and that the entry's procedure object is
        // still installed. Entries removed or replaced since the message started are skipped, and
        // the walk continues below them.
        const Subclass& entry = (*list)[--below];
        Window* w = Find(handle);
        if (!w)
            return 0;
        if (!w->Subclasses || std::none_of(w->Subclasses->begin(), w->Subclasses->end(),
                                           [&](const Subclass& s) { return s.Proc == entry.Proc; }))
            continue;
        std::shared_ptr<const SUBCLASSPROC> proc = entry.Proc;
        // next resumes at the same index in the same list, so calling it hands the message to the
        // entry below, and at the bottom to the window procedure.
        WNDPROC next = [this, list, below](HWND h, UINT m, WPARAM wp, LPARAM lp) {
            return CallSubclass(h, list, below, m, wp, lp);
        };
        return (*proc)(handle, message, wParam, lParam, next);
    }
    Window* w = Find(handle);
    if (!w)
        return 0;
    SharedProc proc = w->Proc;
    return (*proc)(handle, message, wParam, lParam);
}

bool Desktop::SetSubclass(HWND handle, const void* key, SUBCLASSPROC proc) {
    Window& w = Get(handle);
    // A fresh copy of the list is built and swapped in, leaving unchanged any list a message is
    // travelling through. An existing key has its procedure replaced and keeps its position.
    auto list = std::make_shared<std::vector<Subclass>>(w.Subclasses ? *w.Subclasses : std::vector<Subclass>{});
    auto shared = std::make_shared<const SUBCLASSPROC>(std::move(proc));
    auto same = std::find_if(list->begin(), list->end(), [&](const Subclass& s) { return s.Key == key; });
    if (same != list->end())
        same->Proc = shared;
    else
        list->push_back({key, shared});
    w.Subclasses = std::move(list);
    return true;
}

bool Desktop::RemoveSubclass(HWND handle, const void* key) {
    Window* w = Find(handle);
    if (!w || !w->Subclasses)
        return false;
    auto list = std::make_shared<std::vector<Subclass>>(*w->Subclasses);
    auto removed = std::remove_if(list->begin(), list->end(), [&](const Subclass& s) { return s.Key == key; });
    if (removed == list->end())
        return false;
    list->erase(removed, list->end());
    // An empty list is stored as null, so Send takes the direct path.
    w->Subclasses = list->empty() ? nullptr : SubclassList(std::move(list));
    return true;
}

bool Desktop::HasSubclass(HWND handle, const void* key) {
    Window* w = Find(handle);
    return w && w->Subclasses && std::any_of(w->Subclasses->begin(), w->Subclasses->end(),
                                             [&](const Subclass& s) { return s.Key == key; });
}

void Desktop::Post(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    MSG msg;
    msg.hwnd = handle;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    // A posted message is stamped with the time and cursor position at posting, not at retrieval.
    msg.time = Now();
    msg.pt = FCursor;
    FQueue.Post(msg);
}

// The quit is kept as a flag, not a queued message. Fetch reports it only after the posted queue
// has nothing matching, and repeated calls keep only the last exit code.
void Desktop::PostQuit(int exitCode) {
    FQuit = true;
    FQuitCode = exitCode;
}

void Desktop::Input(const InputEvent& event) {
    // Raw events wait here unconverted. Fetch converts them only when no converted input is
    // pending.
    FRawInput.push_back(event);
}

bool Desktop::Fetch(MSG& msg, const MessageFilter& filter, bool remove, bool wait) {
    for (;;) {
        // A zero-timeout poll collects backend input before each pass.
        FBackend->WaitInput(0, *this);
        if (FQueue.TakePosted(filter, remove, msg))
            return true;
        // WM_QUIT matches any filter whose Min is 0, or a range that contains it; the filter's
        // window is not checked. The flag is cleared only when the message is removed, so a peek
        // leaves the quit pending.
        if (FQuit && (filter.Min == 0 || (WM_QUIT >= filter.Min && WM_QUIT <= filter.Max))) {
            msg = MSG{};
            msg.message = WM_QUIT;
            msg.wParam = WPARAM(FQuitCode);
            msg.time = Now();
            if (remove)
                FQuit = false;
            return true;
        }
        // One event at a time, so that each is routed by the state its predecessors left.
        while (FInput.empty() && !FRawInput.empty()) {
            InputEvent event = FRawInput.front();
            FRawInput.pop_front();
            MSG converted;
            // Events that only change state, such as moves, close requests and minimize changes
            // that already agree, yield no message, and the loop takes the next event.
            if (ConvertInput(event, converted))
                FInput.push_back(converted);
        }
        // The first converted message that matches the filter is taken, which need not be the
        // oldest one.
        auto input =
            std::find_if(FInput.begin(), FInput.end(), [&](const MSG& m) { return filter.Matches(m); });
        if (input != FInput.end()) {
            msg = *input;
            if (remove)
                FInput.erase(input);
            return true;
        }
        // Paint is never removed here, because it stays due until the window's update region is
        // emptied.
        if (TakeHover(filter, remove, msg) || FindPaint(filter, msg) ||
            FQueue.TakeDueTimer(filter, remove, Now(), msg))
            return true;
        // Windows are presented only when nothing is left to deliver, just before returning empty
        // or waiting.
        PresentAll();
        if (!wait)
            return false;
        std::optional<DWORD> wake = TimeToWake();
        // A timeout of -1 waits without limit when there is no timer or hover to wake for.
        FBackend->WaitInput(wake ? int(*wake) : -1, *this);
    }
}

std::optional<DWORD> Desktop::TimeToWake() {
    std::optional<DWORD> wake = FQueue.TimeToNextTimer(Now());
    if (FTrack.HoverArmed) {
        DWORD now = Now();
        // A wrap-safe signed difference gives 0 for an overdue hover. For example, HoverDue 1000
        // and now 1100 give -100, so the wait is 0.
        DWORD hover = int32_t(FTrack.HoverDue - now) > 0 ? FTrack.HoverDue - now : 0;
        wake = wake ? std::min(*wake, hover) : hover;
    }
    return wake;
}

LRESULT Desktop::Dispatch(const MSG& msg) {
    if (msg.message == WM_TIMER) {
        // A timer with a callback goes to that callback, with the message time as its last
        // argument, and never reaches the window procedure.
        if (TIMERPROC callback = FQueue.TimerCallback(msg.hwnd, msg.wParam)) {
            callback(msg.hwnd, WM_TIMER, msg.wParam, msg.time);
            return 0;
        }
    }
    // A message without a window, such as WM_QUIT, is dropped with result 0.
    if (!msg.hwnd)
        return 0;
    return Send(msg.hwnd, msg.message, msg.wParam, msg.lParam);
}

bool Desktop::FindPaint(const MessageFilter& filter, MSG& out) {
    // The loop walks a copy of the top-level list, because painting a frame runs window code that
    // may change the list.
    for (HWND top : std::vector<HWND>(FTopLevels)) {
        HWND dirty = FindPaintIn(top);
        // Frames are painted in a pass of their own, before the client areas they surround; a
        // window whose client area is valid gets no WM_PAINT for a frame.
        for (int frames = 0; dirty && Find(dirty) && Get(dirty).FrameNeeded && frames < 8; ++frames) {
            // The frame pass stops after 8 rounds, so a frame that keeps needing paint cannot
            // stall the search.
            PaintFrameIfNeeded(dirty);
            dirty = Find(top) ? FindPaintIn(top) : nullptr;
        }
        // Only a window with a non-empty update region gets WM_PAINT; one that needed only its
        // frame is passed over.
        if (!dirty || !Find(dirty) || Get(dirty).Update.Empty())
            continue;
        MSG msg;
        msg.hwnd = dirty;
        msg.message = WM_PAINT;
        msg.time = Now();
        if (!filter.Matches(msg))
            continue;
        out = msg;
        return true;
    }
    return false;
}

HWND Desktop::FindPaintIn(HWND handle) {
    Window& w = Get(handle);
    // Hidden windows, windows with redraw switched off, and minimized top-level windows are
    // skipped along with their whole subtree. Otherwise the search is depth first, checking a
    // parent before its children, in child order.
    if (!(w.Style & WS_VISIBLE) || w.RedrawOff || (!w.Parent && (w.Style & WS_MINIMIZE)))
        return nullptr;
    if (!w.Update.Empty() || w.FrameNeeded)
        return handle;
    for (HWND child : w.Children)
        if (HWND found = FindPaintIn(child))
            return found;
    return nullptr;
}

bool Desktop::ConvertInput(const InputEvent& event, MSG& out) {
    switch (event.Type) {
    case InputEvent::Kind::Close:
        // A close request becomes a posted SC_CLOSE, so it goes through the window's own
        // WM_SYSCOMMAND handling.
        if (Find(event.Window))
            Post(event.Window, WM_SYSCOMMAND, SC_CLOSE, 0);
        return false;
    case InputEvent::Kind::Restored:
    case InputEvent::Kind::Minimized: {
        // Only a change the window system has not made itself is passed on.
        Window* w = Find(event.Window);
        bool restore = event.Type == InputEvent::Kind::Restored;
        // For example, a Minimized event for a window that already has WS_MINIMIZE is dropped,
        // because the state already agrees.
        if (!w || ((w->Style & WS_MINIMIZE) != 0) != restore)
            return false;
        out = MSG{};
        out.hwnd = event.Window;
        out.message = WM_SYSCOMMAND;
        out.wParam = restore ? SC_RESTORE : SC_MINIMIZE;
        out.time = Now();
        out.pt = FCursor;
        return true;
    }
    case InputEvent::Kind::PointerLeft:
        // Leaving the surface still counts as a mouse move when a window has capture or something
        // lies under the point. Otherwise only the cursor is updated and hover tracking ends,
        // which may queue a leave message.
        if (FCapture || WindowFromPoint(event.Screen))
            return ConvertMouse(InputEvent{InputEvent::Kind::MouseMove, event.Screen}, out);
        FCursor = event.Screen;
        TrackHover(nullptr, false);
        return false;
    case InputEvent::Kind::Moved:
        if (Find(event.Window))
            SetPos(event.Window, nullptr, event.Screen.x, event.Screen.y, 0, 0,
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

bool Desktop::ConvertKey(const InputEvent& event, MSG& out) {
    // Keys go to the focus window, or to the active window when nothing has focus.
    HWND target = FFocus ? FFocus : FActive;
    if (!target || !Find(target))
        return false;
    out = MSG{};
    out.hwnd = target;
    out.time = Now();
    out.pt = FCursor;
    // The Alt state is updated only by presses and releases of VK_MENU.
    if (event.Key == VK_MENU)
        FAltDown = event.Type == InputEvent::Kind::KeyDown;
    // With Alt held (and for Alt itself) keys are system keys, which the window menu and Alt+F4 use.
    bool system = FAltDown || (event.Type == InputEvent::Kind::KeyUp && event.Key == VK_MENU);
    switch (event.Type) {
    case InputEvent::Kind::KeyDown:
        out.message = system ? WM_SYSKEYDOWN : WM_KEYDOWN;
        out.wParam = event.Key;
        // Key data carries a repeat count of one. The key-up value also sets the top two bits, as
        // classic key-up data does.
        out.lParam = 1;
        break;
    case InputEvent::Kind::KeyUp:
        out.message = system ? WM_SYSKEYUP : WM_KEYUP;
        out.wParam = event.Key;
        out.lParam = LPARAM(0xC0000001u);
        break;
    default:
        out.message = system ? WM_SYSCHAR : WM_CHAR;
        // The character is converted as an unsigned byte, so bytes above 127 do not sign-extend
        // into wParam.
        out.wParam = static_cast<unsigned char>(event.Ch);
        out.lParam = 1;
        break;
    }
    return true;
}

bool Desktop::ConvertMouse(const InputEvent& event, MSG& out) {
    FCursor = event.Screen;
    bool down = event.Type == InputEvent::Kind::MouseDown;
    bool up = event.Type == InputEvent::Kind::MouseUp;
    // Any button other than 2 is treated as the left button.
    UINT buttonFlag = event.Button == 2 ? MK_RBUTTON : MK_LBUTTON;
    if (down)
        FButtons |= buttonFlag;
    if (up)
        FButtons &= ~buttonFlag;
    // A frame drag in progress consumes the event, and no message is produced.
    if (ContinueFrameDrag(event))
        return false;

    // While a window has capture, every mouse event goes to it as client input, without hit
    // testing.
    HWND target = FCapture;
    int hit = HTCLIENT;
    if (!target) {
        target = WindowFromPoint(event.Screen);
        if (!target) {
            TrackHover(nullptr, false);
            return false;
        }
        hit = HTERROR;
        // A window that answers HTTRANSPARENT lets the point through to its parent.
        while (!(Get(Root(target)).Style & WS_DISABLED)) {
            // If the top-level window is disabled, the loop never runs and hit stays HTERROR, so
            // the whole tree ignores the mouse. A hit-test handler that destroys the window ends
            // the event.
            hit = int(Send(target, WM_NCHITTEST, 0, PointToLParam(event.Screen)));
            if (!Find(target))
                return false;
            if (hit != HTTRANSPARENT || !Get(target).Parent)
                break;
            target = Get(target).Parent;
        }
    }
    // A hit outside any usable area ends hover tracking and produces no message.
    if (hit == HTERROR || hit == HTNOWHERE || hit == HTTRANSPARENT) {
        TrackHover(nullptr, false);
        return false;
    }
    bool client = hit == HTCLIENT;
    if (down && !FCapture) {
        HWND root = Root(target);
        if (root != FActive && !Get(root).Class->NeverActive) {
            // For example, a right press in the caption gives WM_NCMOUSEMOVE + 1 + 3 =
            // WM_NCRBUTTONDOWN.
            UINT pressMessage = (client ? WM_MOUSEMOVE : WM_NCMOUSEMOVE) + 1 + (event.Button == 2 ? 3u : 0u);
            LRESULT answer = Send(target, WM_MOUSEACTIVATE, WPARAM(root), MAKELPARAM(unsigned(hit), pressMessage));
            if (!Find(target))
                return false;
            // Any answer other than the two no-activate ones activates the top-level window. The
            // two eat answers then drop the press.
            if (answer != MA_NOACTIVATE && answer != MA_NOACTIVATEANDEAT)
                Activate(root, true);
            if (answer == MA_ACTIVATEANDEAT || answer == MA_NOACTIVATEANDEAT)
                return false;
        }
        if (!Find(target))
            return false;
    }
    if (!down && !up) {
        // WM_SETCURSOR is sent only for moves, never for presses or releases.
        Send(target, WM_SETCURSOR, WPARAM(target), MAKELPARAM(unsigned(hit), WM_MOUSEMOVE));
        if (!Find(target))
            return false;
    }
    TrackHover(target, !client);

    UINT base = client ? WM_MOUSEMOVE : WM_NCMOUSEMOVE;
    UINT message = base;
    if (down || up) {
        UINT first = event.Button == 2 ? 3u : 0u; // offsets of the right-button messages
        // For example, a left release in the client area gives 0x200 + 1 + 0 + 1 = WM_LBUTTONUP.
        message = base + 1 + first + (up ? 1 : 0);
    }
    DWORD now = Now();
    if (down) {
        // Non-client presses always qualify for double clicks; client presses qualify only when
        // the class has CS_DBLCLKS.
        bool wantsDouble = !client || (Get(target).Class->style & CS_DBLCLKS);
        // The earlier press must be to the same window, with the same message, within the
        // double-click time and within 4 pixels on each axis. The unsigned time difference stays
        // correct across tick wraparound.
        bool isDouble = wantsDouble && FLastClick.Window == target && FLastClick.Message == message &&
                        now - FLastClick.Time <= GetDoubleClickTime() &&
                        std::abs(FLastClick.Point.x - event.Screen.x) <= DoubleClickDistance &&
                        std::abs(FLastClick.Point.y - event.Screen.y) <= DoubleClickDistance;
        if (isDouble) {
            // A double click clears the record, so a third press starts a new pair. Adding 2 turns
            // WM_LBUTTONDOWN into WM_LBUTTONDBLCLK.
            FLastClick = {};
            message += 2;
        } else {
            FLastClick = {target, message, now, event.Screen};
        }
    }
    out = MSG{};
    out.hwnd = target;
    out.message = message;
    out.time = now;
    out.pt = event.Screen;
    if (client) {
        POINT origin = ClientOrigin(target);
        // Client messages carry the button flags and client coordinates; non-client messages carry
        // the hit code and screen coordinates.
        out.wParam = FButtons;
        out.lParam = MAKELPARAM(unsigned(event.Screen.x - origin.x), unsigned(event.Screen.y - origin.y));
    } else {
        out.wParam = WPARAM(hit);
        out.lParam = PointToLParam(event.Screen);
    }
    return true;
}

void Desktop::TrackHover(HWND window, bool nonClient) {
    // This does nothing unless a TrackMouse request is active. Leaving the tracked window, or
    // crossing between its client and non-client parts, queues a leave message if one was asked
    // for and ends tracking. Staying on it re-arms the hover delay, so a hover needs the mouse to
    // rest for the full time.
    if (!FTrack.Window)
        return;
    bool tracksNonClient = (FTrack.Flags & TME_NONCLIENT) != 0;
    if (window != FTrack.Window || nonClient != tracksNonClient) {
        if (FTrack.Flags & TME_LEAVE) {
            MSG leave;
            leave.hwnd = FTrack.Window;
            leave.message = tracksNonClient ? WM_NCMOUSELEAVE : WM_MOUSELEAVE;
            leave.time = Now();
            leave.pt = FCursor;
            // The leave message joins converted input directly, ahead of the message for the event
            // being converted.
            FInput.push_back(leave);
        }
        FTrack = {};
        return;
    }
    if (FTrack.Flags & TME_HOVER) {
        FTrack.HoverDue = Now() + FTrack.HoverTime;
        FTrack.HoverArmed = true;
    }
}

bool Desktop::TakeHover(const MessageFilter& filter, bool remove, MSG& out) {
    // The signed difference keeps the due check correct across tick wraparound.
    if (!FTrack.HoverArmed || int32_t(FTrack.HoverDue - Now()) > 0 || !Find(FTrack.Window))
        return false;
    MSG msg;
    msg.hwnd = FTrack.Window;
    msg.message = (FTrack.Flags & TME_NONCLIENT) ? WM_NCMOUSEHOVER : WM_MOUSEHOVER;
    msg.time = Now();
    msg.pt = FCursor;
    POINT origin = ClientOrigin(FTrack.Window);
    msg.wParam = FButtons;
    msg.lParam = MAKELPARAM(unsigned(FCursor.x - origin.x), unsigned(FCursor.y - origin.y));
    if (!filter.Matches(msg))
        return false;
    out = msg;
    if (remove) {
        // A hover is reported once; the window asks again for the next one.
        FTrack.HoverArmed = false;
        FTrack.Flags &= ~TME_HOVER;
        // Tracking survives only if a leave is still requested.
        if (!(FTrack.Flags & TME_LEAVE))
            FTrack = {};
    }
    return true;
}

bool Desktop::TrackMouse(const TRACKMOUSEEVENT& request) {
    if (request.dwFlags & TME_CANCEL) {
        // A cancel clears only the hover and leave bits it names, and only for the tracked window.
        // Tracking ends once neither bit remains.
        if (FTrack.Window == request.hwndTrack)
            FTrack.Flags &= ~(request.dwFlags & (TME_HOVER | TME_LEAVE));
        if (!(FTrack.Flags & (TME_HOVER | TME_LEAVE)))
            FTrack = {};
        return true;
    }
    if (!Find(request.hwndTrack))
        return false;
    HWND under = WindowFromPoint(FCursor);
    if (under != request.hwndTrack && !FCapture) {
        // The mouse is not over the window: a leave request is answered at once.
        if (request.dwFlags & TME_LEAVE)
            Post(request.hwndTrack, (request.dwFlags & TME_NONCLIENT) ? WM_NCMOUSELEAVE : WM_MOUSELEAVE, 0,
                 0);
        return true;
    }
    // A new request replaces any earlier one, even one for another window, and no leave message is
    // sent to the old window.
    FTrack.Window = request.hwndTrack;
    FTrack.Flags = request.dwFlags & (TME_HOVER | TME_LEAVE | TME_NONCLIENT);
    // Both 0 and HOVER_DEFAULT select the 400 ms default. The hover delay is counted from now.
    FTrack.HoverTime = request.dwHoverTime == HOVER_DEFAULT || request.dwHoverTime == 0 ? DefaultHoverTime
                                                                                        : request.dwHoverTime;
    FTrack.HoverArmed = (FTrack.Flags & TME_HOVER) != 0;
    FTrack.HoverDue = Now() + FTrack.HoverTime;
    return true;
}

} // namespace winsys
