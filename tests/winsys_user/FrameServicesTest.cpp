// What a window system must offer whoever draws a frame of its own: hit codes that leave room for
// refining, frame painting in its own pass, activation by click that can be refused, suspended
// redrawing, button colours chosen by the parent, and the metrics a frame painter reads.
#include "HeadlessFixture.h"

#include "winsys/gdi/Shapes.h"

#include <algorithm>

using namespace winsys;
using namespace winsys::testing;

namespace {

class FrameServicesTest : public HeadlessTest {
protected:
    static constexpr int Left = 100, Top = 80, Width = 400, Height = 300;

    size_t Count(UINT message) const { return size_t(std::count(Log.begin(), Log.end(), message)); }
};

TEST_F(FrameServicesTest, AreaOutsideTheFrameThicknessIsNowhere) {
    // A frame painter that keeps a sizable window's styles but takes 40 pixels of title and 12 of
    // side borders: past the system's 8-pixel frame those parts are its own to name.
    constexpr int Title = 40, Side = 12;
    std::string cls = RegisterLogging([](HWND, UINT m, WPARAM wp, LPARAM lp) -> std::optional<LRESULT> {
        if (m != WM_NCCALCSIZE || !wp)
            return std::nullopt;
        RECT& r = LParamToPtr<NCCALCSIZE_PARAMS>(lp)->rgrc[0];
        r = {r.left + Side, r.top + Title, r.right - Side, r.bottom - Side};
        return 0;
    });
    HWND w = CreateWindowEx(0, cls, "T", (WS_OVERLAPPEDWINDOW & ~WS_CAPTION) | WS_THICKFRAME | WS_VISIBLE, Left,
                            Top, Width, Height);
    const int frame = GetSystemMetrics(SM_CXFRAME);
    struct Case {
        POINT Point;
        int Expected;
    } cases[] = {
        {{Left + Width / 2, Top + Title / 2}, HTNOWHERE},      // the painter's title strip
        {{Left + frame + 1, Top + Height / 2}, HTNOWHERE},     // its side border, inside the thickness
        {{Left + Width / 2, Top + 2}, HTTOP},                  // the sizing border stays
        {{Left + 2, Top + Height / 2}, HTLEFT},
        {{Left + Width - 2, Top + Height - 2}, HTBOTTOMRIGHT},
        {{Left + Width / 2, Top + Height / 2}, HTCLIENT},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SendMessage(w, WM_NCHITTEST, 0, PointToLParam(c.Point)), c.Expected)
            << c.Point.x << "," << c.Point.y;
}

TEST_F(FrameServicesTest, FrameIsPaintedInItsOwnPassWithTheUpdateRegion) {
    RECT painted{};
    std::string cls = RegisterLogging([&](HWND, UINT m, WPARAM wp, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_NCPAINT && wp > 1)
            painted = reinterpret_cast<const Region*>(wp)->Bounds();
        return std::nullopt;
    });
    HWND w = CreateWindowEx(0, cls, "T", WS_OVERLAPPEDWINDOW | WS_VISIBLE, Left, Top, Width, Height);
    Pump();
    Log.clear();

    RedrawWindow(w, nullptr, RDW_INVALIDATE | RDW_FRAME);
    ValidateRect(w, nullptr); // only the frame is left invalid
    Pump();
    EXPECT_EQ(Count(WM_NCPAINT), 1u);
    EXPECT_EQ(Count(WM_PAINT), 0u);
    EXPECT_EQ(painted, (RECT{0, 0, Width, Height}));

    // Activation changes the frame: it is painted again without waiting for a client paint.
    Log.clear();
    HWND other = CreateWindowEx(0, cls, "O", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 50, 50);
    Pump();
    Log.clear();
    SetActiveWindow(w);
    Pump();
    EXPECT_GE(Count(WM_NCPAINT), 1u);
    DestroyWindow(other);
}

