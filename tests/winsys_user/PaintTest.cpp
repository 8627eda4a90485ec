#include "HeadlessFixture.h"

#include "winsys/gdi/Shapes.h"

using namespace winsys;
using namespace winsys::testing;

namespace {

class PaintTest : public HeadlessTest {
protected:
    // A window class that paints its client area in one colour and records what it was asked to paint.
    std::string RegisterSolid(COLORREF colour) {
        return RegisterLogging([this, colour](HWND w, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (m != WM_PAINT)
                return std::nullopt;
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(w, ps);
            Painted.push_back(ps.rcPaint);
            FillRect(*dc, RECT{0, 0, 1000, 1000}, CreateSolidBrush(colour));
            EndPaint(w, ps);
            return 0;
        });
    }

    std::vector<RECT> Painted;
};

TEST_F(PaintTest, OnlyInvalidPartsArePaintedAndOnlyOnce) {
    HWND window = CreateWindowEx(0, RegisterSolid(RGB(9, 9, 9)), "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    Pump();
    ASSERT_EQ(Painted.size(), 1u);
    EXPECT_EQ(Painted[0], (RECT{0, 0, 100, 100}));
    Pump();
    EXPECT_EQ(Painted.size(), 1u);

    RECT part{10, 20, 30, 40};
    InvalidateRect(window, &part, false);
    Pump();
    ASSERT_EQ(Painted.size(), 2u);
    EXPECT_EQ(Painted[1], part);

    InvalidateRect(window, nullptr, true);
    ValidateRect(window, nullptr);
    Pump();
    EXPECT_EQ(Painted.size(), 2u);

    ShowWindow(window, SW_HIDE);
    InvalidateRect(window, nullptr, true);
    Pump();
    EXPECT_EQ(Painted.size(), 2u); // hidden windows wait until they are shown
    DestroyWindow(window);
}

TEST_F(PaintTest, ParentPaintingLeavesChildrenAndSiblingsAbove) {
    HWND parent =
        CreateWindowEx(0, RegisterSolid(RGB(200, 0, 0)), "", WS_POPUP | WS_VISIBLE, 100, 100, 200, 200);
    HWND lower =
        CreateWindowEx(0, RegisterSolid(RGB(0, 0, 200)), "", WS_CHILD | WS_VISIBLE, 10, 10, 80, 80, parent);
    HWND upper =
        CreateWindowEx(0, RegisterSolid(RGB(0, 200, 0)), "", WS_CHILD | WS_VISIBLE, 50, 50, 80, 80, parent);
    Pump();
    InvalidateRect(parent, nullptr, true);
    InvalidateRect(lower, nullptr, true);
    Pump();
    Bitmap shot = Screen().Screenshot();
    EXPECT_EQ(shot.GetPixel(100 + 5, 100 + 5), RGB(200, 0, 0));
    EXPECT_EQ(shot.GetPixel(100 + 20, 100 + 20), RGB(0, 0, 200));
    EXPECT_EQ(shot.GetPixel(100 + 70, 100 + 70), RGB(0, 200, 0)); // the lower child does not paint over it
    EXPECT_EQ(shot.GetPixel(100 + 150, 100 + 150), RGB(200, 0, 0));

    // Moving a child uncovers its old place, which the parent repaints.
    MoveWindow(upper, 120, 120, 40, 40);
    Pump();
    shot = Screen().Screenshot();
    EXPECT_EQ(shot.GetPixel(100 + 100, 100 + 100), RGB(200, 0, 0));
    EXPECT_EQ(shot.GetPixel(100 + 130, 100 + 130), RGB(0, 200, 0));
    DestroyWindow(parent);
}

// A child reaching past the client area is cut at its edge; the frame there is still drawn.
TEST_F(PaintTest, AChildReachingIntoTheFrameLeavesTheFrameDrawn) {
    HWND window = CreateWindowEx(0, RegisterSolid(RGB(1, 100, 1)), "Framed", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                 300, 200, 200, 150);
    RECT client;
    GetClientRect(window, client);
    HWND child = CreateWindowEx(0, RegisterSolid(RGB(0, 0, 200)), "", WS_CHILD | WS_VISIBLE, client.right - 20,
                                10, 60, 30, window);
    Pump();
    const Bitmap shot = Screen().Screenshot();
    const int border = GetSystemMetrics(SM_CXFRAME), caption = GetSystemMetrics(SM_CYCAPTION);
    const int frameX = 300 + 200 - border / 2 - 1, childY = 200 + border + caption + 20;
    EXPECT_EQ(shot.GetPixel(frameX - border, childY), RGB(0, 0, 200));
    EXPECT_EQ(shot.GetPixel(frameX, childY), shot.GetPixel(frameX, childY + 60)); // the frame as below the child
    DestroyWindow(child);
    DestroyWindow(window);
}

TEST_F(PaintTest, ScreenShowsTheFrameAndTheClientAtTheWindowsPlace) {
    HWND window = CreateWindowEx(0, RegisterSolid(RGB(1, 100, 1)), "Shown", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                 300, 200, 200, 150);
    Pump();
    Bitmap shot = Screen().Screenshot();
    int border = GetSystemMetrics(SM_CXFRAME), caption = GetSystemMetrics(SM_CYCAPTION);
    EXPECT_EQ(shot.GetPixel(300 + 100, 200 + border + caption + 20), RGB(1, 100, 1));
    EXPECT_EQ(shot.GetPixel(300 + border + 2, 200 + border + caption / 2), GetSysColor(COLOR_ACTIVECAPTION));
    EXPECT_EQ(shot.GetPixel(299, 250), HeadlessBackend::DesktopColour);

    // An inactive frame is drawn in the inactive colour.
    HWND other = CreateWindowEx(0, WC_DIALOG, "Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100);
    Pump();
    EXPECT_EQ(Screen().Screenshot().GetPixel(300 + border + 2, 200 + border + caption / 2),
              GetSysColor(COLOR_INACTIVECAPTION));
    DestroyWindow(other);
    DestroyWindow(window);
}

} // namespace

namespace {

// A painter that holds a device context while its window shrinks must not write past the pixels.
TEST_F(PaintTest, DeviceContextHeldAcrossAShrinkStaysInsideThePixels) {
    HWND window = CreateWindowEx(0, WC_DIALOG, "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300);
    HDC dc = GetWindowDC(window);
    MoveWindow(window, 0, 0, 50, 50);
    FillRect(*dc, RECT{0, 0, 300, 300}, CreateSolidBrush(RGB(7, 7, 7)));
    ReleaseDC(window, dc);
    Pump();
    EXPECT_EQ(Screen().Screenshot().GetPixel(100, 100), HeadlessBackend::DesktopColour);
    DestroyWindow(window);
}

} // namespace
