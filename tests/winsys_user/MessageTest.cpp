/*
 * Checks the headless window manager's message behaviour: the order of notices for creating,
 * showing, painting and destroying windows, chains of window procedures and CBT hooks, timers,
 * queue order, quit handling and peeking. Tests record messages through the fixture's Log, which
 * RegisterLogging's class fills as messages arrive, or through their own vectors and strings
 * captured by reference in callbacks. The second namespace covers keyed subclass procedures. Each
 * one wraps the next procedure and can be removed by its key in any order, even while a message is
 * passing through it.
 */
#include "HeadlessFixture.h"

#include "winsys/user/GuiServices.h"

#include <thread>

using namespace winsys;
using namespace winsys::testing;

namespace {

class MessageTest : public HeadlessTest {};

TEST_F(MessageTest, CreateShowActivateAndPaintComeInOrder) {
    std::string cls = RegisterLogging();
    std::vector<UINT>& log = Log;
    HWND window = CreateWindowEx(0, cls, "Order", WS_OVERLAPPEDWINDOW, 10, 10, 300, 200);
    // Creation sends size and move notices after WM_CREATE. The window is not shown yet, so no
    // activation notices appear.
    EXPECT_EQ(log,
              (std::vector<UINT>{WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE}));
    log.clear();
    ShowWindow(window, SW_SHOW);
    // Showing a top-level window activates it and gives it focus within the same call.
    EXPECT_EQ(log, (std::vector<UINT>{WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_NCACTIVATE,
                                      WM_ACTIVATE, WM_SETFOCUS}));
    EXPECT_EQ(GetActiveWindow(), window);
    EXPECT_EQ(GetFocus(), window);
    log.clear();
    // The expected log puts WM_ERASEBKGND after WM_PAINT, so erasing happens while the paint is
    // being handled.
    Pump();
    // The frame is painted in its own pass, before the client area.
    EXPECT_EQ(log, (std::vector<UINT>{WM_NCPAINT, WM_PAINT, WM_ERASEBKGND}));
    log.clear();
    DestroyWindow(window);
    // Destroying the active window deactivates it and removes its focus before WM_DESTROY arrives.
    EXPECT_EQ(log, (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_NCACTIVATE, WM_ACTIVATE,
                                      WM_KILLFOCUS, WM_DESTROY, WM_NCDESTROY}));
}

TEST_F(MessageTest, ChildrenAreDestroyedAfterTheirParentIsToldAndBeforeItIsGone) {
    std::vector<std::pair<std::string, UINT>> log;
    WNDCLASS cls;
    cls.lpszClassName = "Tree";
    // The procedure logs only the two destroy messages, tagged with the window text to tell the
    // parent from the child.
    cls.lpfnWndProc = [&](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
        if (m == WM_DESTROY || m == WM_NCDESTROY)
            log.emplace_back(GetWindowText(w), m);
        return DefWindowProc(w, m, wp, lp);
    };
    RegisterClass(cls);
    HWND parent = CreateWindowEx(0, "Tree", "parent", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200);
    CreateWindowEx(0, "Tree", "child", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, parent);
    DestroyWindow(parent);
    // The parent hears WM_DESTROY first, then the child is fully destroyed, and the parent's
    // WM_NCDESTROY comes last.
    EXPECT_EQ(log, (std::vector<std::pair<std::string, UINT>>{{"parent", WM_DESTROY},
                                                              {"child", WM_DESTROY},
                                                              {"child", WM_NCDESTROY},
                                                              {"parent", WM_NCDESTROY}}));
}

// Installs a procedure in front of the window's current one; it adds its mark to results of
// WM_GETTEXTLENGTH and can take itself out while it runs.
void Subclass(HWND window, char mark, std::string& trail) {
    // The procedure being replaced is held by a shared pointer captured by value, so every copy of
    // the new callable reaches the same previous procedure.
    auto previous = std::make_shared<WNDPROC>(GetWindowProc(window));
    SetWindowProc(window, [=, &trail](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
        if (m == WM_GETTEXTLENGTH) {
            trail += mark;
            // Each layer adds 10 to whatever the layers below it return.
            return CallWindowProc(*previous, w, m, wp, lp) + 10;
        }
        // WM_USER carrying this layer's mark asks the layer to remove itself; the other layers
        // pass such messages on.
        if (m == WM_USER && wp == WPARAM(mark)) {
            // Taking itself out destroys this very callable; the call must still finish safely.
            SetWindowProc(w, *previous);
            trail += '-';
            trail += mark;
            return CallWindowProc(*previous, w, m, wp, lp);
        }
        return CallWindowProc(*previous, w, m, wp, lp);
    });
}

