// Check boxes, radio buttons and group boxes of the button class.
#include "HeadlessFixture.h"

using namespace winsys;
using namespace winsys::testing;

namespace {

// The parent belongs to a logging class whose handler records the button handle of every
// BN_CLICKED notification in Clicked. Each test creates its buttons as children of Parent.
class CheckButtonTest : public HeadlessTest {
protected:
    CheckButtonTest() {
        // The handler returns nullopt, so every message still goes on to DefWindowProc. For
        // WM_COMMAND, lp carries the sending button's handle.
        const std::string cls = RegisterLogging([this](HWND, UINT m, WPARAM wp, LPARAM lp) -> std::optional<LRESULT> {
            if (m == WM_COMMAND && HIWORD(wp) == BN_CLICKED)
                Clicked.push_back(reinterpret_cast<HWND>(lp));
            return std::nullopt;
        });
        Parent = CreateWindowEx(0, cls, "Buttons", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300);
    }
    ~CheckButtonTest() override { DestroyWindow(Parent); }

    // Every button gets id 7 and a 150x20 rectangle at x 10; callers stack buttons by y.
    HWND Make(DWORD style, int y, const char* text = "Option") {
        return CreateWindowEx(0, WC_BUTTON, text, WS_CHILD | WS_VISIBLE | style, 10, y, 150, 20, Parent, 7);
    }
    // BM_GETCHECK answers 0 for unchecked, 1 for checked and 2 for indeterminate.
    static UINT Check(HWND button) { return UINT(SendMessage(button, BM_GETCHECK)); }

