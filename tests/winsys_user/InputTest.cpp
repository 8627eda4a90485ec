/*
 * Tests input handling: hit testing of framed windows, push button clicks and keyboard navigation,
 * dragging the frame, caption buttons, capture, hover and leave tracking, double clicks, window
 * regions, cursors and Alt+F4. Input goes in through the headless screen's mouse and key calls and
 * only queues messages, so each check follows a Pump that dispatches them. Framed windows all take
 * the same placement, 400x300 at (100, 80), and expected points are computed from it and from
 * system metrics.
 */
#include "HeadlessFixture.h"

#include "winsys/gdi/Shapes.h"

#include <algorithm>
#include <thread>

using namespace winsys;
using namespace winsys::testing;

namespace {

class InputTest : public HeadlessTest {
protected:
    static constexpr int Left = 100, Top = 80, Width = 400, Height = 300;

    HWND MakeFramed(DWORD style = WS_OVERLAPPEDWINDOW) {
        return CreateWindowEx(0, WC_DIALOG, "Frame", style | WS_VISIBLE, Left, Top, Width, Height);
    }
};

TEST_F(InputTest, PlainFrameHitTesting) {
    HWND sizable = MakeFramed();
    const int border = GetSystemMetrics(SM_CXFRAME);
    const int caption = GetSystemMetrics(SM_CYCAPTION);
    const int button = GetSystemMetrics(SM_CXSIZE);
    // captionY is the middle row of the caption bar, just below the top sizing border.
    const int captionY = Top + border + caption / 2;
    // Caption buttons sit right to left two pixels apart, the close button two pixels from the border.
    const int closeX = Left + Width - border - 2 - button / 2;
    struct Case {
        POINT Point;
        int Expected;
    } cases[] = {
        {{Left + Width / 2, Top + Height / 2}, HTCLIENT},
        {{Left + Width / 2, captionY}, HTCAPTION},
        {{closeX, captionY}, HTCLOSE},
        {{closeX - (button + 2), captionY}, HTMAXBUTTON},
        {{closeX - 2 * (button + 2), captionY}, HTMINBUTTON},
        {{Left + 2, Top + Height / 2}, HTLEFT},
        {{Left + Width - 2, Top + Height / 2}, HTRIGHT},
        {{Left + Width / 2, Top + 2}, HTTOP},
        {{Left + Width / 2, Top + Height - 2}, HTBOTTOM},
        {{Left + 2, Top + 2}, HTTOPLEFT},
        {{Left + Width - 2, Top + 2}, HTTOPRIGHT},
        {{Left + 2, Top + Height - 2}, HTBOTTOMLEFT},
        {{Left + Width - 2, Top + Height - 2}, HTBOTTOMRIGHT},
        {{Left - 5, Top + Height / 2}, HTNOWHERE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SendMessage(sizable, WM_NCHITTEST, 0, PointToLParam(c.Point)), c.Expected)
            << c.Point.x << "," << c.Point.y;

    // A dialog frame cannot be sized and has only a close button.
    DestroyWindow(sizable);
    HWND fixed = MakeFramed(WS_POPUP | WS_CAPTION | WS_SYSMENU);
    // A fixed frame answers HTBORDER on its edge, even at a corner, instead of a sizing code.
    EXPECT_EQ(SendMessage(fixed, WM_NCHITTEST, 0, PointToLParam({Left + 1, Top + Height / 2})), HTBORDER);
    EXPECT_EQ(SendMessage(fixed, WM_NCHITTEST, 0, PointToLParam({Left + 1, Top + 1})), HTBORDER);
    int fixedCaptionY = Top + GetSystemMetrics(SM_CXFIXEDFRAME) + caption / 2;
    int fixedCloseX = Left + Width - GetSystemMetrics(SM_CXFIXEDFRAME) - 2 - button / 2;
    EXPECT_EQ(SendMessage(fixed, WM_NCHITTEST, 0, PointToLParam({fixedCloseX, fixedCaptionY})), HTCLOSE);
    // One slot left of close there is only caption, because this style has no maximise or minimise
    // button.
    EXPECT_EQ(SendMessage(fixed, WM_NCHITTEST, 0, PointToLParam({fixedCloseX - button - 2, fixedCaptionY})),
              HTCAPTION);
}

TEST_F(InputTest, ClickOnPushButtonTellsTheParent) {
    std::vector<std::pair<WPARAM, LPARAM>> commands;
    std::string cls = RegisterLogging([&](HWND, UINT m, WPARAM wp, LPARAM lp) -> std::optional<LRESULT> {
        if (m == WM_COMMAND)
            commands.emplace_back(wp, lp);
        return std::nullopt;
    });
    HWND parent = CreateWindowEx(0, cls, "Parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 300, 200);
    // Id 42 must come back as the low word of WM_COMMAND's wParam with BN_CLICKED above it, and
    // the button's handle in lParam. The click also gives the button the focus.
    HWND button = CreateWindowEx(0, WC_BUTTON, "Press", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 20, 20, 100, 30,
                                 parent, 42);
    POINT centre = CentreOf(button);

    Screen().Click(centre);
    Pump();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].first, MAKEWPARAM(42, BN_CLICKED));
    EXPECT_EQ(commands[0].second, LPARAM(button));
    EXPECT_EQ(GetFocus(), button);

    // Pressed on the button but released elsewhere: no click, and the capture is gone.
    Screen().MouseDown(centre);
    // Releasing 200 pixels away, off the button, cancels the click.
    Screen().MouseMove({centre.x + 200, centre.y});
    Screen().MouseUp({centre.x + 200, centre.y});
    Pump();
    EXPECT_EQ(commands.size(), 1u);
    EXPECT_EQ(GetCapture(), nullptr);

    // A disabled button is not clicked.
    EnableWindow(button, false);
    Screen().Click(centre);
    Pump();
    EXPECT_EQ(commands.size(), 1u);
    DestroyWindow(parent);
}

TEST_F(InputTest, KeyboardPressesButtonsAndMovesFocus) {
    std::vector<int> clicked;
    std::string cls = RegisterLogging([&](HWND, UINT m, WPARAM wp, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_COMMAND)
            clicked.push_back(LOWORD(wp));
        return std::nullopt;
    });
    HWND parent = CreateWindowEx(0, cls, "Keys", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 300, 200);
    HWND edit =
        CreateWindowEx(0, WC_EDIT, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 10, 100, 22, parent, 1);
    HWND first =
        CreateWindowEx(0, WC_BUTTON, "First", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 40, 80, 25, parent, 2);
    HWND second =
        CreateWindowEx(0, WC_BUTTON, "Second", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 100, 40,
                       80, 25, parent, 3);
    // The tab order follows creation: edit, first, second.
    SetFocus(edit);

