// A single-line edit: typing, backspace and delete, caret movement, a selection that typing
// replaces, and EN_CHANGE to the parent after each change. Enough for an input box.
#include "winsys/gdi/Shapes.h"
#include "winsys/gdi/Text.h"
#include "winsys/user/Controls.h"

#include <algorithm>

namespace winsys {

namespace {

// Inset of the text inside the control, in pixels. Scrolling, hit-testing and painting all account
// for it.
constexpr int TextMargin = 2;

// Per-window state kept through ControlState. Caret and Anchor are byte offsets into the window
// text; when they are equal there is no selection.
struct EditState {
    size_t Caret = 0;
    size_t Anchor = 0; // the selection runs from the anchor to the caret
    bool Focused = false;
    int Scroll = 0; // pixels of text hidden at the left
};

// A password edit shows one '*' per character. All widths are measured on this string, so caret
// positions match what is painted.
std::string Shown(HWND window) {
    std::string text = GetWindowText(window);
    if (GetWindowLong(window, GWL_STYLE) & ES_PASSWORD)
        text.assign(text.size(), '*');
    return text;
}

int TextWidth(HWND window, std::string_view text) {
    HDC dc = GetDC(window);
    int width = GetTextExtentPoint32(*dc, text).cx;
    ReleaseDC(window, dc);
    return width;
}

void Redraw(HWND window) {
    InvalidateRect(window, nullptr, false);
}

// Both ends are clamped to the text length, which lets callers pass Caret + 1 at the end of the
// text. The scroll then moves just enough to show the caret. Example: with 100 visible pixels and
// the caret at 130, Scroll becomes 30; if the caret later moves to 20, Scroll drops to 20.
void Select(HWND window, size_t anchor, size_t caret) {
    EditState& s = ControlState<EditState>(window);
    size_t length = GetWindowText(window).size();
    s.Anchor = std::min(anchor, length);
    s.Caret = std::min(caret, length);
    // Keep the caret inside the visible part.
    std::string shown = Shown(window);
    int caretX = TextWidth(window, std::string_view(shown).substr(0, s.Caret));
    int visible = ClientRect(window).Width() - 2 * TextMargin;
    if (caretX - s.Scroll > visible)
        s.Scroll = caretX - visible;
    if (caretX < s.Scroll)
        s.Scroll = caretX;
    Redraw(window);
}

// Stores the text through DefWindowProc rather than WM_SETTEXT, because EditProc's WM_SETTEXT
// would reset the caret to 0. Example: "abcd" with Anchor 3 and Caret 1, replaced by "X", gives
// "aXd" with the caret at 2. EN_CHANGE goes out on every call, even one that removes nothing.
void ReplaceSelection(HWND window, std::string_view with) {
    EditState& s = ControlState<EditState>(window);
    std::string text = GetWindowText(window);
    size_t from = std::min(s.Anchor, s.Caret), to = std::max(s.Anchor, s.Caret);
    text.replace(from, to - from, with);
    DefWindowProc(window, WM_SETTEXT, 0, PtrToLParam(text.c_str()));
    Select(window, from + with.size(), from + with.size());
    NotifyParent(window, EN_CHANGE);
}

// Turns a client x into a text x by adding the scroll and removing the margin. It then returns the
// first character whose midpoint lies right of that point. Example: with 7-pixel characters and a
// text x of 10, the midpoints are 3 and 10, which fail the check; the next midpoint is 17, so the
// result is 2. Past every midpoint, the result is the text length.
size_t IndexAt(HWND window, int x) {
    std::string shown = Shown(window);
    x += ControlState<EditState>(window).Scroll - TextMargin;
    for (size_t i = 0; i < shown.size(); ++i) {
        int left = TextWidth(window, std::string_view(shown).substr(0, i));
        int right = TextWidth(window, std::string_view(shown).substr(0, i + 1));
        if (x < (left + right) / 2)
            return i;
    }
    return shown.size();
}

// The whole text is drawn first, starting Scroll pixels left of the margin. Only a focused control
// then paints the selection over it in highlight colours and adds a one-pixel caret.
void Paint(HWND window, DC& dc) {
    const EditState& s = ControlState<EditState>(window);
    RECT r = ClientRect(window);
    bool enabled = IsWindowEnabled(window);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    FillRect(dc, r, ControlBackground(window, dc, WM_CTLCOLOREDIT, enabled ? COLOR_WINDOW : COLOR_BTNFACE));
    if (!enabled)
        dc.SetTextColor(GetSysColor(COLOR_GRAYTEXT));
    std::string shown = Shown(window);
    int height = GetTextMetrics(dc).tmHeight;
    int top = std::max(0, (r.Height() - height) / 2);
    int x = TextMargin - s.Scroll;
    TextOut(dc, x, top, shown);
    if (!s.Focused)
        return;
    size_t from = std::min(s.Anchor, s.Caret), to = std::max(s.Anchor, s.Caret);
    auto offset = [&](size_t index) {
        return x + GetTextExtentPoint32(dc, std::string_view(shown).substr(0, index)).cx;
    };
    if (from != to) {
        RECT selection{offset(from), top, offset(to), top + height};
        FillRect(dc, selection, GetSysColorBrush(COLOR_HIGHLIGHT));
        dc.SetTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT));
        TextOut(dc, selection.left, top, std::string_view(shown).substr(from, to - from));
    }
    int caret = offset(s.Caret);
    FillRect(dc, RECT{caret, top, caret + 1, top + height}, CreateSolidBrush(GetSysColor(COLOR_WINDOWTEXT)));
}

