/*
 * Tests the headless window system's handling of windows: handles that die with their parent,
 * owner order and activation, caption text and frame geometry, moves and frame changes told to the
 * window procedure, icons and titles as the screen shows them, minimising through the task list,
 * and tracking the pointer leaving. Each test creates its windows through the HeadlessTest fixture
 * and calls Pump where the outcome arrives as posted messages. Results are read back through the
 * window API or through Screen(), which stands for the display side.
 */
#include "HeadlessFixture.h"

using namespace winsys;
using namespace winsys::testing;

namespace {

class WindowTest : public HeadlessTest {};

// Destroying the top window also kills its child; a dead handle answers a sent message with 0 and
// refuses a posted one.
TEST_F(WindowTest, DestroyedHandleIsDead) {
    HWND top = CreateWindowEx(0, WC_DIALOG, "Top", WS_OVERLAPPEDWINDOW, 10, 10, 200, 150);
    HWND child = CreateWindowEx(0, WC_STATIC, "Label", WS_CHILD | WS_VISIBLE, 5, 5, 50, 20, top);
    ASSERT_TRUE(IsWindow(top));
    ASSERT_TRUE(IsWindow(child));
    DestroyWindow(top);
    EXPECT_FALSE(IsWindow(top));
    EXPECT_FALSE(IsWindow(child));
    EXPECT_EQ(SendMessage(child, WM_GETTEXTLENGTH), 0);
    EXPECT_FALSE(PostMessage(top, WM_USER));
}

} // namespace