    Screen().PressKey(VK_TAB);
    Pump();
    EXPECT_EQ(GetFocus(), first);
    Screen().KeyDown(VK_SPACE);
    Pump();
    EXPECT_TRUE(SendMessage(first, BM_GETSTATE) & BST_PUSHED);
    EXPECT_TRUE(clicked.empty()); // a button is clicked when the space key comes up
    Screen().KeyUp(VK_SPACE);
    Pump();
    EXPECT_EQ(clicked, (std::vector<int>{2}));

    // Return on the focused push button clicks it, giving id 2 again. Two tabs pass second and
    // wrap to the edit. Return from the edit clicks the default button, id 3, and Escape gives
    // IDCANCEL.
    Screen().PressKey(VK_RETURN); // the focused push button
    Screen().PressKey(VK_TAB);
    Screen().PressKey(VK_TAB); // wraps round to the edit
    Pump();
    EXPECT_EQ(GetFocus(), edit);
    Screen().PressKey(VK_RETURN); // from the edit: the default button
    Screen().PressKey(VK_ESCAPE);
    Pump();
    EXPECT_EQ(clicked, (std::vector<int>{2, 2, 3, IDCANCEL}));
    (void)second;
    DestroyWindow(parent);
}

TEST_F(InputTest, DraggingTheFrameMovesAndSizesTheWindow) {
    HWND window = MakeFramed();
    const int border = GetSystemMetrics(SM_CXFRAME);
    struct Case {
        POINT Grab;
        POINT Delta;
        RECT Expected;
    } cases[] = {
        {{Left + 60, Top + border + 5},
         {30, 20},
         {Left + 30, Top + 20, Left + Width + 30, Top + Height + 20}},
        {{Left + Width - 2, Top + Height - 2}, {-50, 40}, {Left, Top, Left + Width - 50, Top + Height + 40}},
        {{Left + 2, Top + Height / 2}, {25, 0}, {Left + 25, Top, Left + Width, Top + Height}},
    };
    // Each case first puts the window back at the common placement, then drags in two moves,
    // halfway and then to the end. The caption moves the whole window, the bottom-right corner
    // moves right and bottom, and the left border moves only the left edge.
    for (const Case& c : cases) {
        MoveWindow(window, Left, Top, Width, Height);
        Screen().MouseDown(c.Grab);
        Screen().MouseMove({c.Grab.x + c.Delta.x / 2, c.Grab.y + c.Delta.y / 2});
        Screen().MouseMove({c.Grab.x + c.Delta.x, c.Grab.y + c.Delta.y});
        Screen().MouseUp({c.Grab.x + c.Delta.x, c.Grab.y + c.Delta.y});
        Pump();
        RECT r;
        GetWindowRect(window, r);
        EXPECT_EQ(r, c.Expected) << c.Grab.x << "," << c.Grab.y;
    }
    // Sizing stops at the smallest size the window allows.
    MoveWindow(window, Left, Top, Width, Height);
    Screen().MouseDown({Left + Width - 2, Top + Height - 2});
    // Dragging the corner onto the window's own top-left would make it empty; the size must stay
    // above the border and caption.
    Screen().MouseMove({Left, Top});
    Screen().MouseUp({Left, Top});
    Pump();
    RECT r;
    GetWindowRect(window, r);
    EXPECT_GT(r.Width(), 2 * border);
    EXPECT_GT(r.Height(), GetSystemMetrics(SM_CYCAPTION));
}