// Arrow, Home and End keys collapse any selection; no key extends it. Delete with no selection
// first selects the next character. At the end of the text that selection clamps to empty, so
// nothing is removed.
LRESULT KeyDown(HWND window, WPARAM key) {
    EditState& s = ControlState<EditState>(window);
    size_t length = GetWindowText(window).size();
    switch (key) {
    case VK_LEFT:
        Select(window, s.Caret > 0 ? s.Caret - 1 : 0, s.Caret > 0 ? s.Caret - 1 : 0);
        break;
    case VK_RIGHT:
        Select(window, s.Caret + 1, s.Caret + 1);
        break;
    case VK_HOME:
        Select(window, 0, 0);
        break;
    case VK_END:
        Select(window, length, length);
        break;
    case VK_DELETE:
        if (s.Anchor == s.Caret)
            Select(window, s.Caret, s.Caret + 1);
        ReplaceSelection(window, "");
        break;
    default:
        break;
    }
    return 0;
}

// Backspace with no selection removes the character before the caret; at position 0 it removes
// nothing. Printable codes 0x20..0xFF, except 0x7F, are inserted as one byte; every other code is
// ignored.
LRESULT Char(HWND window, WPARAM code) {
    EditState& s = ControlState<EditState>(window);
    if (code == VK_BACK) {
        if (s.Anchor == s.Caret && s.Caret > 0)
            Select(window, s.Caret - 1, s.Caret);
        ReplaceSelection(window, "");
    } else if (code >= 0x20 && code != 0x7F && code <= 0xFF) {
        ReplaceSelection(window, std::string(1, char(code)));
    }
    return 0;
}

LRESULT EditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_GETDLGCODE:
        // Tab and Enter are not requested.
        return DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL;
    case WM_CHAR:
        return Char(window, wParam);
    case WM_KEYDOWN:
        return KeyDown(window, wParam);
    case WM_LBUTTONDOWN: {
        SetFocus(window);
        size_t at = IndexAt(window, GET_X_LPARAM(lParam));
        Select(window, at, at);
        return 0;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        ControlState<EditState>(window).Focused = message == WM_SETFOCUS;
        Redraw(window);
        return 0;
    // wParam becomes the anchor and lParam the caret; a negative lParam means the end of the text.
    case EM_SETSEL: {
        size_t length = GetWindowText(window).size();
        auto end = LPARAM(lParam) < 0 ? length : size_t(lParam);
        Select(window, size_t(wParam), end);
        return 0;
    }
    // The low word holds the selection start and the high word its end, whichever way the
    // selection was made.
    case EM_GETSEL: {
        const EditState& s = ControlState<EditState>(window);
        return MAKELRESULT(unsigned(std::min(s.Anchor, s.Caret)), unsigned(std::max(s.Anchor, s.Caret)));
    }
    // Text set from outside puts the caret at the start and clears any selection.
    case WM_SETTEXT: {
        LRESULT result = DefWindowProc(window, message, wParam, lParam);
        Select(window, 0, 0);
        return result;
    }
    case WM_ENABLE:
        Redraw(window);
        return 0;
    default:
        return DefWindowProc(window, message, wParam, lParam);
    }
}

} // namespace

// The control uses the I-beam cursor.
WNDCLASS EditClass() {
    return ControlClass(WC_EDIT, Paint, EditProc, 0, IDC_IBEAM);
}

} // namespace winsys
