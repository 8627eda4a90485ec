/*
 * Drives modal dialogs through an idle handler on the in-memory screen, which acts once the dialog
 * exists: it clicks a button by caption, presses keys or types text. The modal call returns only
 * after the handler ends the dialog, so each test installs the handler before the blocking call
 * and checks the outcome after it. The tests cover message boxes, the input box, the dialogs
 * service, and how a modal loop treats timers, painting and quit messages.
 */
#include "HeadlessFixture.h"

#include "base/Dialogs.h"
#include "winsys/gdi/Text.h"
#include "winsys/user/Dialogs.h"
#include "winsys/user/GuiServices.h"

using namespace winsys;
using namespace winsys::testing;

namespace {

class DialogTest : public HeadlessTest {
protected:
    // Once the dialog is up, clicks its button with the caption, as a user would.
    void ClickWhenShown(const std::string& caption) {
        // The caption is copied into the handler. A click is given only once the button is found
        // and visible; each call replaces the handler installed before it.
        Screen().SetIdleHandler([this, caption] {
            HWND dialog = FindWindow(WC_DIALOG);
            HWND button = dialog ? FindChild(dialog, WC_BUTTON, caption) : nullptr;
            if (button && IsWindowVisible(button))
                Screen().Click(CentreOf(button));
        });
    }
};

TEST_F(DialogTest, MessageBoxAnswersTheButtonClicked) {
    struct Case {
        UINT Flags;
        const char* Button;
        int Expected;
    } cases[] = {
        {MB_YESNO | MB_ICONQUESTION, "Yes", IDYES},
        {MB_YESNO | MB_ICONQUESTION, "No", IDNO},
        {MB_ABORTRETRYIGNORE, "Ignore", IDIGNORE},
        {MB_OK | MB_ICONERROR, "OK", IDOK},
    };
    for (const Case& c : cases) {
        ClickWhenShown(c.Button);
        // MessageBox answers the ID of the clicked button, and once it returns, no dialog window
        // is left.
        EXPECT_EQ(MessageBox(nullptr, "Question?", "Caption", c.Flags), c.Expected) << c.Button;
        EXPECT_EQ(FindWindow(WC_DIALOG), nullptr);
    }
}

TEST_F(DialogTest, MessageBoxIsCentredBreaksLinesAtCrAndDisablesItsOwner) {
    HWND owner = CreateWindowEx(0, WC_DIALOG, "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200);
    int lines = 0;
    RECT box{};
    bool ownerEnabled = true;
    Screen().SetIdleHandler([&] {
        // The checks are made while the box is up and are kept in captured locals. The line count
        // is the static's client height divided by one text line's height.
        HWND dialog = FindWindow(WC_DIALOG, std::string("Title"));
        if (!dialog)
            return;
        GetWindowRect(dialog, box);
        ownerEnabled = IsWindowEnabled(owner);
        HWND text = FindChild(dialog, WC_STATIC);
        RECT r;
        GetClientRect(text, r);
        HDC dc = GetDC(text);
        lines = r.Height() / GetTextMetrics(*dc).tmHeight;
        ReleaseDC(text, dc);
        Screen().PressKey(VK_RETURN);
    });
    // "one\rtwo\r\rfour" has four lines, the third empty, so CR alone must break lines. The owner
    // must be disabled while the box is up, and enabled and active again afterwards.
    EXPECT_EQ(MessageBox(owner, "one\rtwo\r\rfour", "Title", MB_OK), IDOK);
    EXPECT_EQ(lines, 4);
    EXPECT_FALSE(ownerEnabled);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetActiveWindow(), owner);
    // left + right of 1024 puts the box's centre at x 512, and top + bottom of 768 puts it at y
    // 384: the middle of a 1024x768 screen.
    EXPECT_NEAR(box.left + box.right, 1024, 1);
    EXPECT_NEAR(box.top + box.bottom, 768, 1);
    DestroyWindow(owner);
}

TEST_F(DialogTest, ModalLoopKeepsTimersAndPaintingAlive) {
    int ticks = 0, paints = 0;
    // Each tick invalidates the window, so counted paints show that the modal loop also paints.
    std::string cls = RegisterLogging([&](HWND w, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_TIMER) {
            ++ticks;
            InvalidateRect(w, nullptr, false);
        }
        if (m == WM_PAINT)
            ++paints;
        return std::nullopt;
    });
    HWND owner = CreateWindowEx(0, cls, "Busy", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200);
    Pump();
    // Paints from creation are dropped, so only paints made during the box count.
    paints = 0;
    SetTimer(owner, 1, 5);
    Screen().SetIdleHandler([&] {
        HWND dialog = FindWindow(WC_DIALOG);
        // Escape comes only after three ticks and three paints, so the IDCANCEL result proves the
        // modal loop dispatched them.
        if (dialog && ticks >= 3 && paints >= 3)
            Screen().PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(MessageBox(owner, "Wait", "", MB_OKCANCEL), IDCANCEL);
    EXPECT_GE(ticks, 3);
    EXPECT_GE(paints, 3);
    KillTimer(owner, 1);
    DestroyWindow(owner);
}

TEST_F(DialogTest, QuitInsideAModalLoopEndsItAndReachesTheOuterLoop) {
    Screen().SetIdleHandler([] {
        if (FindWindow(WC_DIALOG))
            PostQuitMessage(3);
    });
    MessageBox(nullptr, "Quit", "", MB_OK);
    Screen().SetIdleHandler(nullptr);
    EXPECT_EQ(FindWindow(WC_DIALOG), nullptr);
    MSG msg;
    // The quit code 3 still reaches the outer loop: GetMessage returns false and wParam carries 3.
    EXPECT_FALSE(GetMessage(msg));
    EXPECT_EQ(msg.wParam, 3u);
}

TEST_F(DialogTest, InputBoxReturnsTheTypedTextOnOkOnly) {
    struct Case {
        std::string Typed;
        UINT Key;
        bool Expected;
        std::string Value;
    } cases[] = {
        {"abc", VK_RETURN, true, "abc"},
        {"xyz", VK_ESCAPE, false, "initial"},
    };
    for (const Case& c : cases) {
        Screen().SetIdleHandler([&] {
            HWND dialog = FindWindow(WC_DIALOG, std::string("Password for \"a.txt\""));
            // The handler waits until the input edit has the focus, so the keys go to it.
            if (!dialog || GetFocus() != GetDlgItem(dialog, IDC_INPUTEDIT))
                return;
            // The initial text is selected, so typing replaces it.
            Screen().Type(c.Typed);
            Screen().PressKey(c.Key);
        });
        std::string value = "initial";
        // Enter returns true and writes the typed text into value; Escape returns false and leaves
        // "initial" in place.
        EXPECT_EQ(InputBox(nullptr, "Password for \"a.txt\"", "Enter password: ", value), c.Expected);
        EXPECT_EQ(value, c.Value);
    }
}

TEST_F(DialogTest, DialogsServiceOffersTheOverwriteChoices) {
    GuiDialogs dialogs;
    // scope makes dialogs the instance that DialogsService::Get() returns in this test.
    base::ServiceScope<base::Dialogs> scope(dialogs);
    for (auto [caption, expected] : {std::pair<std::string, int>{"Yes to All", base::mrYesToAll},
                                     {"No to All", base::mrNoToAll},
                                     {"No", base::mrNo}}) {
        ClickWhenShown(caption);
        // The result is the mr... code of the button clicked by caption, picked from a box with
        // four buttons.
        int result = base::DialogsService::Get().MessageDlg("Overwrite?", base::TMsgDlgType::mtConfirmation,
                                                            {base::TMsgDlgBtn::mbYes, base::TMsgDlgBtn::mbNo,
                                                             base::TMsgDlgBtn::mbNoToAll,
                                                             base::TMsgDlgBtn::mbYesToAll});
        EXPECT_EQ(result, expected) << caption;
    }
}

} // namespace