    HWND Parent;
    std::vector<HWND> Clicked;
};

TEST_F(CheckButtonTest, ClicksChangeTheCheckOfTheAutomaticKindsOnly) {
    // AfterClicks lists the expected check after each successive click. BS_AUTO3STATE cycles 1, 2,
    // 0, the manual kinds stay 0, and an automatic radio button stays checked when clicked again.
    const struct {
        DWORD Style;
        std::vector<UINT> AfterClicks;
    } cases[] = {
        {BS_CHECKBOX, {0, 0}},
        {BS_AUTOCHECKBOX, {1, 0}},
        {BS_3STATE, {0, 0}},
        {BS_AUTO3STATE, {1, 2, 0}},
        {BS_RADIOBUTTON, {0, 0}},
        {BS_AUTORADIOBUTTON, {1, 1}},
        {BS_PUSHBUTTON, {0}},
    };
    for (const auto& c : cases) {
        // Each case makes one button at the same spot and destroys it at the end, so nothing from
        // an earlier case lies under the click.
        HWND button = Make(c.Style | WS_GROUP, 10);
        Pump();
        Clicked.clear();
        for (UINT expected : c.AfterClicks) {
            Screen().Click(CentreOf(button));
            Pump();
            EXPECT_EQ(Check(button), expected) << "style " << c.Style;
        }
        // Every click notifies the parent once, even for kinds whose check does not change, so the
        // list holds one handle per expected value.
        EXPECT_EQ(Clicked, std::vector<HWND>(c.AfterClicks.size(), button)) << "style " << c.Style;
        DestroyWindow(button);
    }
}

// BM_SETCHECK is held to the states the kind has. Two-state kinds turn indeterminate into checked,
// 7 on an automatic three-state box comes out indeterminate, and push buttons and group boxes stay
// unchecked.
TEST_F(CheckButtonTest, SetCheckKeepsToTheStatesOfTheKind) {
    const struct {
        DWORD Style;
        WPARAM Set;
        UINT Got;
    } cases[] = {
        {BS_CHECKBOX, BST_CHECKED, BST_CHECKED},
        {BS_AUTOCHECKBOX, BST_INDETERMINATE, BST_CHECKED},
        {BS_3STATE, BST_INDETERMINATE, BST_INDETERMINATE},
        {BS_AUTO3STATE, 7, BST_INDETERMINATE},
        {BS_RADIOBUTTON, BST_CHECKED, BST_CHECKED},
        {BS_PUSHBUTTON, BST_CHECKED, BST_UNCHECKED},
        {BS_GROUPBOX, BST_CHECKED, BST_UNCHECKED},
    };
    for (const auto& c : cases) {
        HWND button = Make(c.Style, 10);
        SendMessage(button, BM_SETCHECK, c.Set);
        EXPECT_EQ(Check(button), c.Got) << "style " << c.Style;
        // The low two bits of BM_GETSTATE carry the same check state as BM_GETCHECK.
        EXPECT_EQ(UINT(SendMessage(button, BM_GETSTATE)) & 3, c.Got) << "style " << c.Style;
        DestroyWindow(button);
    }
}

TEST_F(CheckButtonTest, AnAutomaticRadioButtonUnchecksTheOthersOfItsGroup) {
    // a opens a group that takes in b, manual and c; nextGroup's WS_GROUP starts the next one.
    HWND a = Make(BS_AUTORADIOBUTTON | WS_GROUP, 10);
    HWND b = Make(BS_AUTORADIOBUTTON, 35);
    HWND manual = Make(BS_RADIOBUTTON, 60);
    HWND c = Make(BS_AUTORADIOBUTTON, 85);
    HWND nextGroup = Make(BS_AUTORADIOBUTTON | WS_GROUP, 110);
    SendMessage(a, BM_SETCHECK, BST_CHECKED);
    SendMessage(manual, BM_SETCHECK, BST_CHECKED);
    SendMessage(nextGroup, BM_SETCHECK, BST_CHECKED);
    Pump();
    // Clicking c unchecks a and b, but leaves both the manual radio button and the button of the
    // next group checked.
    Screen().Click(CentreOf(c));
    Pump();
    EXPECT_EQ(Check(a), 0u);
    EXPECT_EQ(Check(b), 0u);
    EXPECT_EQ(Check(manual), 1u); // not an automatic one
    EXPECT_EQ(Check(c), 1u);
    EXPECT_EQ(Check(nextGroup), 1u);
    Screen().Click(CentreOf(b));
    Pump();
    EXPECT_EQ(Check(b), 1u);
    EXPECT_EQ(Check(c), 0u);
}

TEST_F(CheckButtonTest, TheBoxShowsTheCheckAndAGroupBoxLetsTheMouseThrough) {
    HWND box = Make(BS_CHECKBOX, 10);
    Pump();
    RECT r;
    GetWindowRect(box, r);
    // With the 20-pixel height from Make, (20 - 13) / 2 = 3, so cy is r.top + 10: a row inside a
    // 13-pixel-high box centred in the button. x is r.left + 6, inside the box.
    const int cy = r.top + (r.Height() - 13) / 2 + 7;
    const COLORREF empty = Screen().Screenshot().GetPixel(r.left + 6, cy);
    EXPECT_EQ(empty, RGB(255, 255, 255));
    SendMessage(box, BM_SETCHECK, BST_CHECKED);
    Pump();
    // Once checked, the same pixel takes the window-text colour.
    EXPECT_EQ(Screen().Screenshot().GetPixel(r.left + 6, cy), GetSysColor(COLOR_WINDOWTEXT));

    // The group box, id 8, sits at x 200, clear of the check box, which spans x 10 to 160.
    HWND group = CreateWindowEx(0, WC_BUTTON, "Group", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 200, 10, 150, 100, Parent, 8);
    Pump();
    EXPECT_EQ(Screen().Screenshot().GetPixel(CentreOf(group).x, CentreOf(group).y), GetSysColor(COLOR_BTNFACE));
    // The group box answers HTTRANSPARENT for its inside, so the click goes to the parent beneath:
    // no BN_CLICKED arrives, and the parent logs the press.
    EXPECT_EQ(SendMessage(group, WM_NCHITTEST, 0, PointToLParam(CentreOf(group))), HTTRANSPARENT);
    Clicked.clear();
    Log.clear();
    Screen().Click(CentreOf(group));
    Pump();
    EXPECT_TRUE(Clicked.empty());
    EXPECT_NE(std::find(Log.begin(), Log.end(), WM_LBUTTONDOWN), Log.end()); // the parent got the press
}

} // namespace