TEST_F(FrameServicesTest, MouseActivationFollowsTheAnswer) {
    struct Case {
        LRESULT Answer;
        bool Activated;
        bool PressDelivered;
    } cases[] = {
        {MA_ACTIVATE, true, true},
        {MA_ACTIVATEANDEAT, true, false},
        {MA_NOACTIVATE, false, true},
        {MA_NOACTIVATEANDEAT, false, false},
    };
    for (const Case& c : cases) {
        LPARAM asked = 0;
        std::string cls = RegisterLogging([&](HWND, UINT m, WPARAM, LPARAM lp) -> std::optional<LRESULT> {
            if (m != WM_MOUSEACTIVATE)
                return std::nullopt;
            asked = lp;
            return c.Answer;
        });
        HWND target = CreateWindowEx(0, cls, "T", WS_OVERLAPPEDWINDOW | WS_VISIBLE, Left, Top, Width, Height);
        HWND other = CreateWindowEx(0, RegisterLogging(), "O", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 600, 0, 50, 50);
        SetActiveWindow(other);
        Pump();
        Log.clear();
        Screen().Click(CentreOf(target));
        Pump();
        EXPECT_EQ(GetActiveWindow() == target, c.Activated) << c.Answer;
        EXPECT_EQ(Count(WM_LBUTTONDOWN) == 1, c.PressDelivered) << c.Answer;
        EXPECT_EQ(asked, MAKELPARAM(unsigned(HTCLIENT), WM_LBUTTONDOWN));
        DestroyWindow(target);
        DestroyWindow(other);
    }
}

TEST_F(FrameServicesTest, SuspendedRedrawingHoldsPaintsBack) {
    HWND w = CreateWindowEx(0, RegisterLogging(), "T", WS_OVERLAPPEDWINDOW | WS_VISIBLE, Left, Top, Width, Height);
    Pump();
    SendMessage(w, WM_SETREDRAW, 0);
    Log.clear();
    InvalidateRect(w, nullptr, true);
    Pump();
    EXPECT_EQ(Count(WM_PAINT), 0u);

    SendMessage(w, WM_SETREDRAW, 1);
    Pump();
    EXPECT_EQ(Count(WM_PAINT), 1u); // what was invalidated meanwhile is painted once allowed
}

TEST_F(FrameServicesTest, ParentChoosesThePushButtonsBackground) {
    const Brush red = CreateSolidBrush(RGB(200, 0, 0));
    HWND askedBy = nullptr;
    std::string cls = RegisterLogging([&](HWND, UINT m, WPARAM, LPARAM lp) -> std::optional<LRESULT> {
        if (m != WM_CTLCOLORBTN)
            return std::nullopt;
        askedBy = reinterpret_cast<HWND>(lp);
        return reinterpret_cast<LRESULT>(&red);
    });
    HWND parent = CreateWindowEx(0, cls, "P", WS_POPUP | WS_VISIBLE, Left, Top, Width, Height);
    HWND button = CreateWindowEx(0, WC_BUTTON, "", WS_CHILD | WS_VISIBLE, 20, 20, 100, 40, parent, 7);
    Pump();
    EXPECT_EQ(askedBy, button);
    EXPECT_EQ(Screen().Screenshot().GetPixel(Left + 20 + 50, Top + 20 + 20), RGB(200, 0, 0));
}

TEST_F(FrameServicesTest, MetricsAgreeWithWhatTheSystemDraws) {
    HWND w = CreateWindowEx(0, RegisterLogging(), "T", WS_OVERLAPPEDWINDOW | WS_VISIBLE, Left, Top, Width, Height);
    RECT window, client;
    GetWindowRect(w, window);
    GetClientRect(w, client);
    EXPECT_EQ(window.Width() - client.Width(), 2 * GetSystemMetrics(SM_CXFRAME));
    EXPECT_EQ(window.Height() - client.Height(), 2 * GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION));
    SIZE screen = Screen().ScreenSize();
    struct Case {
        int Index;
        int Expected;
    } cases[] = {
        {SM_CXMAXIMIZED, screen.cx}, {SM_CYMAXIMIZED, screen.cy}, {SM_CXEDGE, 2},   {SM_CYEDGE, 2},
        {SM_CXHSCROLL, 17},          {SM_CYVSCROLL, 17},          {SM_CXSMICON, 16}, {SM_CYMENU, 20},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetSystemMetrics(c.Index), c.Expected) << c.Index;
}

} // namespace
