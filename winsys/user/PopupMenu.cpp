// The pop-up menu window and its tracking loop. The owner is asked to measure and draw its
// owner-drawn items; the choice ends the loop.
#include "winsys/gdi/Shapes.h"
#include "winsys/gdi/Text.h"
#include "winsys/user/Controls.h"
#include "winsys/user/Menus.h"

#include <algorithm>

namespace winsys {

namespace {

// This is the border thickness on each side. WM_NCCALCSIZE shrinks the window by it to get the
// client area, and TrackPopupMenu grows the client by twice it to size the window.
constexpr int MenuBorder = 3;
constexpr int ItemHeight = 20;
constexpr int SeparatorHeight = 8;
// TextLeft leaves room for the check mark drawn from 7 to 16 pixels in. TextRight and ShortcutGap
// pad the text and keep it apart from the shortcut.
constexpr int TextLeft = 24;
constexpr int TextRight = 16;
constexpr int ShortcutGap = 24;

// Per-window state of a pop-up, reached through ControlState. TrackPopupMenu fills Menu, Owner and
// Flags, Layout fills Items, and the window procedure sets Hot, Done and Chosen.
struct PopupState {
    HMENU Menu = nullptr;
    HWND Owner = nullptr;
    UINT Flags = 0;
    // Holds one rectangle per menu item, in item order, so one index serves both.
    std::vector<RECT> Items; // client coordinates
    int Hot = -1;
    bool Done = false;
    UINT_PTR Chosen = 0;
};

// The menu is looked up by handle each time, so a missing menu or an index out of range gives
// null. Layout relies on this to stop.
const MenuItem* ItemAt(const PopupState& s, int index) {
    Menu* menu = Desktop::Current().Menus().Find(s.Menu);
    return menu && index >= 0 && size_t(index) < menu->Items.size() ? &menu->Items[size_t(index)] : nullptr;
}

// Text after the first tab is the shortcut: "Open\tCtrl+O" gives "Open" and "Ctrl+O", and text
// without a tab gives an empty shortcut. The views point into the item's text.
std::pair<std::string_view, std::string_view> SplitShortcut(const base::AnsiString& text) {
    size_t tab = text.find('\t');
    if (tab == std::string::npos)
        return {text, {}};
    return {std::string_view(text).substr(0, tab), std::string_view(text).substr(tab + 1)};
}

SIZE MeasureItem(const PopupState& s, const MenuItem& item, DC& dc) {
    if (item.Flags & MF_OWNERDRAW) {
        MEASUREITEMSTRUCT measure;
        measure.CtlType = ODT_MENU;
        measure.itemID = UINT(item.Id);
        measure.itemHeight = ItemHeight;
        measure.itemData = item.Data;
        // The owner fills in the size; itemHeight starts at ItemHeight.
        SendMessage(s.Owner, WM_MEASUREITEM, 0, PtrToLParam(&measure));
        return {int(measure.itemWidth), int(measure.itemHeight)};
    }
    if (item.Flags & MF_SEPARATOR)
        return {0, SeparatorHeight};
    auto [text, shortcut] = SplitShortcut(item.Text);
    // Text 60 wide with a shortcut 40 wide gives 24 + 60 + 16 + 24 + 40 = 164.
    int width = TextLeft + GetTextExtentPoint32(dc, text).cx + TextRight;
    if (!shortcut.empty())
        width += ShortcutGap + GetTextExtentPoint32(dc, shortcut).cx;
    return {width, ItemHeight};
}

// Lays the items out one under the other; returns the client size.
SIZE Layout(PopupState& s) {
    // A 1x1 bitmap gives a DC to measure text with before the window has a size.
    Bitmap scratch(1, 1);
    DC dc(scratch);
    std::vector<SIZE> sizes;
    // The menu is at least 80 wide, and every item takes the widest item's width. Heights add up,
    // so items 20, 8 and 20 tall give a client height of 48.
    int width = 80;
    for (int i = 0; const MenuItem* item = ItemAt(s, i); ++i) {
        sizes.push_back(MeasureItem(s, *item, dc));
        width = std::max(width, sizes.back().cx);
    }
    s.Items.clear();
    int y = 0;
    for (SIZE size : sizes) {
        s.Items.push_back({0, y, width, y + size.cy});
        y += size.cy;
    }
    return {width, y};
}

void DrawCheck(DC& dc, const RECT& r, COLORREF colour) {
    Pen previous = dc.SelectObject(CreatePen(PS_SOLID, 1, colour));
    // The mark is two lines stacked one pixel apart. Each goes from (x, y) 3 down and 3 right,
    // then 6 up and 6 right, centred on the item's height.
    int x = r.left + 7, y = (r.top + r.bottom) / 2;
    for (int d = 0; d < 2; ++d) {
        dc.MoveToEx(x, y + d);
        LineTo(dc, x + 3, y + 3 + d);
        LineTo(dc, x + 9, y - 3 + d);
    }
    dc.SelectObject(previous);
}

// Without a background only the hot item's highlight and the items' ink are drawn, so that
// whoever prints the menu can lay a background of its own beneath.
void PaintItem(const PopupState& s, DC& dc, int index, bool background) {
    const MenuItem& item = *ItemAt(s, index);
    const RECT& r = s.Items[size_t(index)];
    bool hot = index == s.Hot;
    bool disabled = (item.Flags & (MF_GRAYED | MF_DISABLED)) != 0;
    if (item.Flags & MF_OWNERDRAW) {
        DRAWITEMSTRUCT draw;
        draw.CtlType = ODT_MENU;
        draw.itemID = UINT(item.Id);
        draw.itemAction = ODA_DRAWENTIRE;
        // Menu flags are turned into owner-draw state bits, and the menu handle is passed in
        // hwndItem.
        draw.itemState = (hot ? ODS_SELECTED : 0u) | (item.Flags & MF_GRAYED ? ODS_GRAYED : 0u) |
                         (item.Flags & MF_DISABLED ? ODS_DISABLED : 0u) |
                         (item.Flags & MF_CHECKED ? ODS_CHECKED : 0u);
        draw.hwndItem = reinterpret_cast<HWND>(s.Menu);
        draw.hDC = &dc;
        draw.rcItem = r;
        draw.itemData = item.Data;
        SendMessage(s.Owner, WM_DRAWITEM, 0, PtrToLParam(&draw));
        return;
    }
    if (hot && !disabled)
        FillRect(dc, r, GetSysColorBrush(COLOR_HIGHLIGHT));
    else if (background)
        FillRect(dc, r, GetSysColorBrush(COLOR_MENU));
    if (item.Flags & MF_SEPARATOR) {
        int y = (r.top + r.bottom) / 2;
        // A separator is a dark line over a light line, each one pixel high, spanning the item
        // less 2 pixels at each end.
        FillRect(dc, {r.left + 2, y - 1, r.right - 2, y}, GetSysColorBrush(COLOR_BTNSHADOW));
        FillRect(dc, {r.left + 2, y, r.right - 2, y + 1}, GetSysColorBrush(COLOR_BTNHIGHLIGHT));
        return;
    }
    // Grey text takes precedence over the highlight text colour, so a disabled item looks the same
    // whether hot or not.
    COLORREF ink = GetSysColor(disabled ? COLOR_GRAYTEXT : hot ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(ink);
    auto [text, shortcut] = SplitShortcut(item.Text);
    RECT textRect{r.left + TextLeft, r.top, r.right - TextRight, r.bottom};
    DrawText(dc, text, textRect, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    if (!shortcut.empty())
        DrawText(dc, shortcut, textRect, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    if (item.Flags & MF_CHECKED)
        DrawCheck(dc, r, ink);
}

void PaintItems(HWND window, DC& dc, bool background) {
    PopupState& s = ControlState<PopupState>(window);
    if (background)
        FillRect(dc, ClientRect(window), GetSysColorBrush(COLOR_MENU));
    for (size_t i = 0; i < s.Items.size(); ++i)
        PaintItem(s, dc, int(i), background);
}

void Paint(HWND window, DC& dc) {
    PaintItems(window, dc, true);
}

void PaintBorder(HWND window, DC& dc) {
    RECT r;
    GetWindowRect(window, r);
    const int w = r.Width(), h = r.Height();
    const Brush menu = GetSysColorBrush(COLOR_MENU);
    // Draws four strips MenuBorder thick along the edges, then a one-pixel outline over them.
    // Coordinates are relative to the window corner, as in both callers' DCs.
    for (const RECT& edge : {RECT{0, 0, w, MenuBorder}, RECT{0, h - MenuBorder, w, h},
                             RECT{0, 0, MenuBorder, h}, RECT{w - MenuBorder, 0, w, h}})
        FillRect(dc, edge, menu);
    FrameRect(dc, {0, 0, w, h}, GetSysColorBrush(COLOR_BTNSHADOW));
}

// WM_PRINT: the border and the items into a device context whose origin is the window's corner;
// the items' background only with PRF_ERASEBKGND.
void Print(HWND window, DC& dc, LPARAM options) {
    if (options & PRF_NONCLIENT)
        PaintBorder(window, dc);
    if (options & PRF_CLIENT) {
        // This DC draws on the same target with its origin moved in by the border. It keeps the
        // printer's clip, background mode and font, so items are drawn in client coordinates.
        DC client(dc.Target(), dc.ToDevice(POINT{MenuBorder, MenuBorder}), dc.DeviceClip());
        client.SetBkMode(dc.GetBkMode());
        client.SelectObject(dc.CurrentFont());
        PaintItems(window, client, (options & PRF_ERASEBKGND) != 0);
    }
}

int ItemFromPoint(const PopupState& s, POINT p) {
    for (size_t i = 0; i < s.Items.size(); ++i)
        if (PtInRect(s.Items[i], p))
            return int(i);
    return -1;
}

void SetHot(HWND window, int index) {
    PopupState& s = ControlState<PopupState>(window);
    // Only a real change invalidates, so mouse moves within one item cause no repaint.
    if (s.Hot == index)
        return;
    s.Hot = index;
    InvalidateRect(window, nullptr, false);
}

void Choose(HWND window, int index) {
    PopupState& s = ControlState<PopupState>(window);
    const MenuItem* item = ItemAt(s, index);
    // An index of -1, or an item that is not selectable, leaves the menu open.
    if (!item || !item->Selectable())
        return;
    s.Chosen = item->Id;
    s.Done = true;
}

void MoveHot(HWND window, int direction) {
    PopupState& s = ControlState<PopupState>(window);
    int count = int(s.Items.size());
    int index = s.Hot;
    for (int step = 0; step < count; ++step) {
        // With no hot item, the first step lands on the first item going down or the last going
        // up. After that it wraps: with 5 items, down from 4 goes to 0 and up from 0 goes to 4. At
        // most count steps are tried, so the search ends when no item is selectable.
        index = index < 0 ? (direction > 0 ? 0 : count - 1) : (index + direction + count) % count;
        if (ItemAt(s, index)->Selectable()) {
            SetHot(window, index);
            return;
        }
    }
}

void HandleKey(HWND window, WPARAM key) {
    PopupState& s = ControlState<PopupState>(window);
    switch (key) {
    case VK_DOWN:
        MoveHot(window, 1);
        break;
    case VK_UP:
        MoveHot(window, -1);
        break;
    case VK_RETURN:
        Choose(window, s.Hot);
        break;
    case VK_ESCAPE:
        // Escape ends the loop with no choice.
        s.Done = true;
        break;
    default:
        break;
    }
}

bool IsReleaseThatChooses(const PopupState& s, UINT message) {
    return message == WM_LBUTTONUP || (message == WM_RBUTTONUP && (s.Flags & TPM_RIGHTBUTTON));
}

LRESULT PopupProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCCALCSIZE:
        if (wParam) {
            RECT& r = LParamToPtr<NCCALCSIZE_PARAMS>(lParam)->rgrc[0];
            // The client rectangle is the proposed window rectangle shrunk by the border on every
            // side.
            r = InflateRect(r, -MenuBorder, -MenuBorder);
        }
        return 0;
    case WM_NCPAINT: {
        HDC dc = GetWindowDC(window);
        PaintBorder(window, *dc);
        ReleaseDC(window, dc);
        return 0;
    }
    case WM_PRINT:
        Print(window, *WParamToHdc(wParam), lParam);
        return 0;
    case WM_MOUSEMOVE: {
        POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        const PopupState& s = ControlState<PopupState>(window);
        int index = ItemFromPoint(s, p);
        // A separator never becomes the hot item.
        const MenuItem* item = ItemAt(s, index);
        SetHot(window, item && !(item->Flags & MF_SEPARATOR) ? index : -1);
        return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN: {
        // A press outside the menu dismisses it.
        POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        // Mouse points are in client coordinates, so the window is the client rectangle grown by
        // the border. A press inside does nothing here; the release chooses.
        RECT outer = InflateRect(ClientRect(window), MenuBorder, MenuBorder);
        if (!PtInRect(outer, p))
            ControlState<PopupState>(window).Done = true;
        return 0;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
        PopupState& s = ControlState<PopupState>(window);
        if (IsReleaseThatChooses(s, message))
            Choose(window, ItemFromPoint(s, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}));
        return 0;
    }
    case WM_KEYDOWN:
        HandleKey(window, wParam);
        return 0;
    case WM_CAPTURECHANGED:
        // Losing the capture to any other window ends the loop.
        if (IsWindow(window) && HWND(lParam) != window)
            ControlState<PopupState>(window).Done = true;
        return 0;
    default:
        return DefWindowProc(window, message, wParam, lParam);
    }
}

bool IsKeyboard(UINT message) {
    return message == WM_KEYDOWN || message == WM_KEYUP || message == WM_CHAR;
}

} // namespace

WNDCLASS PopupMenuClass() {
    WNDCLASS cls = ControlClass(WC_MENU, Paint, PopupProc, CS_DBLCLKS, IDC_ARROW);
    // Printing the client area lays the background only when asked to.
    cls.lpfnWndProc = [controlProc = cls.lpfnWndProc](HWND window, UINT message, WPARAM wParam,
                                                      LPARAM lParam) {
        if (message != WM_PRINTCLIENT)
            return controlProc(window, message, wParam, lParam);
        PaintItems(window, *WParamToHdc(wParam), (lParam & PRF_ERASEBKGND) != 0);
        return LRESULT(0);
    };
    cls.NeverActive = true;
    return cls;
}

int TrackPopupMenu(HMENU menu, UINT flags, int x, int y, HWND owner) {
    if (!IsMenu(menu) || !IsWindow(owner))
        return 0;
    // The owner hears WM_ENTERMENULOOP and WM_INITMENUPOPUP before the window exists, so changes
    // it makes to the menu are seen by Layout.
    SendMessage(owner, WM_ENTERMENULOOP, 0, 0);
    SendMessage(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), 0);
    // The window is created 1x1; its real size is known only after Layout.
    HWND window = CreateWindowEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, WC_MENU, "", WS_POPUP, x, y, 1, 1, owner);
    if (!window)
        return 0;
    PopupState& state = ControlState<PopupState>(window);
    state.Menu = menu;
    state.Owner = owner;
    state.Flags = flags;
    SIZE client = Layout(state);
    SIZE screen = Desktop::Current().Display().ScreenSize();
    int width = client.cx + 2 * MenuBorder, height = client.cy + 2 * MenuBorder;
    // The menu is kept on the screen. On an 800-wide screen, a 164-wide menu asked for at x = 700
    // moves to x = 636, and a menu wider than the screen goes to 0.
    x = std::clamp(x, 0, std::max(0, screen.cx - width));
    y = std::clamp(y, 0, std::max(0, screen.cy - height));
    SetWindowPos(window, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(window, SW_SHOWNA);
    // Capture sends every mouse message to the menu, which is how a press outside it can dismiss
    // it.
    SetCapture(window);

    bool quit = false;
    int exitCode = 0;
    MSG msg;
    while (IsWindow(window) && !ControlState<PopupState>(window).Done) {
        // WM_QUIT ends the loop, and its exit code is posted again after cleanup so the caller's
        // own loop still sees it.
        if (!GetMessage(msg)) {
            quit = true;
            exitCode = int(msg.wParam);
            break;
        }
        // The keyboard belongs to the menu while it is open.
        if (IsKeyboard(msg.message)) {
            // Only key presses reach the menu; key releases and characters are dropped.
            if (msg.message == WM_KEYDOWN)
                SendMessage(window, WM_KEYDOWN, msg.wParam, msg.lParam);
            continue;
        }
        DispatchMessage(msg);
    }
    // If the window was destroyed during the loop, no choice is reported.
    UINT_PTR chosen = IsWindow(window) ? ControlState<PopupState>(window).Chosen : 0;
    if (GetCapture() == window)
        ReleaseCapture();
    DestroyWindow(window);
    SendMessage(owner, WM_EXITMENULOOP, 0, 0);
    if (quit)
        PostQuitMessage(exitCode);
    // With TPM_RETURNCMD the item's Id is returned and no WM_COMMAND is posted. Otherwise the
    // result is 1 or 0, and the owner gets WM_COMMAND with the Id unless TPM_NONOTIFY is set.
    if (flags & TPM_RETURNCMD)
        return int(chosen);
    if (chosen && !(flags & TPM_NONOTIFY))
        PostMessage(owner, WM_COMMAND, MAKEWPARAM(unsigned(chosen), 0), 0);
    return chosen != 0;
}

} // namespace winsys
