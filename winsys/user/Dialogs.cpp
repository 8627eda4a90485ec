/*
 * Builds modal dialogs on top of a "#32770" window class. ShowButtonDialog sizes a layout from the
 * measured text, an optional painted icon and a centred row of buttons. MessageBox maps MB_* flags
 * onto that layout, and InputBox uses the same machinery with a prompt and an edit line. Each one
 * constructs a ModalDialog, adds its controls, then calls Run; Run pumps messages until a button,
 * an IDCANCEL command or the close box stores a result, or until the window disappears.
 * ModalDialog wraps the window procedure with a lambda that captures `this`, so the object must
 * stay where it is while the window lives. Its destructor destroys the window.
 */
#include "winsys/user/Dialogs.h"

#include "winsys/gdi/Shapes.h"
#include "winsys/gdi/Text.h"
#include "winsys/user/Controls.h"
#include "winsys/user/SystemFrame.h"

#include <algorithm>
#include <cmath>

namespace winsys {

namespace {

constexpr int Margin = 12;
constexpr int IconSize = 32;
constexpr int ButtonWidth = 88;
constexpr int ButtonHeight = 26;
constexpr int ButtonGap = 8;
constexpr DWORD DialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
// Button control ids count up from here, so an id minus FirstButtonId indexes FResults. The value
// lies well above IDOK..IDCANCEL, so no button id can be mistaken for the IDCANCEL command checked
// in Proc.
constexpr int FirstButtonId = 1000;

// The text's extent when laid out at most maxWidth wide.
SIZE MeasureText(const base::AnsiString& text, int maxWidth, unsigned flags) {
    // A 1x1 bitmap supplies a device context to measure against without touching any window. With
    // DT_CALCRECT, DrawText only reports the laid-out size in r.
    Bitmap scratch(1, 1);
    DC dc(scratch);
    RECT r{0, 0, maxWidth, 0};
    DrawText(dc, text, r, flags | DT_CALCRECT);
    return {r.Width(), r.Height()};
}

// Fills the disc one pixel row at a time; each row's half-width comes from the circle equation at
// the row's centre line. Example: size 32 gives radius 16; row 0 has dy -15.5, sqrt(256 - 240.25)
// is about 3.97, which rounds to 4, so the row spans x+12 to x+20.
void FillCircle(DC& dc, int x, int y, int size, COLORREF colour) {
    double radius = size / 2.0;
    for (int row = 0; row < size; ++row) {
        double dy = row + 0.5 - radius;
        int half = int(std::sqrt(std::max(0.0, radius * radius - dy * dy)) + 0.5);
        FillRect(dc, {x + int(radius) - half, y + row, x + int(radius) + half, y + row + 1},
                 CreateSolidBrush(colour));
    }
}

// The blue "i" is the fallback for MB_ICONINFORMATION and for any value not listed.
// MB_ICONQUESTION keeps the blue disc and only changes the glyph.
void DrawIcon(DC& dc, int x, int y, UINT icon) {
    COLORREF disc = RGB(0, 84, 166);
    const char* glyph = "i";
    switch (icon) {
    case MB_ICONERROR:
        disc = RGB(200, 30, 30);
        glyph = "X";
        break;
    case MB_ICONQUESTION:
        glyph = "?";
        break;
    case MB_ICONWARNING:
        disc = RGB(230, 170, 0);
        glyph = "!";
        break;
    default:
        break;
    }
    FillCircle(dc, x, y, IconSize, disc);
    LOGFONT logFont;
    // A negative height asks for a character height of 22 pixels, not a cell height.
    logFont.lfHeight = -22;
    logFont.lfWeight = FW_BOLD;
    Font previous = dc.SelectObject(Font(logFont));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(255, 255, 255));
    RECT r{x, y, x + IconSize, y + IconSize};
    DrawText(dc, glyph, r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // Puts the caller's font back, so later painting on the same DC is unaffected.
    dc.SelectObject(previous);
}

// A modal window of class "#32770" whose WM_COMMAND messages from its buttons end it.
class ModalDialog {
public:
    // The owner is the root of the given window, or the active window when none is given; Run
    // reactivates it afterwards. The window is created at construction, so controls can be added
    // to Handle() before Run.
    ModalDialog(HWND owner, const base::AnsiString& caption, SIZE client, int cancelResult)
        : FOwner(owner ? GetAncestor(owner, GA_ROOT) : GetActiveWindow()), FCancelResult(cancelResult) {
        // Without a cancel result the system menu, and with it the close box, is dropped, because
        // there would be nothing to return.
        DWORD style = cancelResult ? DialogStyle : DialogStyle & ~WS_SYSMENU;
        SystemFrame frame(style, WS_EX_DLGMODALFRAME, true);
        // Finds the frame's thickness by asking for the client area of a 1000x1000 window, then
        // adds the difference to the wanted client size. Example: if the client area comes back
        // 994x970, a 300x100 client needs a 306x130 window.
        RECT outer = frame.ClientArea(RECT{0, 0, 1000, 1000});
        int width = client.cx + 1000 - outer.Width(), height = client.cy + 1000 - outer.Height();
        SIZE screen = Desktop::Current().Display().ScreenSize();
        FWindow = CreateWindowEx(WS_EX_DLGMODALFRAME | WS_EX_TOPMOST, WC_DIALOG, caption, style,
                                 (screen.cx - width) / 2, (screen.cy - height) / 2, width, height, FOwner);
        SetWindowProc(FWindow, [this, base = GetWindowProc(FWindow)](HWND w, UINT m, WPARAM wp, LPARAM lp) {
            return Proc(base, w, m, wp, lp);
        });
    }
    ~ModalDialog() { DestroyWindow(FWindow); }
    ModalDialog(const ModalDialog&) = delete;
    ModalDialog& operator=(const ModalDialog&) = delete;