namespace {

TEST_F(WindowTest, OwnedWindowsGoWithTheirOwnerAndActivationRaises) {
    HWND owner = CreateWindowEx(0, WC_DIALOG, "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 150);
    HWND owned =
        CreateWindowEx(0, WC_DIALOG, "Owned", WS_POPUP | WS_CAPTION | WS_VISIBLE, 20, 20, 100, 80, owner);
    HWND other = CreateWindowEx(0, WC_DIALOG, "Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 200, 150);
    EXPECT_EQ(GetWindow(owned, GW_OWNER), owner);
    // The newest top-level window is first in the order before any activation.
    EXPECT_EQ(GetWindow(owner, GW_HWNDFIRST), other);
    SetActiveWindow(owner);
    // Activating the owner brings the owned window up too, above its owner, and leaves the third
    // window at the bottom.
    EXPECT_EQ(GetWindow(other, GW_HWNDFIRST), owned); // raised with its owner, and above it
    EXPECT_EQ(GetWindow(owned, GW_HWNDNEXT), owner);
    EXPECT_EQ(GetWindow(other, GW_HWNDLAST), other);

    // Hiding the active window hands activation to the next shown one.
    ShowWindow(owner, SW_HIDE);
    EXPECT_NE(GetActiveWindow(), owner);
    DestroyWindow(owner);
    // The owned window is destroyed with its owner, and activation ends on the one window still
    // shown.
    EXPECT_FALSE(IsWindow(owned));
    EXPECT_EQ(GetActiveWindow(), other);
    DestroyWindow(other);
}

TEST_F(WindowTest, TextAndGeometryAnswerAsSet) {
    HWND window = CreateWindowEx(0, WC_DIALOG, "First", WS_OVERLAPPEDWINDOW, 10, 20, 300, 200);
    EXPECT_TRUE(SetWindowText(window, "Second caption"));
    EXPECT_EQ(GetWindowText(window), "Second caption");
    char small[7];
    // A 7-byte buffer takes 6 characters plus the terminator; WM_GETTEXT returns the 6 it copied.
    EXPECT_EQ(SendMessage(window, WM_GETTEXT, sizeof small, PtrToLParam(small)), 6);
    EXPECT_STREQ(small, "Second");

    RECT client;
    GetClientRect(window, client);
    int border = GetSystemMetrics(SM_CXFRAME), caption = GetSystemMetrics(SM_CYCAPTION);
    // The client area loses the frame on each side and the caption at the top, so it is 300 -
    // 2*border wide and 200 - 2*border - caption high; its origin on screen is moved by the same
    // amounts.
    EXPECT_EQ(client, (RECT{0, 0, 300 - 2 * border, 200 - 2 * border - caption}));
    POINT p{0, 0};
    ClientToScreen(window, p);
    EXPECT_EQ(p, (POINT{10 + border, 20 + border + caption}));

    // Dropping the caption and frame through the style gives the whole window to the client.
    SetWindowLong(window, GWL_STYLE, WS_POPUP);
    // The new style changes the geometry only once SWP_FRAMECHANGED is passed; the other flags
    // keep place, size and order as they are.
    SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    GetClientRect(window, client);
    EXPECT_EQ(client, (RECT{0, 0, 300, 200}));
    DestroyWindow(window);
}

} // namespace

namespace {

TEST_F(WindowTest, WindowMovedByTheDisplayFollowsAndIsTold) {
    std::vector<POINT> moves;
    std::string cls = RegisterLogging([&](HWND, UINT m, WPARAM, LPARAM lp) -> std::optional<LRESULT> {
        if (m == WM_MOVE)
            moves.push_back({GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
        return std::nullopt;
    });
    HWND window = CreateWindowEx(0, cls, "", WS_POPUP | WS_VISIBLE, 10, 10, 100, 100);
    // Moves told during creation are dropped, so only the one caused by the display is counted.
    moves.clear();
    Screen().MoveByDisplay(window, {300, 200});
    Pump();
    RECT r;
    GetWindowRect(window, r);
    // The size of 100 by 100 is kept, and because a popup has no frame the one WM_MOVE reports the
    // window's new corner.
    EXPECT_EQ(r, (RECT{300, 200, 400, 300}));
    EXPECT_EQ(moves, (std::vector<POINT>{{300, 200}}));
    EXPECT_EQ(WindowFromPoint({350, 250}), window);
    DestroyWindow(window);
}

} // namespace

TEST_F(WindowTest, ANewFrameThatChangesTheClientAreaIsToldWithWmSize) {
    std::vector<std::pair<int, int>> sizes;
    std::string cls = RegisterLogging([&](HWND, UINT m, WPARAM, LPARAM lp) -> std::optional<LRESULT> {
        if (m == WM_SIZE)
            sizes.emplace_back(LOWORD(WPARAM(lp)), HIWORD(WPARAM(lp)));
        return std::nullopt;
    });
    HWND window = CreateWindowEx(0, cls, "Frame", WS_OVERLAPPEDWINDOW, 10, 10, 300, 200);
    sizes.clear();
    struct Case {
        DWORD Style;
        std::vector<std::pair<int, int>> Told;
    };
    // The cases run in order, each starting from the style the one before left. With the formula
    // from TextAndGeometryAnswerAsSet, 284 by 161 means a border of 8 and a caption of 23. Setting
    // WS_POPUP a second time changes no client size, so no WM_SIZE is sent.
    const Case cases[] = {
        {WS_POPUP, {{300, 200}}},                 // frame gone: the client area is the whole window
        {WS_POPUP, {}},                           // nothing changed: nothing told
        {WS_OVERLAPPEDWINDOW, {{284, 161}}},      // the frame is back
    };
    for (const Case& c : cases) {
        sizes.clear();
        SetWindowLong(window, GWL_STYLE, LONG_PTR(c.Style));
        SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
        // The style is printed in hex to show which case failed.
        EXPECT_EQ(sizes, c.Told) << std::hex << c.Style;
    }
    DestroyWindow(window);
}

TEST_F(WindowTest, IconsAreSetAndReadByKindAndTheBigOneIsTheDesktops) {
    HWND window = CreateWindowEx(0, WC_DIALOG, "Con icono", WS_OVERLAPPEDWINDOW, 10, 10, 200, 150);
    Icon small(16, 16), big(32, 32);
    big.Set(0, 0, 0xFF112233u);
    // WM_SETICON returns the icon it replaces, 0 when there was none.
    EXPECT_EQ(SendMessage(window, WM_SETICON, ICON_SMALL, PtrToLParam(&small)), 0);
    EXPECT_TRUE(Screen().WindowIcon(window) == small); // the only one so far
    EXPECT_EQ(SendMessage(window, WM_SETICON, ICON_BIG, PtrToLParam(&big)), 0);
    EXPECT_EQ(SendMessage(window, WM_GETICON, ICON_SMALL), PtrToLParam(&small));
    EXPECT_EQ(SendMessage(window, WM_GETICON, ICON_BIG), PtrToLParam(&big));
    EXPECT_TRUE(Screen().WindowIcon(window) == big);
    // Clearing the big icon returns the old one, and the screen falls back to the small icon.
    EXPECT_EQ(SendMessage(window, WM_SETICON, ICON_BIG, 0), PtrToLParam(&big));
    EXPECT_TRUE(Screen().WindowIcon(window) == small);
    EXPECT_EQ(Screen().Title(window), "Con icono");
    SetWindowText(window, "Otro t\xEDtulo");
    // A title with a byte above 0x7F reaches the screen as it was set.
    EXPECT_EQ(Screen().Title(window), "Otro t\xEDtulo");
}

TEST_F(WindowTest, TheTaskListRestoresAMinimisedWindow) {
    HWND window = CreateWindowEx(0, WC_DIALOG, "Tarea", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 150);
    ShowWindow(window, SW_MINIMIZE);
    EXPECT_TRUE(Screen().IsMinimized(window));
    // A minimised window counts as not shown on the display side.
    EXPECT_FALSE(Screen().IsShown(window));
    Screen().RestoreFromTaskList(window);
    Pump();
    EXPECT_FALSE(IsIconic(window));
    EXPECT_TRUE(Screen().IsShown(window));
    // And the other way: minimised from the desktop, the window system follows.
    Screen().MinimizeFromTaskList(window);
    Pump();
    EXPECT_TRUE(IsIconic(window));
}

TEST_F(WindowTest, ThePointerLeavingOurWindowsIsToldAndItsPlaceKept) {
    bool left = false;
    std::string cls = RegisterLogging([&](HWND w, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_MOUSEMOVE) {
            TRACKMOUSEEVENT request;
            request.dwFlags = TME_LEAVE;
            request.hwndTrack = w;
            // TME_LEAVE is asked for again on each move, so the next departure is told with
            // WM_MOUSELEAVE.
            TrackMouseEvent(request);
        }
        if (m == WM_MOUSELEAVE)
            left = true;
        return std::nullopt;
    });
    HWND window = CreateWindowEx(0, cls, "Sale", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 150);
    Pump();
    Screen().MouseMove(CentreOf(window));
    Pump();
    ASSERT_FALSE(left);
    Screen().PointerLeaves({900, 700});
    Pump();
    EXPECT_TRUE(left);
    POINT p;
    GetCursorPos(p);
    // The point 900,700 lies outside the window's 10..210 by 10..160, yet the cursor position
    // follows the pointer there.
    EXPECT_EQ(p, (POINT{900, 700}));
    DestroyWindow(window);
}