TEST_F(InputTest, AWindowDestroyedWhileItsFrameIsHeldLetsTheNextMoveThrough) {
    const std::string logging = RegisterLogging();
    const int border = GetSystemMetrics(SM_CXFRAME), caption = GetSystemMetrics(SM_CYCAPTION);
    const int button = GetSystemMetrics(SM_CXSIZE);
    HWND other = CreateWindowEx(0, logging, "", WS_POPUP | WS_VISIBLE, 600, 100, 200, 200);
    // The grabs are a caption move, a corner size and a press on the close button, each on a fresh
    // window destroyed while the button is held.
    const POINT grabs[] = {
        {Left + 60, Top + border + caption / 2},                              // the caption: a move
        {Left + Width - 2, Top + Height - 2},                                 // a corner: sizing
        {Left + Width - border - 2 - button / 2, Top + border + caption / 2}, // the close button
    };
    for (POINT grab : grabs) {
        HWND window = MakeFramed();
        Screen().MouseDown(grab);
        Pump();
        DestroyWindow(window);
        Log.clear();
        // (700, 200) lies over other (600..800 by 100..300), so a WM_MOUSEMOVE in the log shows
        // the move was delivered after the held window was gone.
        Screen().MouseMove({700, 200});
        Pump();
        EXPECT_NE(std::count(Log.begin(), Log.end(), UINT(WM_MOUSEMOVE)), 0) << grab.x << "," << grab.y;
        Screen().MouseUp({700, 200});
        Pump();
    }
    DestroyWindow(other);
}