    HWND Handle() const { return FWindow; }
    std::function<void(DC&)> OnPaint;
    // Decides whether a result may end the dialog (an input box keeps its text here).
    std::function<void(int)> OnResult;

    // Centres the row in clientWidth. Example: two buttons give 2*88 + 8 = 184 pixels, so in a
    // 320-wide client the first button starts at x 68. Each button gets id FirstButtonId + i, and
    // its result is appended to FResults in the same order. Returns the default button for the
    // focus, or null when defaultButton is past the end.
    HWND AddButtons(const std::vector<DialogButton>& buttons, size_t defaultButton, int top,
                    int clientWidth) {
        int total = int(buttons.size()) * ButtonWidth + (int(buttons.size()) - 1) * ButtonGap;
        int x = (clientWidth - total) / 2;
        HWND focus = nullptr;
        for (size_t i = 0; i < buttons.size(); ++i) {
            DWORD kind = i == defaultButton ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
            HWND button =
                CreateWindowEx(0, WC_BUTTON, buttons[i].Caption, WS_CHILD | WS_VISIBLE | WS_TABSTOP | kind, x,
                               top, ButtonWidth, ButtonHeight, FWindow, FirstButtonId + LONG_PTR(i));
            FResults.push_back(buttons[i].Result);
            if (i == defaultButton)
                focus = button;
            x += ButtonWidth + ButtonGap;
        }
        return focus;
    }