TEST_F(MessageTest, SubclassedProceduresChainToThePreviousOne) {
    HWND window = CreateWindowEx(0, WC_DIALOG, "abc", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100);
    std::string trail;
    for (char mark : {'A', 'B', 'C'})
        Subclass(window, mark, trail);
    // "abc" has length 3 and each of the three layers adds 10. C was installed last and runs
    // first, so the trail reads CBA.
    EXPECT_EQ(SendMessage(window, WM_GETTEXTLENGTH), 3 + 30);
    EXPECT_EQ(trail, "CBA");

    trail.clear();
    // Only layer C matches wParam 'C', and it marks "-C" as it removes itself. B and A then pass
    // the message down.
    SendMessage(window, WM_USER, 'C');
    // With C gone only two layers add 10, and the trail continues with BA.
    EXPECT_EQ(SendMessage(window, WM_GETTEXTLENGTH), 3 + 20);
    EXPECT_EQ(trail, "-CBA");
    EXPECT_EQ(GetWindowText(window), "abc");
}

TEST_F(MessageTest, CbtHooksSeeCreateActivateAndDestroyAndCanRefuse) {
    std::vector<std::pair<int, HWND>> seen;
    std::vector<std::string> classes;
    HHOOK older = nullptr, newer = nullptr;
    // The older hook refuses creation of the Static by returning 1 instead of passing the call on.
    older = SetWindowsHookEx(WH_CBT, [&](int code, WPARAM wp, LPARAM lp) -> LRESULT {
        if (code == HCBT_CREATEWND) {
            classes.push_back(LParamToPtr<CBT_CREATEWND>(lp)->lpcs->lpszClass);
            if (classes.back() == "Static")
                return 1;
        }
        return CallNextHookEx(older, code, wp, lp);
    });
    // The newer hook was installed later and runs first, so it sees the Static's creation before
    // the older hook refuses it.
    newer = SetWindowsHookEx(WH_CBT, [&](int code, WPARAM wp, LPARAM lp) -> LRESULT {
        if (code == HCBT_CREATEWND || code == HCBT_ACTIVATE || code == HCBT_DESTROYWND)
            seen.emplace_back(code, WParamToHwnd(wp));
        return CallNextHookEx(newer, code, wp, lp);
    });

    HWND window = CreateWindowEx(0, WC_DIALOG, "Hooked", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100);
    HWND refused = CreateWindowEx(0, WC_STATIC, "Refused", WS_CHILD, 0, 0, 10, 10, window);
    DestroyWindow(window);
    EXPECT_EQ(refused, nullptr);
    // Four notices are expected: the dialog's creation, its activation because it is made visible,
    // the refused Static's creation, and the dialog's destruction. The refused window gets no
    // destroy notice.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0], std::make_pair(HCBT_CREATEWND, window));
    EXPECT_EQ(seen[1], std::make_pair(HCBT_ACTIVATE, window));
    EXPECT_EQ(seen[2].first, HCBT_CREATEWND); // the refused static
    EXPECT_EQ(seen[3], std::make_pair(HCBT_DESTROYWND, window));
    // "#32770" is the class name recorded for the window created with WC_DIALOG.
    EXPECT_EQ(classes, (std::vector<std::string>{"#32770", "Static"}));

    UnhookWindowsHookEx(newer);
    UnhookWindowsHookEx(older);
    seen.clear();
    // With both hooks removed, a full create and destroy adds nothing to seen.
    DestroyWindow(CreateWindowEx(0, WC_DIALOG, "Unhooked", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100));
    EXPECT_TRUE(seen.empty());
}

TEST_F(MessageTest, ActivationHookCanKeepAWindowInactive) {
    HHOOK hook = nullptr;
    hook = SetWindowsHookEx(WH_CBT, [&](int code, WPARAM wp, LPARAM lp) -> LRESULT {
        // Returning 1 for HCBT_ACTIVATE vetoes activation, while every other code goes on down the
        // chain.
        return code == HCBT_ACTIVATE ? 1 : CallNextHookEx(hook, code, wp, lp);
    });
    HWND window = CreateWindowEx(0, WC_DIALOG, "Refused", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100);
    // The window is still shown; only its activation is stopped.
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(GetActiveWindow(), nullptr);
    UnhookWindowsHookEx(hook);
}

