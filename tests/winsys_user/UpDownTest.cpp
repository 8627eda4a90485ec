// The up-down control: clicks on its halves step the position inside the range, tell the parent
// and write the buddy's text.
#include "HeadlessFixture.h"

#include "winsys/user/UpDown.h"

using namespace winsys;
using namespace winsys::testing;

namespace {

// The fixture gives each test one parent and one buddy, both made in the constructor; Make adds
// the control under test to them.
class UpDownTest : public HeadlessTest {
protected:
    // The parent's procedure records each WM_VSCROLL or WM_HSCROLL with the high word of wParam as
    // the position, and returns nullopt so default handling still runs; the edit child with id 1
    // is the buddy.
    UpDownTest() {
        const std::string cls = RegisterLogging([this](HWND, UINT m, WPARAM wp, LPARAM) -> std::optional<LRESULT> {
            if (m == WM_VSCROLL || m == WM_HSCROLL)
                Notices.push_back({m, int(HIWORD(wp))});
            return std::nullopt;
        });
        Parent = CreateWindowEx(0, cls, "Up-down", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200);
        Buddy = CreateWindowEx(0, WC_EDIT, "", WS_CHILD | WS_VISIBLE, 10, 10, 60, 20, Parent, 1);
    }
    // Only the parent is destroyed; the buddy and any control from Make are its children and go
    // with it.
    ~UpDownTest() override { DestroyWindow(Parent); }

    // Each control gets id 2, sits beside the buddy at 80,10 with size 20 by 40, and is tied to
    // the buddy through UDM_SETBUDDY before any click.
    HWND Make(DWORD style) {
        HWND control = CreateWindowEx(0, UPDOWN_CLASS, "", WS_CHILD | WS_VISIBLE | style, 80, 10, 20, 40, Parent, 2);
        SendMessage(control, UDM_SETBUDDY, WPARAM(Buddy));
        return control;
    }
    // Half 1 is clicked 3 pixels in from the top, or from the left when UDS_HORZ is set; any other
    // value clicks 3 pixels in from the bottom or right. The pump lets the notices reach the
    // parent before the caller checks them.
    void ClickHalf(HWND control, int half) {
        RECT r;
        GetWindowRect(control, r);
        const bool horizontal = GetWindowLong(control, GWL_STYLE) & UDS_HORZ;
        Screen().Click(horizontal ? POINT{half == 1 ? r.left + 3 : r.right - 3, r.top + r.Height() / 2}
                                  : POINT{r.left + r.Width() / 2, half == 1 ? r.top + 3 : r.bottom - 3});
        Pump();
    }

    struct Notice {
        UINT Message;
        int Position;
        bool operator==(const Notice&) const = default;
    };
    HWND Parent, Buddy;
    std::vector<Notice> Notices;
};

TEST_F(UpDownTest, ClicksStepThePositionInsideTheRange) {
    HWND control = Make(UDS_SETBUDDYINT);
    SendMessage(control, UDM_SETRANGE32, 0, 2);
    EXPECT_EQ(SendMessage(control, UDM_SETPOS32, 0, 1), 0);
    Pump();
    // With range 0..2 from position 1, three clicks on half 1 go to 2 and stay there, each still
    // telling 2; half 2 then steps back to 1.
    for (int half : {1, 1, 1, 2})
        ClickHalf(control, half);
    EXPECT_EQ(SendMessage(control, UDM_GETPOS32), 1);
    EXPECT_EQ(GetWindowText(Buddy), "1");
    EXPECT_EQ(Notices, (std::vector<Notice>{{WM_VSCROLL, 2}, {WM_VSCROLL, 2}, {WM_VSCROLL, 2}, {WM_VSCROLL, 1}}));
    // After the clicks no half is left pressed.
    EXPECT_EQ(UpDownPressedHalf(control), 0);

    // A range given high end first runs the other way; positions outside it are pulled in.
    SendMessage(control, UDM_SETRANGE32, 10, 5);
    // The range 10..5 does not hold position 1, so it is pulled to 5.
    EXPECT_EQ(SendMessage(control, UDM_GETPOS32), 5);
    ClickHalf(control, 1);
    EXPECT_EQ(SendMessage(control, UDM_GETPOS32), 5);
    ClickHalf(control, 2);
    EXPECT_EQ(SendMessage(control, UDM_GETPOS32), 6);
    int low = 0, high = 0;
    // The ends come back in the order they were set, not sorted.
    SendMessage(control, UDM_GETRANGE32, WPARAM(&low), PtrToLParam(&high));
    EXPECT_EQ(low, 10);
    EXPECT_EQ(high, 5);
}

TEST_F(UpDownTest, AHorizontalOneTellsThroughTheHorizontalMessageAndLeavesTheBuddyWithoutTheStyle) {
    HWND control = Make(UDS_HORZ);
    SetWindowText(Buddy, "x");
    Pump();
    // The horizontal control starts at 0: the right half leaves it at 0, then the left half twice
    // gives 1 and 2.
    ClickHalf(control, 2);
    ClickHalf(control, 1);
    ClickHalf(control, 1);
    EXPECT_EQ(Notices, (std::vector<Notice>{{WM_HSCROLL, 0}, {WM_HSCROLL, 1}, {WM_HSCROLL, 2}}));
    // Without UDS_SETBUDDYINT the buddy's text is never rewritten.
    EXPECT_EQ(GetWindowText(Buddy), "x");
}

} // namespace
