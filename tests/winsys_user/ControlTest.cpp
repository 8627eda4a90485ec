/*
 * Tests the common controls as children of a dialog-class parent: the progress bar's range and
 * position arithmetic and its drawing, edit typing and change notifications, static text wrapping
 * and centring, owner-drawn buttons and static colours chosen by the parent. Where a test needs to
 * see notifications, it replaces the parent's window procedure with a lambda that chains to the
 * procedure it captured, so default handling goes on. Results are read either from message answers
 * or from pixels of a screenshot of the in-memory screen.
 */
#include "HeadlessFixture.h"

#include "winsys/gdi/Shapes.h"

using namespace winsys;
using namespace winsys::testing;

namespace {

// Every control is made by Make as a visible child of Parent with id 7, placed and sized by a RECT
// given in the parent's coordinates.
class ControlTest : public HeadlessTest {
protected:
    ControlTest() {
        Parent = CreateWindowEx(0, WC_DIALOG, "Controls", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300);
    }
    ~ControlTest() override { DestroyWindow(Parent); }

    HWND Make(const char* cls, DWORD style, RECT r, const char* text = "") {
        return CreateWindowEx(0, cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.Width(),
                              r.Height(), Parent, 7);
    }

    HWND Parent;
};

TEST_F(ControlTest, ProgressBarKeepsItsPositionInsideItsRange) {
    HWND bar = Make(PROGRESS_CLASS, PBS_SMOOTH, {10, 10, 210, 30});
    // With wParam 1 PBM_GETRANGE answers the low end and with 0 the high end, so a fresh bar
    // reports the range 0 to 100.
    EXPECT_EQ(SendMessage(bar, PBM_GETRANGE, 1), 0);
    EXPECT_EQ(SendMessage(bar, PBM_GETRANGE, 0), 100);
    // Answer is what the message returns: the previous position for position-changing messages,
    // and the old range packed low/high for range-changing ones. PositionAfter is what PBM_GETPOS
    // reports afterwards.
    struct Step {
        UINT Message;
        WPARAM WParam;
        LPARAM LParam;
        LRESULT Answer;
        int PositionAfter;
    } steps[] = {
        {PBM_SETPOS, 40, 0, 0, 40},
        {PBM_SETPOS, 250, 0, 40, 100},                       // clamped to the maximum
        {PBM_SETRANGE32, 0, 2500, MAKELRESULT(0, 100), 100}, // the old range, packed
        {PBM_SETPOS, 1200, 0, 100, 1200},
        {PBM_SETRANGE32, 0, 0, MAKELRESULT(0, 2500), 0}, // an empty range pulls the position in
        {PBM_SETRANGE, 0, MAKELPARAM(10, 20), MAKELRESULT(0, 0), 10},
        {PBM_DELTAPOS, 5, 0, 10, 15},
        {PBM_SETSTEP, 4, 0, 10, 15},
        {PBM_STEPIT, 0, 0, 15, 19},
        {PBM_STEPIT, 0, 0, 19, 13},          // past the end it starts again
        {PBM_SETPOS, WPARAM(-5), 0, 13, 10}, // clamped to the minimum
    };
    // Steps run in order and each depends on the state left by the one before. For example, with
    // range 10..20 and step 4, stepping from 15 gives 19; the next step would reach 23, which is 3
    // past the top, so the position comes round to 10 + 3 = 13.
    for (const Step& s : steps) {
        // std::hex prints the failing message number in hexadecimal.
        EXPECT_EQ(SendMessage(bar, s.Message, s.WParam, s.LParam), s.Answer) << std::hex << s.Message;
        EXPECT_EQ(SendMessage(bar, PBM_GETPOS), s.PositionAfter) << std::hex << s.Message;
    }
    PBRANGE range;
    // Given a PBRANGE pointer, the bar fills in both ends and still returns the end picked by
    // wParam 0, the high one.
    EXPECT_EQ(SendMessage(bar, PBM_GETRANGE, 0, PtrToLParam(&range)), 20);
    EXPECT_EQ(range.iLow, 10);
    EXPECT_EQ(range.iHigh, 20);
}

TEST_F(ControlTest, ProgressBarFillsItsShareHorizontallyOrFromTheBottom) {
    // Both bars are 202 pixels long, so inside a one-pixel frame 200 pixels remain. The horizontal
    // bar's inside runs from x 11 to 210, and the vertical bar's inside from y 11 to 210.
    HWND across = Make(PROGRESS_CLASS, PBS_SMOOTH, {10, 10, 212, 30});
    HWND upright = Make(PROGRESS_CLASS, PBS_SMOOTH | PBS_VERTICAL, {250, 10, 270, 212});
    SendMessage(across, PBM_SETPOS, 25);
    SendMessage(upright, PBM_SETPOS, 25);
    Pump();
    Bitmap shot = Screen().Screenshot();
    COLORREF bar = GetSysColor(COLOR_HIGHLIGHT), face = GetSysColor(COLOR_BTNFACE);
    // 200 pixels inside a one-pixel frame: a quarter is 50.
    EXPECT_EQ(shot.GetPixel(11 + 49, 20), bar);
    EXPECT_EQ(shot.GetPixel(11 + 50, 20), face);
    // Filling upward from the bottom, 50 rows cover y 161 to 210, so 211 - 50 is the topmost
    // filled row and 211 - 51 shows the face colour.
    EXPECT_EQ(shot.GetPixel(260, 211 - 50), bar);
    EXPECT_EQ(shot.GetPixel(260, 211 - 51), face);
}

TEST_F(ControlTest, EditTakesTypingDeletionAndCaretKeys) {
    std::vector<UINT> notes;
    HWND edit = Make(WC_EDIT, WS_TABSTOP, {10, 10, 200, 32}, "ac");
    // base is taken before the procedure is replaced, so every message, the notes too, still
    // reaches the dialog procedure.
    SetWindowProc(Parent, [&, base = GetWindowProc(Parent)](HWND w, UINT m, WPARAM wp, LPARAM lp) {
        if (m == WM_COMMAND && HWND(lp) == edit)
            notes.push_back(HIWORD(wp));
        return CallWindowProc(base, w, m, wp, lp);
    });
    Screen().Click(CentreOf(edit));
    Pump();
    ASSERT_EQ(GetFocus(), edit);
    // Starting from "ac": End then Left puts the caret between a and c, and "b" gives "abc". End,
    // "de" and backspace give "abcd", and Home with Delete removes the "a". That makes five edits,
    // each reported as EN_CHANGE.
    Screen().PressKey(VK_END);
    Screen().PressKey(VK_LEFT);
    Screen().Type("b");
    Screen().PressKey(VK_END);
    Screen().Type("de\b");
    Screen().PressKey(VK_HOME);
    Screen().PressKey(VK_DELETE);
    Pump();
    EXPECT_EQ(GetWindowText(edit), "bcd");
    EXPECT_EQ(notes.size(), 5u);
    EXPECT_TRUE(std::all_of(notes.begin(), notes.end(), [](UINT n) { return n == EN_CHANGE; }));
    // Selecting from 0 to -1 selects all the text, so the typed character replaces it.
    SendMessage(edit, EM_SETSEL, 0, -1);
    Screen().Type("x");
    Pump();
    EXPECT_EQ(GetWindowText(edit), "x");
}

TEST_F(ControlTest, StaticTextWrapsUnlessToldNotToAndCentres) {
    // Four words in a 60-pixel width must wrap with SS_LEFT; the same text with SS_LEFTNOWORDWRAP
    // must stay on one line.
    Make(WC_STATIC, SS_LEFT, {0, 0, 60, 100}, "word word word word");
    Make(WC_STATIC, SS_LEFTNOWORDWRAP, {0, 100, 60, 200}, "word word word word");
    Make(WC_STATIC, SS_CENTER, {100, 0, 300, 20}, "mid");
    Pump();
    Bitmap shot = Screen().Screenshot();
    auto inked = [&](int x, int y) { return shot.GetPixel(x, y) != GetSysColor(COLOR_BTNFACE); };
    // Lines of text are bands of inked rows with blank rows between them.
    auto bands = [&](RECT r) {
        int count = 0;
        bool previous = false;
        for (int y = r.top; y < r.bottom; ++y) {
            bool any = false;
            for (int x = r.left; x < r.right && !any; ++x)
                any = inked(x, y);
            // A band starts only where an inked row follows a blank one, so a tall line of text
            // counts once.
            count += any && !previous;
            previous = any;
        }
        return count;
    };
    EXPECT_GE(bands({0, 0, 60, 100}), 2);
    EXPECT_EQ(bands({0, 100, 60, 200}), 1);
    // first starts at the right edge and last at the left, so any inked pixel pulls them to the
    // text's extent. The text's middle should then lie within 2 pixels of 200, the centre of the
    // 100..300 static.
    int first = 300, last = 100;
    for (int y = 0; y < 20; ++y)
        for (int x = 100; x < 300; ++x)
            if (inked(x, y)) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    EXPECT_NEAR((first + last) / 2, 200, 2);
}

TEST_F(ControlTest, OwnerDrawnButtonIsDrawnByItsParent) {
    std::vector<UINT> states;
    // The parent handles WM_DRAWITEM entirely: it records whether the button is selected, fills
    // the item with RGB(1, 2, 3) and returns 1 without calling the base procedure.
    SetWindowProc(Parent, [&, base = GetWindowProc(Parent)](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
        if (m == WM_DRAWITEM) {
            auto* draw = LParamToPtr<DRAWITEMSTRUCT>(lp);
            EXPECT_EQ(draw->CtlType, ODT_BUTTON);
            states.push_back(draw->itemState & ODS_SELECTED);
            FillRect(*draw->hDC, draw->rcItem, CreateSolidBrush(RGB(1, 2, 3)));
            return 1;
        }
        return CallWindowProc(base, w, m, wp, lp);
    });
    HWND button = Make(WC_BUTTON, BS_OWNERDRAW, {20, 20, 120, 60});
    Pump();
    // (70, 40) is the centre of the button's rectangle, 20..120 by 20..60.
    EXPECT_EQ(Screen().Screenshot().GetPixel(70, 40), RGB(1, 2, 3));
    Screen().MouseDown(CentreOf(button));
    Pump();
    Screen().MouseUp(CentreOf(button));
    Pump();
    // Three draws are expected: the first showing, the press (selected) and the release.
    EXPECT_EQ(states, (std::vector<UINT>{0, ODS_SELECTED, 0}));
}

} // namespace