TEST_F(MessageTest, TimersFireUntilKilled) {
    int windowTicks = 0, threadTicks = 0;
    std::string cls = RegisterLogging([&](HWND w, UINT m, WPARAM wp, LPARAM) -> std::optional<LRESULT> {
        // The third tick of timer 7 kills it and posts a quit, which ends the GetMessage loop
        // below.
        if (m == WM_TIMER && wp == 7 && ++windowTicks == 3) {
            KillTimer(w, 7);
            PostQuitMessage(0);
        }
        return std::nullopt;
    });
    HWND window = CreateWindowEx(0, cls, "Timer", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100);
    ASSERT_EQ(SetTimer(window, 7, 5), 7u);
    // A null window with id 0 makes a thread timer, and the callback expects a nonzero id to have
    // been assigned.
    UINT_PTR threadTimer = SetTimer(nullptr, 0, 5, [&](HWND, UINT, UINT_PTR id, DWORD) {
        EXPECT_NE(id, 0u);
        ++threadTicks;
    });
    MSG msg;
    while (GetMessage(msg))
        DispatchMessage(msg);
    EXPECT_EQ(windowTicks, 3);
    EXPECT_GE(threadTicks, 1);
    KillTimer(nullptr, threadTimer);
    int threadSoFar = threadTicks;
    // 30 ms covers six 5 ms periods, enough for either timer to fire again if it were still
    // running.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    Pump();
    EXPECT_EQ(windowTicks, 3);
    EXPECT_EQ(threadTicks, threadSoFar);
}

TEST_F(MessageTest, TimerOfADestroyedWindowStops) {
    HWND window = CreateWindowEx(0, WC_DIALOG, "Gone", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100);
    // A 1 ms timer is set and the window is destroyed before the timer can be dispatched, so after
    // 5 ms nothing may be queued.
    SetTimer(window, 1, 1);
    DestroyWindow(window);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    MSG msg;
    EXPECT_FALSE(PeekMessage(msg));
}

TEST_F(MessageTest, MessagesPostedInsideAHandlerComeAfterThoseAlreadyQueued) {
    std::vector<UINT>& log = Log;
    HWND window = nullptr;
    std::string cls = RegisterLogging([&](HWND w, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        // The sent message is handled at once, nested inside this one, while the posted one joins
        // the queue behind WM_USER + 2.
        if (m == WM_USER + 1) {
            PostMessage(w, WM_USER + 3);
            SendMessage(w, WM_USER + 4);
        }
        return std::nullopt;
    });
    window = CreateWindowEx(0, cls, "Post", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100);
    log.clear();
    PostMessage(window, WM_USER + 1);
    PostMessage(window, WM_USER + 2);
    MSG msg;
    while (PeekMessage(msg, window, WM_USER, WM_USER + 10))
        DispatchMessage(msg);
    EXPECT_EQ(log, (std::vector<UINT>{WM_USER + 1, WM_USER + 4, WM_USER + 2, WM_USER + 3}));
}

TEST_F(MessageTest, QuitEndsGetMessageAndThePumpLeavesItForTheLoop) {
    PostQuitMessage(5);
    GuiMessagePump pump;
    // ProcessMessages returns on the quit and HandleOneMessage reports false for it too, while the
    // quit with exit code 5 is left for GetMessage.
    pump.ProcessMessages();
    EXPECT_FALSE(pump.HandleOneMessage());
    MSG msg;
    EXPECT_FALSE(GetMessage(msg));
    EXPECT_EQ(msg.wParam, 5u);
}

TEST_F(MessageTest, PeekWithoutRemovingLeavesTheMessage) {
    HWND window = CreateWindowEx(0, WC_DIALOG, "Peek", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100);
    PostMessage(window, WM_USER, 1);
    MSG msg;
    // PM_NOREMOVE leaves the message queued, so the PM_REMOVE peek finds it again and the third
    // peek finds nothing.
    ASSERT_TRUE(PeekMessage(msg, nullptr, WM_USER, WM_USER, PM_NOREMOVE));
    ASSERT_TRUE(PeekMessage(msg, nullptr, WM_USER, WM_USER, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 1u);
    EXPECT_FALSE(PeekMessage(msg, nullptr, WM_USER, WM_USER, PM_REMOVE));
}

TEST_F(MessageTest, IdleLoopWithNothingToWaitForIsAnError) {
    MSG msg;
    // With nothing queued and nothing that could post a message, GetMessage throws EWindowError
    // instead of blocking.
    EXPECT_THROW(GetMessage(msg), EWindowError);
}

} // namespace

