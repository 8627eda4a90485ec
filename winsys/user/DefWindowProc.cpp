/*
 * Gives every window its default answer to messages that its own procedure passes on. Frame
 * geometry, hit testing and painting go through the window's SystemFrame from FrameOf. Mouse
 * presses on the frame become WM_SYSCOMMAND messages, and SysCommand turns those into calls on the
 * frame tracker, the placement and the sender. The rest stores or reports window data such as the
 * text, icons, font and redraw flag, and sends the size, move and cursor follow-ups. A handle that
 * is not found, or a desktop that is not running, gets 0 and no action.
 */
#include "winsys/gdi/Shapes.h"
#include "winsys/user/Menus.h"
#include "winsys/user/SystemFrame.h"
#include "winsys/user/User.h"

#include <cstring>

namespace winsys {

namespace {

Desktop& D() {
    return Desktop::Current();
}

// Reads the window's active, maximized and pressed-button state for the frame painter.
void PaintFrame(HWND window, HDC dc) {
    Window& w = D().Get(window);
    SystemFrame::PaintState state;
    state.Active = w.FrameActive;
    state.Maximized = (w.Style & WS_MAXIMIZE) != 0;
    state.PressedButton = D().Frames().PressedCaptionButton(window);
    FrameOf(w).Paint(*dc, SIZE{w.Width(), w.Height()}, w.Client, w.Text, state);
}

// Opposite edges and opposite corners share a resize cursor; every other hit code gets the arrow.
int CursorForHit(int hit) {
    switch (hit) {
    case HTLEFT:
    case HTRIGHT:
        return IDC_SIZEWE;
    case HTTOP:
    case HTBOTTOM:
        return IDC_SIZENS;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT:
        return IDC_SIZENWSE;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
        return IDC_SIZENESW;
    default:
        return IDC_ARROW;
    }
}

LRESULT SysCommand(HWND window, WPARAM command) {
    // The low four bits are masked off before choosing the command, because SC_SIZE carries the
    // dragged edge in them.
    switch (command & 0xFFF0) {
    case SC_MOVE:
        D().Frames().BeginDrag(window, HTCAPTION);
        return 0;
    case SC_SIZE:
        // The low bits name the edge being dragged (1 left ... 8 bottom-right), nine below its hit code.
        D().Frames().BeginDrag(window, int(command & 0xF) + HTLEFT - 1);
        return 0;
    case SC_MINIMIZE:
        D().Placement().SetWindowState(window, SW_MINIMIZE);
        return 0;
    case SC_MAXIMIZE:
        D().Placement().SetWindowState(window, SW_MAXIMIZE);
        return 0;
    case SC_RESTORE:
        D().Placement().SetWindowState(window, SW_RESTORE);
        return 0;
    case SC_CLOSE:
        D().Sender().Send(window, WM_CLOSE);
        return 0;
    default:
        return 0;
    }
}

LRESULT NcButtonDown(HWND window, int hit, LPARAM lParam) {
    switch (hit) {
    case HTCAPTION:
        // A press on a maximized window's caption does not start a move.
        if (!IsZoomed(window))
            D().Sender().Send(window, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, lParam);
        return 0;
    case HTLEFT:
    case HTRIGHT:
    case HTTOP:
    case HTTOPLEFT:
    case HTTOPRIGHT:
    case HTBOTTOM:
    case HTBOTTOMLEFT:
    case HTBOTTOMRIGHT:
        // This is the inverse of the mapping in SysCommand: HTLEFT becomes SC_SIZE + 1, which maps
        // back to HTLEFT.
        D().Sender().Send(window, WM_SYSCOMMAND, SC_SIZE + WPARAM(hit - HTLEFT + 1), lParam);
        return 0;
    case HTCLOSE:
    case HTMAXBUTTON:
    case HTMINBUTTON:
        // A press only arms the caption button; the command is sent on release, in NcButtonUp.
        D().Frames().BeginCaptionButton(window, hit);
        return 0;
    default:
        return 0;
    }
}

LRESULT NcButtonUp(HWND window, int hit) {
    // A release counts only when the frame tracker accepts it for this hit code; otherwise nothing
    // is sent.
    if (!D().Frames().TakeArmedCaptionButton(window, hit))
        return 0;
    // Close is the remaining case. The maximize button toggles between maximize and restore,
    // depending on the current state.
    WPARAM command = SC_CLOSE;
    if (hit == HTMAXBUTTON)
        command = IsZoomed(window) ? SC_RESTORE : SC_MAXIMIZE;
    else if (hit == HTMINBUTTON)
        command = SC_MINIMIZE;
    D().Sender().Send(window, WM_SYSCOMMAND, command, 0);
    return 0;
}

// Copies at most size - 1 characters and always ends them with a terminator. With size 4 and the
// text "Hello" it writes "Hel" and returns 3. A zero size or a null buffer returns 0 and writes
// nothing.
LRESULT GetText(const Window& w, WPARAM size, LPARAM buffer) {
    if (size == 0 || !buffer)
        return 0;
    size_t count = std::min(size_t(size) - 1, w.Text.size());
    char* out = LParamToPtr<char>(buffer);
    std::memcpy(out, w.Text.data(), count);
    out[count] = '\0';
    return LRESULT(count);
}

void Print(HWND window, HDC dc, LPARAM options) {
    Window& w = D().Get(window);
    if (options & PRF_NONCLIENT) {
        // No pressed caption button is recorded here, so a printed frame shows its buttons up.
        SystemFrame::PaintState state;
        state.Active = w.FrameActive;
        state.Maximized = (w.Style & WS_MAXIMIZE) != 0;
        FrameOf(w).Paint(*dc, SIZE{w.Width(), w.Height()}, w.Client, w.Text, state);
    }
    if (options & PRF_CLIENT) {
        // The client context shares the target and clip but has its origin moved to the client
        // area's top-left, so the erase and print-client handlers draw in client coordinates.
        DC client(dc->Target(), dc->ToDevice(POINT{w.Client.left, w.Client.top}), dc->DeviceClip());
        if (options & PRF_ERASEBKGND)
            D().Sender().Send(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(&client));
        D().Sender().Send(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(&client), options);
    }
}

} // namespace

LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = Desktop::Running() ? D().Find(window) : nullptr;
    if (!w)
        return 0;
    switch (message) {
    case WM_NCCREATE:
        return 1;
    case WM_NCCALCSIZE:
        // When wParam is non-zero, the frame turns the first rectangle from the window's rectangle
        // into its client area; when it is zero, nothing changes.
        if (wParam) {
            auto* params = LParamToPtr<NCCALCSIZE_PARAMS>(lParam);
            params->rgrc[0] = FrameOf(*w).ClientArea(params->rgrc[0]);
        }
        return 0;
    case WM_NCHITTEST: {
        RECT screen = D().Tree().ScreenRect(window);
        // The screen point is made relative to the window's top-left before the frame tests it.
        POINT p{GET_X_LPARAM(lParam) - screen.left, GET_Y_LPARAM(lParam) - screen.top};
        return FrameOf(*w).HitTest(SIZE{w->Width(), w->Height()}, w->Client, p);
    }
    case WM_NCPAINT: {
        HDC dc = D().Surfaces().AcquireDC(window, true);
        PaintFrame(window, dc);
        D().Surfaces().ReleaseDC(dc);
        return 0;
    }
    case WM_NCACTIVATE:
        // Stores the state PaintFrame reads, then invalidates the window so it repaints with it.
        w->FrameActive = wParam != 0;
        D().Painting().Invalidate(window, nullptr, false, true, false);
        return 1;
    case WM_ACTIVATE:
        // On activation of a window that is not minimized, focus moves to the window unless the
        // focus is already the window or one of its descendants, so a focused child keeps the
        // focus.
        if (LOWORD(wParam) != WA_INACTIVE && !(w->Style & WS_MINIMIZE)) {
            HWND focus = D().Focus().Focus();
            if (!focus || (focus != window && !D().Tree().IsDescendant(window, focus)))
                D().Focus().SetFocus(window);
        }
        return 0;
    case WM_NCLBUTTONDOWN:
        return NcButtonDown(window, int(wParam), lParam);
    case WM_NCLBUTTONUP:
        return NcButtonUp(window, int(wParam));
    case WM_NCLBUTTONDBLCLK:
        if (wParam != HTCAPTION)
            return NcButtonDown(window, int(wParam), lParam); // a quick second press is still a press
        // A caption double-click toggles maximize only when the window has a maximize box.
        if (w->Style & WS_MAXIMIZEBOX)
            D().Sender().Send(window, WM_SYSCOMMAND, IsZoomed(window) ? SC_RESTORE : SC_MAXIMIZE, lParam);
        return 0;
    case WM_NCRBUTTONUP:
        if (wParam == HTCAPTION)
            ShowSystemMenu(window, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_SYSCOMMAND:
        return SysCommand(window, wParam);
    case WM_CLOSE:
        DestroyWindow(window);
        return 0;
    case WM_ERASEBKGND: {
        // A negative class background means no erasing; returning 0 reports that the background
        // was left alone.
        if (w->Class->hbrBackground < 0)
            return 0;
        // The rectangle starts at 0,0 because the device context is client-relative.
        RECT client{0, 0, w->Client.Width(), w->Client.Height()};
        FillRect(*WParamToHdc(wParam), client, GetSysColorBrush(w->Class->hbrBackground));
        return 1;
    }
    case WM_PAINT: {
        PAINTSTRUCT paint;
        BeginPaint(window, paint);
        EndPaint(window, paint);
        return 0;
    }
    case WM_PRINT:
        Print(window, WParamToHdc(wParam), lParam);
        return 0;
    case WM_SETTEXT:
        // A null lParam clears the text. Windows with a full caption are invalidated to show the
        // new text, and top-level windows also hand it to the display as the title.
        w->Text = lParam ? LParamToPtr<const char>(lParam) : "";
        if ((w->Style & WS_CAPTION) == WS_CAPTION)
            D().Painting().Invalidate(window, nullptr, false, true, false);
        if (!w->Parent)
            D().Display().SetTitle(window, w->Text);
        return 1;
    case WM_SETICON: {
        // The icons stay the caller's; the window keeps pointers to them.
        const Icon*& slot = wParam == ICON_SMALL ? w->SmallIcon : w->BigIcon;
        const Icon* previous = slot;
        slot = LParamToPtr<const Icon>(lParam);
        // The display gets the big icon, or the small one when there is no big icon. The previous
        // pointer of the slot that was set is returned.
        if (!w->Parent)
            D().Display().SetIcon(window, w->BigIcon ? w->BigIcon : w->SmallIcon);
        return PtrToLParam(previous);
    }
    case WM_GETICON:
        return PtrToLParam(wParam == ICON_SMALL ? w->SmallIcon : w->BigIcon);
    case WM_GETTEXT:
        return GetText(*w, wParam, lParam);
    case WM_GETTEXTLENGTH:
        return LRESULT(w->Text.size());
    case WM_SETFONT:
        // The font is read through the pointer in wParam and copied into the window. WM_GETFONT
        // returns the address of that copy, not the caller's pointer.
        w->WindowFont = *reinterpret_cast<const Font*>(wParam);
        if (lParam)
            D().Painting().Invalidate(window, nullptr, true, false, false);
        return 0;
    case WM_GETFONT:
        return w->WindowFont ? reinterpret_cast<LRESULT>(&*w->WindowFont) : 0;
    case WM_WINDOWPOSCHANGED: {
        auto* pos = LParamToPtr<WINDOWPOS>(lParam);
        if (!(pos->flags & SWP_NOCLIENTSIZE)) {
            WPARAM kind = (w->Style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED;
            D().Sender().Send(window, WM_SIZE, kind,
                              MAKELPARAM(unsigned(w->Client.Width()), unsigned(w->Client.Height())));
        }
        // The window is looked up again because the WM_SIZE handler may have destroyed it. In that
        // case no WM_MOVE is sent, and the position reported is the window's position plus its
        // client offset.
        if (!(pos->flags & SWP_NOCLIENTMOVE) && (w = D().Find(window)))
            D().Sender().Send(
                window, WM_MOVE, 0,
                MAKELPARAM(unsigned(w->Rect.left + w->Client.left), unsigned(w->Rect.top + w->Client.top)));
        return 0;
    }
    case WM_SETCURSOR: {
        // The low word is read as signed 16 bits, so negative hit codes stay negative.
        int hit = int(int16_t(LOWORD(lParam)));
        // A client area whose class has no cursor lets the parent choose, and the parent's answer
        // is returned.
        if (hit == HTCLIENT && w->Class->hCursor == 0 && w->Parent)
            return D().Sender().Send(w->Parent, WM_SETCURSOR, wParam, lParam);
        D().Router().SetCursor(hit == HTCLIENT && w->Class->hCursor ? w->Class->hCursor : CursorForHit(hit));
        return 1;
    }
    case WM_MOUSEACTIVATE:
        // A child asks its parent first, so a skin on the top-level window decides for all.
        if (w->Parent)
            if (LRESULT answer = D().Sender().Send(w->Parent, WM_MOUSEACTIVATE, wParam, lParam))
                return answer;
        return MA_ACTIVATE;
    case WM_SETREDRAW:
        // A zero wParam turns redraw off and any other value turns it back on.
        w->RedrawOff = wParam == 0;
        return 0;
    case WM_KEYDOWN:
        return 0;
    case WM_SYSKEYDOWN:
        // F4 with the system key closes the top-level window at the root of this one.
        if (wParam == VK_F4)
            D().Sender().Send(D().Tree().Root(window), WM_SYSCOMMAND, SC_CLOSE, 0);
        return 0;
    default:
        return 0;
    }
}

} // namespace winsys