TEST_F(InputTest, CaptionButtonsMaximiseRestoreMinimiseAndClose) {
    HWND window = MakeFramed();
    const int border = GetSystemMetrics(SM_CXFRAME), button = GetSystemMetrics(SM_CXSIZE);
    // Slot 0 is close, 1 maximise and 2 minimise. The point is worked out from the current
    // rectangle, because maximising moves the window.
    auto buttonPoint = [&](int slot) {
        RECT r;
        GetWindowRect(window, r);
        return POINT{r.right - border - 2 - button / 2 - slot * (button + 2),
                     r.top + border + GetSystemMetrics(SM_CYCAPTION) / 2};
    };
    Screen().Click(buttonPoint(1));
    Pump();
    ASSERT_TRUE(IsZoomed(window));
    RECT r;
    GetWindowRect(window, r);
    // Maximised, the window fills the 1024x768 screen, while the placement keeps the normal
    // rectangle that restoring brings back.
    EXPECT_EQ(r, (RECT{0, 0, 1024, 768}));
    WINDOWPLACEMENT placement;
    GetWindowPlacement(window, placement);
    EXPECT_EQ(placement.showCmd, UINT(SW_SHOWMAXIMIZED));
    EXPECT_EQ(placement.rcNormalPosition, (RECT{Left, Top, Left + Width, Top + Height}));

    Screen().Click(buttonPoint(1));
    Pump();
    GetWindowRect(window, r);
    EXPECT_EQ(r, (RECT{Left, Top, Left + Width, Top + Height}));

    Screen().Click(buttonPoint(2));
    Pump();
    EXPECT_TRUE(IsIconic(window));
    EXPECT_FALSE(Screen().IsShown(window));
    ShowWindow(window, SW_RESTORE);
    EXPECT_TRUE(Screen().IsShown(window));

    // Pressing close and leaving the button before release does nothing.
    Screen().MouseDown(buttonPoint(0));
    Screen().MouseMove({Left + 50, Top + 50});
    Screen().MouseUp({Left + 50, Top + 50});
    Pump();
    ASSERT_TRUE(IsWindow(window));
    Screen().Click(buttonPoint(0));
    Pump();
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(InputTest, CaptureKeepsTheMouseOnOneWindow) {
    std::vector<POINT> moves;
    std::string cls = RegisterLogging([&](HWND, UINT m, WPARAM, LPARAM lp) -> std::optional<LRESULT> {
        if (m == WM_MOUSEMOVE)
            moves.push_back({GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
        return std::nullopt;
    });
    HWND window = CreateWindowEx(0, cls, "", WS_POPUP | WS_VISIBLE, 100, 100, 50, 50);
    // While captured, a move at (10, 20), outside the window, still reaches it in client
    // coordinates relative to its corner at (100, 100): (-90, -80). After release, the move at
    // (12, 20) is over no part of the window and is not logged.
    SetCapture(window);
    Screen().MouseMove({10, 20});
    Pump();
    ReleaseCapture();
    Screen().MouseMove({12, 20});
    Pump();
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0], (POINT{-90, -80}));
    DestroyWindow(window);
}

TEST_F(InputTest, HoverAndLeaveAreReportedToATrackingWindow) {
    std::vector<UINT> seen;
    HWND window = nullptr;
    std::string cls = RegisterLogging([&](HWND w, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_MOUSEMOVE && seen.empty()) {
            // The first move asks for hover after 10 ms and for leave. The 20 ms sleep passes the
            // hover time, and the move to (300, 300) leaves the window.
            TRACKMOUSEEVENT track{TME_HOVER | TME_LEAVE, w, 10};
            TrackMouseEvent(track);
            seen.push_back(m);
        } else if (m == WM_MOUSEHOVER || m == WM_MOUSELEAVE) {
            seen.push_back(m);
        }
        return std::nullopt;
    });
    window = CreateWindowEx(0, cls, "", WS_POPUP | WS_VISIBLE, 100, 100, 50, 50);
    Screen().MouseMove({120, 120});
    Pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    Pump();
    Screen().MouseMove({300, 300});
    Pump();
    EXPECT_EQ(seen, (std::vector<UINT>{WM_MOUSEMOVE, WM_MOUSEHOVER, WM_MOUSELEAVE}));
    DestroyWindow(window);
}

TEST_F(InputTest, SecondQuickClickIsADoubleClick) {
    std::vector<UINT> clicks;
    std::string cls = RegisterLogging([&](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_LBUTTONDOWN || m == WM_LBUTTONDBLCLK)
            clicks.push_back(m);
        return std::nullopt;
    });
    WNDCLASS plain;
    plain.lpszClassName = "NoDouble";
    plain.lpfnWndProc = [&](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
        if (m == WM_LBUTTONDOWN || m == WM_LBUTTONDBLCLK)
            clicks.push_back(m);
        return DefWindowProc(w, m, wp, lp);
    };
    RegisterClass(plain);
    HWND wants = CreateWindowEx(0, cls, "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50);
    HWND doesNot = CreateWindowEx(0, "NoDouble", "", WS_POPUP | WS_VISIBLE, 100, 0, 50, 50);
    // Three clicks on each window; neither class has CS_DBLCLKS, so all six presses arrive as
    // WM_LBUTTONDOWN.
    for (POINT p : {POINT{10, 10}, POINT{110, 10}}) {
        Screen().Click(p);
        Screen().Click(p);
        Screen().Click(p);
    }
    Pump();
    // Only a class that asks for double clicks gets them; the logging class asked for none either.
    EXPECT_EQ(clicks, (std::vector<UINT>(6, WM_LBUTTONDOWN)));
    clicks.clear();
    SendMessage(wants, WM_NULL);
    DestroyWindow(wants);
    DestroyWindow(doesNot);

    WNDCLASS doubles = plain;
    doubles.lpszClassName = "Doubles";
    doubles.style = CS_DBLCLKS;
    RegisterClass(doubles);
    HWND window = CreateWindowEx(0, "Doubles", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50);
    Screen().Click({10, 10});
    // The second click, one pixel away and soon after, is a double click. The third is a plain
    // press again, so a double click does not chain into another.
    Screen().Click({11, 10});
    Screen().Click({10, 10});
    Pump();
    EXPECT_EQ(clicks, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONDOWN}));
    DestroyWindow(window);
}