namespace {

class SubclassTest : public HeadlessTest {};

constexpr UINT WM_PROBE = WM_APP + 7;

// A subclass that writes its mark in the trail and passes the message on.
SUBCLASSPROC Marking(std::string& trail, char mark) {
    // The procedure keeps trail by reference, so trail must outlive every subclass built from it.
    // next is the procedure below it in the chain.
    return [&trail, mark](HWND w, UINT m, WPARAM wp, LPARAM lp, const WNDPROC& next) -> LRESULT {
        if (m == WM_PROBE)
            trail += mark;
        return next(w, m, wp, lp);
    };
}

} // namespace

TEST_F(SubclassTest, KeyedProceduresComeOffInAnyOrder) {
    std::string trail;
    std::string cls = RegisterLogging([&](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m != WM_PROBE)
            return std::nullopt;
        trail += 'w';
        // The window procedure answers WM_PROBE with 7 and marks 'w', so every trail ends in 'w'
        // and the result is unchanged by the layers.
        return 7;
    });
    HWND window = CreateWindowEx(0, cls, "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100);
    int toolkit = 0, skin = 0, control = 0;
    // Each subclass is keyed by the address of its own local int. That key, not the procedure,
    // identifies the subclass for replacement and removal.
    SetWindowSubclass(window, &toolkit, Marking(trail, 't'));
    SetWindowSubclass(window, &skin, Marking(trail, 's'));
    SetWindowSubclass(window, &control, Marking(trail, 'c'));

    struct Case {
        const char* Step;
        std::function<void()> Change;
        std::string Trail;
    };
    // Each case applies its change before WM_PROBE is sent, and the changes build on one another,
    // so their order matters. Setting a key that is already installed replaces its procedure in
    // place, which gives cTw rather than Tcw.
    const Case cases[] = {
        {"all three, last installed first", [] {}, "cstw"},
        {"the middle one removed", [&] { RemoveWindowSubclass(window, &skin); }, "ctw"},
        {"the first one replaced in its place", [&] { SetWindowSubclass(window, &toolkit, Marking(trail, 'T')); }, "cTw"},
        {"the bottom one removed", [&] { RemoveWindowSubclass(window, &toolkit); }, "cw"},
        {"the last one removed", [&] { RemoveWindowSubclass(window, &control); }, "w"},
    };
    for (const Case& c : cases) {
        c.Change();
        trail.clear();
        EXPECT_EQ(SendMessage(window, WM_PROBE), 7) << c.Step;
        EXPECT_EQ(trail, c.Trail) << c.Step;
    }
    EXPECT_FALSE(IsWindowSubclassed(window, &skin));
    // Removing a key that is not installed reports false.
    EXPECT_FALSE(RemoveWindowSubclass(window, &skin));
    SetWindowSubclass(window, &skin, Marking(trail, 's'));
    EXPECT_TRUE(IsWindowSubclassed(window, &skin));
    // Adding skin back does not bring back toolkit.
    EXPECT_FALSE(IsWindowSubclassed(window, &toolkit));
    DestroyWindow(window);
}

TEST_F(SubclassTest, OneRemovedWhileAMessageTravelsIsPassedOver) {
    std::string trail;
    std::string cls = RegisterLogging();
    HWND window = CreateWindowEx(0, cls, "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100);
    int lower = 0, upper = 0;
    SetWindowSubclass(window, &lower, Marking(trail, 'l'));
    SetWindowSubclass(window, &upper, [&](HWND w, UINT m, WPARAM wp, LPARAM lp, const WNDPROC& next) -> LRESULT {
        if (m == WM_PROBE) {
            trail += 'u';
            // Because lower and upper are removed mid-message, next goes straight to the window
            // procedure and skips lower, so trail holds only 'u'.
            RemoveWindowSubclass(w, &lower);
            RemoveWindowSubclass(w, &upper);
        }
        return next(w, m, wp, lp);
    });
    SendMessage(window, WM_PROBE);
    EXPECT_EQ(trail, "u");
    EXPECT_FALSE(IsWindowSubclassed(window, &upper));
    // A procedure that destroys its window mid-message leaves nothing to call below it.
    SetWindowSubclass(window, &upper, [](HWND w, UINT m, WPARAM wp, LPARAM lp, const WNDPROC& next) -> LRESULT {
        if (m == WM_PROBE)
            DestroyWindow(w);
        return next(w, m, wp, lp);
    });
    // After DestroyWindow, the message returns 0 and the window no longer exists.
    EXPECT_EQ(SendMessage(window, WM_PROBE), 0);
    EXPECT_FALSE(IsWindow(window));
}