namespace {

TEST_F(ControlTest, ParentChoosesStaticColours) {
    static const Brush paper = CreateSolidBrush(RGB(250, 240, 200));
    // The handler sets maroon text on the control's DC and returns the brush's address as the
    // background to paint with.
    SetWindowProc(Parent, [base = GetWindowProc(Parent)](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
        if (m == WM_CTLCOLORSTATIC) {
            WParamToHdc(wp)->SetTextColor(RGB(128, 0, 0));
            return reinterpret_cast<LRESULT>(&paper);
        }
        return CallWindowProc(base, w, m, wp, lp);
    });
    Make(WC_STATIC, SS_LEFT, {0, 0, 100, 30}, "WWW");
    Pump();
    Bitmap shot = Screen().Screenshot();
    // (95, 25) lies beyond the short text "WWW", so only the paper shows there.
    EXPECT_EQ(shot.GetPixel(95, 25), RGB(250, 240, 200));
    // Smoothed text mixes its colour with the paper: maroon ink leaves red well above green,
    // which neither black ink nor the paper does.
    int reddish = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) {
            COLORREF c = shot.GetPixel(x, y);
            // A pixel counts when its red exceeds its green by more than 50.
            reddish += GetRValue(c) > GetGValue(c) + 50;
        }
    EXPECT_GT(reddish, 10);
}

} // namespace