TEST_F(InputTest, WindowRegionShapesHitTestingAndTheScreen) {
    std::vector<HWND> clicked;
    std::string cls = RegisterLogging([&](HWND w, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_LBUTTONDOWN)
            clicked.push_back(w);
        return std::nullopt;
    });
    HWND below = CreateWindowEx(0, cls, "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200);
    HWND above = CreateWindowEx(0, cls, "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200);
    // The region keeps only the left 100 columns of the upper window.
    SetWindowRgn(above, CreateRectRgn(0, 0, 100, 200), true);
    // Paint the upper window red over its whole rectangle and see only its shape on the screen.
    Pump();
    HDC dc = GetDC(above);
    FillRect(*dc, RECT{0, 0, 200, 200}, CreateSolidBrush(RGB(255, 0, 0)));
    ReleaseDC(above, dc);
    Pump();
    Bitmap shot = Screen().Screenshot();
    EXPECT_EQ(shot.GetPixel(50, 50), RGB(255, 0, 0));
    EXPECT_NE(shot.GetPixel(150, 50), RGB(255, 0, 0));
    // The point goes through the cut-away part to the window below (which then comes up).
    Screen().Click({50, 50});
    // (150, 50) is outside the upper window's region, so the press goes to the window below.
    Screen().Click({150, 50});
    Pump();
    EXPECT_EQ(clicked, (std::vector<HWND>{above, below}));

    DestroyWindow(above);
    DestroyWindow(below);
}

} // namespace

namespace {

TEST_F(InputTest, CursorFollowsWhatIsUnderTheMouse) {
    HWND window = MakeFramed();
    HWND edit = CreateWindowEx(0, WC_EDIT, "", WS_CHILD | WS_VISIBLE, 20, 20, 100, 22, window);
    struct Case {
        POINT Point;
        int Cursor;
    } cases[] = {
        {CentreOf(edit), IDC_IBEAM},
        {{Left + 1, Top + Height / 2}, IDC_SIZEWE},
        {{Left + Width / 2, Top + Height - 1}, IDC_SIZENS},
        {{Left + Width - 1, Top + Height - 1}, IDC_SIZENWSE},
        {{Left + Width / 2, Top + Height / 2}, IDC_ARROW},
    };
    for (const Case& c : cases) {
        Screen().MouseMove(c.Point);
        Pump();
        EXPECT_EQ(Screen().Cursor(), c.Cursor) << c.Point.x << "," << c.Point.y;
    }
    // SetCursor answers the cursor it replaces.
    EXPECT_EQ(SetCursor(IDC_WAIT), IDC_ARROW);
    EXPECT_EQ(Screen().Cursor(), IDC_WAIT);
}

} // namespace

namespace {

TEST_F(InputTest, AltF4ClosesTheTopLevelWindowOfTheFocus) {
    HWND window = MakeFramed();
    HWND button = CreateWindowEx(0, WC_BUTTON, "Focus", WS_CHILD | WS_VISIBLE, 10, 10, 80, 25, window);
    SetFocus(button);
    Screen().PressKey(VK_F4); // without Alt: nothing
    Pump();
    ASSERT_TRUE(IsWindow(window));
    // F4 while VK_MENU is held closes the top-level window that holds the focused button.
    Screen().KeyDown(VK_MENU);
    Screen().PressKey(VK_F4);
    Screen().KeyUp(VK_MENU);
    Pump();
    EXPECT_FALSE(IsWindow(window));
}

} // namespace