    // The loop ends either when a result has been stored or when the window has been destroyed
    // some other way. In the second case FCancelResult is returned, which is 0 for a dialog
    // without a cancel result.
    int Run(HWND focus) {
        ShowWindow(FWindow, SW_SHOW);
        if (focus)
            SetFocus(focus);
        RunModalLoop(FOwner, [this] { return FResult.has_value() || !IsWindow(FWindow); });
        if (FOwner && IsWindow(FOwner))
            SetActiveWindow(FOwner);
        return FResult.value_or(FCancelResult);
    }

private:
    // All commands and WM_CLOSE are swallowed here. The base procedure never destroys the window,
    // so the dialog ends only through Finish.
    LRESULT Proc(const WNDPROC& base, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
        case WM_COMMAND: {
            int id = LOWORD(wParam);
            // The range check ignores commands from the static and edit controls, whose ids are
            // not button ids.
            if (id >= FirstButtonId && size_t(id - FirstButtonId) < FResults.size())
                Finish(FResults[size_t(id - FirstButtonId)]);
            else if (id == IDCANCEL && FCancelResult)
                Finish(FCancelResult);
            return 0;
        }
        case WM_CLOSE:
            if (FCancelResult)
                Finish(FCancelResult);
            return 0;
        case WM_PAINT:
            PaintClient(window, [&](DC& dc) {
                if (OnPaint)
                    OnPaint(dc);
            });
            return 0;
        default:
            return CallWindowProc(base, window, message, wParam, lParam);
        }
    }

    // OnResult runs before FResult is set, while the window and its controls still exist. It
    // cannot veto the result: the result is stored regardless.
    void Finish(int result) {
        if (OnResult)
            OnResult(result);
        FResult = result;
    }

    HWND FOwner;
    HWND FWindow = nullptr;
    // 0 means the dialog has no cancel result.
    int FCancelResult;
    std::vector<int> FResults;
    // Empty while the dialog is open; Run's loop ends as soon as it holds a value.
    std::optional<int> FResult;
};

// MB_OK and any unlisted type both get a single OK button.
std::vector<DialogButton> ButtonsOf(UINT type) {
    switch (type) {
    case MB_OKCANCEL:
        return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    case MB_ABORTRETRYIGNORE:
        return {{IDABORT, "Abort"}, {IDRETRY, "Retry"}, {IDIGNORE, "Ignore"}};
    case MB_YESNOCANCEL:
        return {{IDYES, "Yes"}, {IDNO, "No"}, {IDCANCEL, "Cancel"}};
    case MB_YESNO:
        return {{IDYES, "Yes"}, {IDNO, "No"}};
    case MB_RETRYCANCEL:
        return {{IDRETRY, "Retry"}, {IDCANCEL, "Cancel"}};
    default:
        return {{IDOK, "OK"}};
    }
}

} // namespace

// The text wraps at two-thirds of the screen width. The width is the largest of: the text row; the
// button row plus margins; the caption plus 90 pixels; and 160. Example: an icon and text 200x32
// give textLeft 12 + 32 + 12 = 56, a text row of 268 and a height of 12 + 32 + 12 + 26 + 12 = 94.
int ShowButtonDialog(HWND owner, const base::AnsiString& text, const base::AnsiString& caption, UINT icon,
                     const std::vector<DialogButton>& buttons, size_t defaultButton, int cancelResult) {
    if (buttons.empty())
        throw EWindowError("A dialog needs at least one button");
    constexpr unsigned flags = DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX;
    int maxText = Desktop::Current().Display().ScreenSize().cx * 2 / 3;
    SIZE textSize = MeasureText(text, maxText, flags);
    int textLeft = Margin + (icon ? IconSize + Margin : 0);
    int buttonsWidth = int(buttons.size()) * (ButtonWidth + ButtonGap) - ButtonGap;
    int captionWidth = MeasureText(caption, 10000, DT_SINGLELINE).cx + 90;
    int width = std::max({textLeft + textSize.cx + Margin, buttonsWidth + 2 * Margin, captionWidth, 160});
    int body = std::max(textSize.cy, icon ? IconSize : 0);
    int height = Margin + body + Margin + ButtonHeight + Margin;

    ModalDialog dialog(owner, caption, SIZE{width, height}, cancelResult);
    // Centres the text against the icon. Example: 16-pixel-high text beside the 32-pixel icon gets
    // textTop 12 + 8 = 20.
    int textTop = Margin + (body - textSize.cy) / 2;
    CreateWindowEx(0, WC_STATIC, text, WS_CHILD | WS_VISIBLE | SS_NOPREFIX, textLeft, textTop,
                   textSize.cx + 1, textSize.cy, dialog.Handle(), -1);
    // The icon is painted in the client area rather than created as a control.
    dialog.OnPaint = [icon](DC& dc) {
        if (icon)
            DrawIcon(dc, Margin, Margin, icon);
    };
    // The default index is clamped to the last button, so an out-of-range default still focuses a
    // button. buttons.size() - 1 cannot underflow, because an empty list was rejected above.
    HWND focus = dialog.AddButtons(buttons, std::min(defaultButton, buttons.size() - 1),
                                   Margin + body + Margin, width);
    return dialog.Run(focus);
}

