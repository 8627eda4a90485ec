#pragma once
// The windowing calls, in the classic message-passing model: windows, window procedures,
// messages, timers, painting, focus, capture, hooks and regions. All of them run on the GUI thread
// and work on the running Desktop.
#include "winsys/user/Desktop.h"
#include "winsys/user/Messages.h"
#include "winsys/user/Styles.h"

#include <optional>

namespace winsys {

// Classes and windows.
bool RegisterClass(const WNDCLASS& cls);
HWND CreateWindowEx(DWORD exStyle, const std::string& className, const base::AnsiString& text, DWORD style,
                    int x, int y, int width, int height, HWND parent = nullptr, LONG_PTR id = 0,
                    LPARAM param = 0);
bool DestroyWindow(HWND window);
bool IsWindow(HWND window);
bool IsChild(HWND parent, HWND window);
bool IsWindowVisible(HWND window);
bool IsWindowEnabled(HWND window);
bool IsIconic(HWND window);
bool IsZoomed(HWND window);
bool EnableWindow(HWND window, bool enable);
bool ShowWindow(HWND window, int command);
bool SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
bool MoveWindow(HWND window, int x, int y, int width, int height, bool repaint = true);
bool BringWindowToTop(HWND window);
HWND GetParent(HWND window);
HWND GetWindow(HWND window, UINT relation);
HWND GetAncestor(HWND window, UINT kind);
HWND GetDlgItem(HWND parent, int id);
int GetDlgCtrlID(HWND window);
HWND WindowFromPoint(POINT screen);
// The first top-level window with the class (when not empty) and the text (when given).
HWND FindWindow(const std::string& className, const std::optional<base::AnsiString>& text = std::nullopt);
// The first child, at any depth, with the class and the text.
HWND FindChild(HWND parent, const std::string& className,
               const std::optional<base::AnsiString>& text = std::nullopt);
std::string GetClassName(HWND window);
LONG_PTR GetWindowLong(HWND window, int index);
LONG_PTR SetWindowLong(HWND window, int index, LONG_PTR value);
bool SetWindowText(HWND window, const base::AnsiString& text);
base::AnsiString GetWindowText(HWND window);
void SetWindowFont(HWND window, const Font& font, bool redraw);
Font GetWindowFont(HWND window);

// Geometry.
bool GetWindowRect(HWND window, RECT& rect); // screen coordinates
bool GetClientRect(HWND window, RECT& rect); // (0, 0, width, height) of the client area
bool ClientToScreen(HWND window, POINT& point);
bool ScreenToClient(HWND window, POINT& point);
int GetSystemMetrics(int index);
// The longest time between the clicks of a double click, in milliseconds.
UINT GetDoubleClickTime();
struct WINDOWPLACEMENT {
    UINT showCmd = 0;      // SW_SHOWNORMAL, SW_SHOWMINIMIZED or SW_SHOWMAXIMIZED
    RECT rcNormalPosition; // the rectangle the window has (or gets back) in the normal state
};
bool GetWindowPlacement(HWND window, WINDOWPLACEMENT& placement);
COLORREF GetSysColor(int index);
Brush GetSysColorBrush(int index);

// Window procedures. SetWindowProc returns the procedure it replaced, which the new one calls
// for everything it does not handle.
WNDPROC SetWindowProc(HWND window, WNDPROC proc);
WNDPROC GetWindowProc(HWND window);
LRESULT CallWindowProc(const WNDPROC& proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Keyed subclassing: a procedure installed under a key sees each message before the ones
// installed earlier and the window procedure, and passes it on through next. Installing again
// under the same key replaces the procedure in its place; removing takes it out wherever it is,
// whatever was installed after it.
bool SetWindowSubclass(HWND window, const void* key, SUBCLASSPROC proc);
bool RemoveWindowSubclass(HWND window, const void* key);
bool IsWindowSubclassed(HWND window, const void* key);

// Messages and timers.
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
bool PostMessage(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
void PostQuitMessage(int exitCode);
// False for WM_QUIT, true for any other message.
bool GetMessage(MSG& msg, HWND window = nullptr, UINT min = 0, UINT max = 0);
bool PeekMessage(MSG& msg, HWND window = nullptr, UINT min = 0, UINT max = 0, UINT remove = PM_REMOVE);
bool TranslateMessage(const MSG& msg);
LRESULT DispatchMessage(const MSG& msg);
// Handles Tab, Enter and Escape for the controls of a top-level window; true when it did.
bool IsDialogMessage(HWND dialog, const MSG& msg);
UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT intervalMs, TIMERPROC proc = nullptr);
bool KillTimer(HWND window, UINT_PTR id);
DWORD GetTickCount();

// Painting.
bool InvalidateRect(HWND window, const RECT* rect, bool erase);
bool InvalidateRgn(HWND window, const Region* region, bool erase);
bool ValidateRect(HWND window, const RECT* rect);
bool RedrawWindow(HWND window, const RECT* rect, UINT flags);
bool UpdateWindow(HWND window);
bool GetUpdateRect(HWND window, RECT* rect);
HDC BeginPaint(HWND window, PAINTSTRUCT& paint);
bool EndPaint(HWND window, const PAINTSTRUCT& paint);
HDC GetDC(HWND window);
HDC GetWindowDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
// The window's shape in window coordinates; none gives the whole rectangle back.
int SetWindowRgn(HWND window, std::optional<Region> region, bool redraw);
int GetWindowRgn(HWND window, Region& region);

// Focus, activation, capture, cursor and mouse tracking.
HWND SetFocus(HWND window);
HWND GetFocus();
HWND SetActiveWindow(HWND window);
HWND GetActiveWindow();
bool SetForegroundWindow(HWND window);
HWND GetForegroundWindow();
HWND SetCapture(HWND window);
bool ReleaseCapture();
HWND GetCapture();
bool TrackMouseEvent(TRACKMOUSEEVENT& request);
bool GetCursorPos(POINT& point);
// Sets the screen cursor to a standard cursor (IDC_ARROW, IDC_WAIT, IDC_HAND...); returns the one before.
int SetCursor(int cursorId);

// Hooks (WH_CBT only).
HHOOK SetWindowsHookEx(int kind, HOOKPROC proc);
bool UnhookWindowsHookEx(HHOOK hook);
LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);

// Keeps messages flowing until done() holds, with owner disabled meanwhile (when given). A WM_QUIT
// that arrives is posted again for the outer loop and ends the modal loop.
void RunModalLoop(HWND owner, const std::function<bool()>& done);

} // namespace winsys