int MessageBox(HWND owner, const base::AnsiString& text, const base::AnsiString& caption, UINT flags) {
    UINT type = flags & MB_TYPEMASK;
    std::vector<DialogButton> buttons = ButtonsOf(type);
    // MB_DEFBUTTONn is stored in bits 8 and up. Example: MB_DEFBUTTON2 (0x100) gives index 1.
    size_t defaultButton = (flags & MB_DEFMASK) >> 8;
    // MB_OK closes with IDOK, and types that have a Cancel button close with IDCANCEL. MB_YESNO,
    // MB_ABORTRETRYIGNORE and unlisted types keep 0, which removes the close box and ignores
    // IDCANCEL.
    int cancel = 0;
    if (type == MB_OK)
        cancel = IDOK;
    else if (std::any_of(buttons.begin(), buttons.end(),
                         [](const DialogButton& b) { return b.Result == IDCANCEL; }))
        cancel = IDCANCEL;
    return ShowButtonDialog(owner, text, caption, flags & MB_ICONMASK, buttons, defaultButton, cancel);
}

// The width is fixed at 320 and the prompt wraps inside the margins. The edit line sits 6 pixels
// below the prompt, and the buttons sit one margin below the edit line.
bool InputBox(HWND owner, const base::AnsiString& caption, const base::AnsiString& prompt,
              base::AnsiString& value) {
    constexpr int EditHeight = 22;
    constexpr int Width = 320;
    SIZE promptSize = MeasureText(prompt, Width - 2 * Margin, DT_WORDBREAK | DT_NOPREFIX);
    int editTop = Margin + promptSize.cy + 6;
    int buttonsTop = editTop + EditHeight + Margin;
    ModalDialog dialog(owner, caption, SIZE{Width, buttonsTop + ButtonHeight + Margin}, IDCANCEL);
    CreateWindowEx(0, WC_STATIC, prompt, WS_CHILD | WS_VISIBLE | SS_NOPREFIX, Margin, Margin,
                   Width - 2 * Margin, promptSize.cy, dialog.Handle(), IDC_INPUTPROMPT);
    HWND edit =
        CreateWindowEx(WS_EX_CLIENTEDGE, WC_EDIT, value, WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL,
                       Margin, editTop, Width - 2 * Margin, EditHeight, dialog.Handle(), IDC_INPUTEDIT);
    dialog.AddButtons({{IDOK, "OK"}, {IDCANCEL, "Cancel"}}, 0, buttonsTop, Width);
    base::AnsiString answer;
    // The edit text is read at the moment OK is chosen. Other results leave answer empty.
    dialog.OnResult = [&](int result) {
        if (result == IDOK)
            answer = GetWindowText(edit);
    };
    // EM_SETSEL with -1 selects the whole initial text, so the first keystroke replaces it.
    SendMessage(edit, EM_SETSEL, 0, -1);
    if (dialog.Run(edit) != IDOK)
        return false;
    // value is changed only on OK.
    value = answer;
    return true;
}

} // namespace winsys
