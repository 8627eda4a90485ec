/*
 * Provides Win32-style user calls as thin free functions over the running Desktop's services:
 * lifetime, tree, placement, focus, sending, the message loop, painting, surfaces, hooks and hover
 * tracking. Most calls first resolve the handle through Alive; on a dead handle, or with no
 * desktop running, they return false, null, 0 or an empty value without touching the desktop.
 * Calls where a null handle has its own meaning (PostMessage, SetTimer, SetFocus) reject only a
 * handle that is non-null and dead.
 */
#include "winsys/user/User.h"

#include <algorithm>
#include <cstring>

namespace winsys {

namespace {

Desktop& D() {
    return Desktop::Current();
}

// Running is checked before Current, so handles can still be tested after the desktop has stopped.
Window* Alive(HWND window) {
    return Desktop::Running() ? D().Find(window) : nullptr;
}

// A null RECT stays absent, and callers then pass a null Region pointer on to the painting
// service.
std::optional<Region> RegionOf(const RECT* rect) {
    return rect ? std::optional<Region>(Region(*rect)) : std::nullopt;
}

} // namespace

bool RegisterClass(const WNDCLASS& cls) {
    D().Classes().Register(cls);
    return true;
}

HWND CreateWindowEx(DWORD exStyle, const std::string& className, const base::AnsiString& text, DWORD style,
                    int x, int y, int width, int height, HWND parent, LONG_PTR id, LPARAM param) {
    // Width and height become right and bottom edges measured from x and y.
    return D().Lifetime().Create(exStyle, className, text, style, RECT{x, y, x + width, y + height}, parent,
                                 id, param);
}

bool DestroyWindow(HWND window) {
    if (!Alive(window))
        return false;
    D().Lifetime().Destroy(window);
    return true;
}

bool IsWindow(HWND window) {
    // A null handle is rejected before any lookup.
    return window && Alive(window) != nullptr;
}

bool IsChild(HWND parent, HWND window) {
    return Alive(window) && D().Tree().IsDescendant(parent, window);
}

bool IsWindowVisible(HWND window) {
    return Alive(window) && D().Tree().Visible(window);
}

bool IsWindowEnabled(HWND window) {
    Window* w = Alive(window);
    return w && !(w->Style & WS_DISABLED);
}

bool IsIconic(HWND window) {
    Window* w = Alive(window);
    return w && (w->Style & WS_MINIMIZE);
}

bool IsZoomed(HWND window) {
    Window* w = Alive(window);
    // A window with both bits set counts as minimised, not zoomed.
    return w && (w->Style & WS_MAXIMIZE) && !(w->Style & WS_MINIMIZE);
}

bool EnableWindow(HWND window, bool enable) {
    return Alive(window) && D().Focus().Enable(window, enable);
}

bool ShowWindow(HWND window, int command) {
    return Alive(window) && D().Placement().Show(window, command);
}

bool SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    return Alive(window) && D().Placement().SetPos(window, insertAfter, x, y, cx, cy, flags);
}

bool MoveWindow(HWND window, int x, int y, int width, int height, bool repaint) {
    return SetWindowPos(window, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

bool BringWindowToTop(HWND window) {
    if (!Alive(window))
        return false;
    D().Placement().BringToTop(window);
    return true;
}

HWND GetParent(HWND window) {
    Window* w = Alive(window);
    if (!w)
        return nullptr;
    // A child answers its parent; a top-level window answers its owner.
    return w->Parent ? w->Parent : w->Owner;
}

HWND GetWindow(HWND window, UINT relation) {
    Window* w = Alive(window);
    if (!w)
        return nullptr;
    if (relation == GW_OWNER)
        return w->Owner;
    if (relation == GW_CHILD)
        return w->Children.empty() ? nullptr : w->Children.front();
    // Siblings come from the parent's child list, or from the top-level list for a top-level
    // window. FIRST and LAST ignore where the window itself stands.
    const std::vector<HWND>& list = w->Parent ? D().Get(w->Parent).Children : D().Tree().TopLevels();
    auto it = std::find(list.begin(), list.end(), window);
    switch (relation) {
    case GW_HWNDFIRST:
        return list.front();
    case GW_HWNDLAST:
        return list.back();
    case GW_HWNDNEXT:
        return it + 1 == list.end() ? nullptr : *(it + 1);
    case GW_HWNDPREV:
        return it == list.begin() ? nullptr : *(it - 1);
    default:
        return nullptr;
    }
}

HWND GetAncestor(HWND window, UINT kind) {
    Window* w = Alive(window);
    if (!w)
        return nullptr;
    // Any kind other than GA_PARENT answers the root of the window's tree.
    return kind == GA_PARENT ? w->Parent : D().Tree().Root(window);
}

HWND GetDlgItem(HWND parent, int id) {
    Window* w = Alive(parent);
    if (!w)
        return nullptr;
    // Only direct children are searched, and the first match in child order wins.
    for (HWND child : w->Children)
        if (D().Get(child).Id == id)
            return child;
    return nullptr;
}

int GetDlgCtrlID(HWND window) {
    Window* w = Alive(window);
    return w ? int(w->Id) : 0;
}

HWND WindowFromPoint(POINT screen) {
    return D().Tree().WindowFromPoint(screen);
}

namespace {

bool Matches(HWND window, const std::string& className, const std::optional<base::AnsiString>& text) {
    Window& w = D().Get(window);
    // An empty class name matches any class. The class is compared with base::SameText, while a
    // given text must be equal.
    return (className.empty() || base::SameText(w.Class->lpszClassName, className)) &&
           (!text || w.Text == *text);
}

} // namespace

HWND FindWindow(const std::string& className, const std::optional<base::AnsiString>& text) {
    for (HWND top : D().Tree().TopLevels())
        if (Matches(top, className, text))
            return top;
    return nullptr;
}

HWND FindChild(HWND parent, const std::string& className, const std::optional<base::AnsiString>& text) {
    Window* w = Alive(parent);
    if (!w)
        return nullptr;
    // Depth-first: each child is tested before its descendants, and they before the next sibling.
    for (HWND child : w->Children) {
        if (Matches(child, className, text))
            return child;
        if (HWND deeper = FindChild(child, className, text))
            return deeper;
    }
    return nullptr;
}

std::string GetClassName(HWND window) {
    Window* w = Alive(window);
    return w ? w->Class->lpszClassName : std::string();
}

LONG_PTR GetWindowLong(HWND window, int index) {
    Window* w = Alive(window);
    if (!w)
        return 0;
    switch (index) {
    case GWL_STYLE:
        return LONG_PTR(w->Style);
    case GWL_EXSTYLE:
        return LONG_PTR(w->ExStyle);
    case GWL_ID:
        return w->Id;
    case GWLP_USERDATA:
        return w->UserData;
    default:
        return 0;
    }
}

LONG_PTR SetWindowLong(HWND window, int index, LONG_PTR value) {
    Window* w = Alive(window);
    if (!w)
        return 0;
    // The old value is read through GetWindowLong, so each index answers what it held before, and
    // unknown indices answer 0.
    LONG_PTR old = GetWindowLong(window, index);
    switch (index) {
    case GWL_STYLE:
        // Visibility and the enabled state change only through their own calls.
        w->Style = (DWORD(value) & ~(WS_VISIBLE | WS_DISABLED)) | (w->Style & (WS_VISIBLE | WS_DISABLED));
        break;
    case GWL_EXSTYLE:
        w->ExStyle = DWORD(value);
        break;
    case GWL_ID:
        w->Id = value;
        break;
    case GWLP_USERDATA:
        w->UserData = value;
        break;
    default:
        break;
    }
    return old;
}

bool SetWindowText(HWND window, const base::AnsiString& text) {
    // Goes through WM_SETTEXT, so the window's procedure decides; the result is whether that
    // message answered non-zero.
    return Alive(window) && D().Sender().Send(window, WM_SETTEXT, 0, PtrToLParam(text.c_str())) != 0;
}

base::AnsiString GetWindowText(HWND window) {
    if (!Alive(window))
        return {};
    // Asks the length first and offers one extra byte for a terminator. The result is cut to the
    // copied count but never past the announced length: length 5 and copied 6 keeps 5 characters.
    auto length = size_t(D().Sender().Send(window, WM_GETTEXTLENGTH));
    std::string buffer(length + 1, '\0');
    auto copied = size_t(D().Sender().Send(window, WM_GETTEXT, buffer.size(), PtrToLParam(buffer.data())));
    buffer.resize(std::min(copied, length));
    return buffer;
}

void SetWindowFont(HWND window, const Font& font, bool redraw) {
    if (Alive(window))
        D().Sender().Send(window, WM_SETFONT, reinterpret_cast<WPARAM>(&font), redraw ? 1 : 0);
}

Font GetWindowFont(HWND window) {
    auto font = reinterpret_cast<const Font*>(Alive(window) ? D().Sender().Send(window, WM_GETFONT) : 0);
    // A dead window or a null answer gives a default Font.
    return font ? *font : Font();
}

bool GetWindowRect(HWND window, RECT& rect) {
    if (!Alive(window))
        return false;
    rect = D().Tree().ScreenRect(window);
    return true;
}

bool GetClientRect(HWND window, RECT& rect) {
    Window* w = Alive(window);
    if (!w)
        return false;
    // Client coordinates start at 0,0, so only the size is taken from the stored client rectangle.
    rect = {0, 0, w->Client.Width(), w->Client.Height()};
    return true;
}

bool GetWindowPlacement(HWND window, WINDOWPLACEMENT& placement) {
    Window* w = Alive(window);
    if (!w)
        return false;
    bool minimized = (w->Style & WS_MINIMIZE) != 0, maximized = (w->Style & WS_MAXIMIZE) != 0;
    placement.showCmd = minimized ? SW_SHOWMINIMIZED : maximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    // While minimised or maximised, the saved restore rectangle is the normal position.
    placement.rcNormalPosition = minimized || maximized ? w->RestoreRect : w->Rect;
    return true;
}

bool ClientToScreen(HWND window, POINT& point) {
    if (!Alive(window))
        return false;
    POINT origin = D().Tree().ClientOrigin(window);
    point = {point.x + origin.x, point.y + origin.y};
    return true;
}

bool ScreenToClient(HWND window, POINT& point) {
    if (!Alive(window))
        return false;
    POINT origin = D().Tree().ClientOrigin(window);
    point = {point.x - origin.x, point.y - origin.y};
    return true;
}

WNDPROC SetWindowProc(HWND window, WNDPROC proc) {
    Window* w = Alive(window);
    if (!w)
        return nullptr;
    WNDPROC previous = *w->Proc;
    // A fresh shared pointer replaces the old one instead of changing it in place, so anyone still
    // holding the old pointer keeps the old procedure.
    w->Proc = std::make_shared<const WNDPROC>(std::move(proc));
    return previous;
}

WNDPROC GetWindowProc(HWND window) {
    Window* w = Alive(window);
    return w ? *w->Proc : nullptr;
}

bool SetWindowSubclass(HWND window, const void* key, SUBCLASSPROC proc) {
    return Alive(window) && D().Sender().SetSubclass(window, key, std::move(proc));
}

bool RemoveWindowSubclass(HWND window, const void* key) {
    return Alive(window) && D().Sender().RemoveSubclass(window, key);
}

bool IsWindowSubclassed(HWND window, const void* key) {
    return Alive(window) && D().Sender().HasSubclass(window, key);
}

LRESULT CallWindowProc(const WNDPROC& proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // A null procedure answers 0.
    return proc ? proc(window, message, wParam, lParam) : 0;
}

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return Alive(window) ? D().Sender().Send(window, message, wParam, lParam) : 0;
}

bool PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // A null handle posts a message to the thread with no target window.
    if (window && !Alive(window))
        return false;
    D().Loop().Post(window, message, wParam, lParam);
    return true;
}

void PostQuitMessage(int exitCode) {
    D().Loop().PostQuit(exitCode);
}

bool GetMessage(MSG& msg, HWND window, UINT min, UINT max) {
    D().Loop().Fetch(msg, MessageFilter{window, min, max}, true, true);
    // Answers false only when the fetched message is WM_QUIT, which ends a message loop.
    return msg.message != WM_QUIT;
}

bool PeekMessage(MSG& msg, HWND window, UINT min, UINT max, UINT remove) {
    return D().Loop().Fetch(msg, MessageFilter{window, min, max}, (remove & PM_REMOVE) != 0, false);
}

bool TranslateMessage(const MSG&) {
    // Characters come from the display already translated.
    return false;
}

LRESULT DispatchMessage(const MSG& msg) {
    // Key-down and character messages first pass through dialog handling for the root of the
    // target's tree; if that consumes them, they are never dispatched.
    if (msg.hwnd && (msg.message == WM_KEYDOWN || msg.message == WM_CHAR) && Alive(msg.hwnd) &&
        IsDialogMessage(D().Tree().Root(msg.hwnd), msg))
        return 0;
    return D().Loop().Dispatch(msg);
}

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT intervalMs, TIMERPROC proc) {
    if (window && !Alive(window))
        return 0;
    // The timer is stamped with the desktop clock, the same one GetTickCount answers.
    return D().Loop().Queue().SetTimer(window, id, intervalMs, std::move(proc), D().Now());
}

bool KillTimer(HWND window, UINT_PTR id) {
    return Desktop::Running() && D().Loop().Queue().KillTimer(window, id);
}

DWORD GetTickCount() {
    return D().Now();
}

bool InvalidateRect(HWND window, const RECT* rect, bool erase) {
    if (!Alive(window))
        return false;
    std::optional<Region> area = RegionOf(rect);
    D().Painting().Invalidate(window, area ? &*area : nullptr, erase, false, false);
    return true;
}

bool InvalidateRgn(HWND window, const Region* region, bool erase) {
    if (!Alive(window))
        return false;
    D().Painting().Invalidate(window, region, erase, false, false);
    return true;
}

bool ValidateRect(HWND window, const RECT* rect) {
    if (!Alive(window))
        return false;
    std::optional<Region> area = RegionOf(rect);
    D().Painting().Validate(window, area ? &*area : nullptr);
    return true;
}

bool RedrawWindow(HWND window, const RECT* rect, UINT flags) {
    if (!Alive(window))
        return false;
    std::optional<Region> area = RegionOf(rect);
    if (flags & RDW_INVALIDATE)
        D().Painting().Invalidate(window, area ? &*area : nullptr, flags & RDW_ERASE, flags & RDW_FRAME,
                                  flags & RDW_ALLCHILDREN);
    if (flags & RDW_VALIDATE)
        D().Painting().Validate(window, area ? &*area : nullptr);
    if (flags & RDW_UPDATENOW)
        D().Painting().PaintNow(window, flags & RDW_ALLCHILDREN);
    return true;
}

bool UpdateWindow(HWND window) {
    if (!Alive(window))
        return false;
    D().Painting().PaintNow(window, false);
    return true;
}

bool GetUpdateRect(HWND window, RECT* rect) {
    Window* w = Alive(window);
    if (!w)
        return false;
    if (rect)
        *rect = w->Update.Bounds();
    return !w->Update.Empty();
}

HDC BeginPaint(HWND window, PAINTSTRUCT& paint) {
    paint = PAINTSTRUCT{};
    Window* w = Alive(window);
    if (!w)
        return nullptr;
    // Painting a pending frame sends messages that may destroy the window, so the handle is looked
    // up again afterwards.
    if (w->FrameNeeded) {
        D().Painting().PaintFrameIfNeeded(window);
        if (!(w = Alive(window)))
            return nullptr;
    }
    // The update region and erase flag are taken and cleared before anything is sent, so
    // invalidations made while painting build a new region.
    Region update = w->Update;
    bool erase = w->EraseNeeded;
    w->Update = Region();
    w->EraseNeeded = false;
    paint.hdc = D().Surfaces().AcquireDC(window, false, &update);
    paint.rcPaint = update.Bounds();
    // fErase asks the caller to erase only when erasing was pending and WM_ERASEBKGND answered 0.
    paint.fErase =
        erase && D().Sender().Send(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(paint.hdc)) == 0;
    return paint.hdc;
}

bool EndPaint(HWND, const PAINTSTRUCT& paint) {
    // Releases only a DC that BeginPaint acquired, and only while the desktop still runs.
    if (paint.hdc && Desktop::Running())
        D().Surfaces().ReleaseDC(paint.hdc);
    return true;
}

HDC GetDC(HWND window) {
    return Alive(window) ? D().Surfaces().AcquireDC(window, false) : nullptr;
}

HDC GetWindowDC(HWND window) {
    return Alive(window) ? D().Surfaces().AcquireDC(window, true) : nullptr;
}

int ReleaseDC(HWND, HDC dc) {
    if (!Desktop::Running())
        return 0;
    D().Surfaces().ReleaseDC(dc);
    return 1;
}

int SetWindowRgn(HWND window, std::optional<Region> region, bool redraw) {
    if (!Alive(window))
        return 0;
    D().Placement().SetShape(window, std::move(region), redraw);
    return 1;
}

int GetWindowRgn(HWND window, Region& region) {
    Window* w = Alive(window);
    // A window without a shape of its own answers ERROR; otherwise the answer is the region's
    // kind.
    if (!w || !w->Shape)
        return ERROR;
    region = *w->Shape;
    return region.Kind();
}

HWND SetFocus(HWND window) {
    if (window && !Alive(window))
        return nullptr;
    return D().Focus().SetFocus(window);
}

HWND GetFocus() {
    return D().Focus().Focus();
}

HWND SetActiveWindow(HWND window) {
    HWND old = D().Focus().Active();
    // Answers the previously active window on success, and null when activation fails.
    return D().Focus().Activate(window, false) ? old : nullptr;
}

HWND GetActiveWindow() {
    return D().Focus().Active();
}

bool SetForegroundWindow(HWND window) {
    return Alive(window) && D().Focus().Activate(window, false);
}

HWND GetForegroundWindow() {
    return D().Focus().Active();
}

HWND SetCapture(HWND window) {
    return Alive(window) ? D().Focus().SetCapture(window) : nullptr;
}

bool ReleaseCapture() {
    D().Focus().ReleaseCapture();
    return true;
}

HWND GetCapture() {
    return D().Focus().Capture();
}

bool TrackMouseEvent(TRACKMOUSEEVENT& request) {
    return D().Hover().Request(request);
}

bool GetCursorPos(POINT& point) {
    // Outside our windows the display is asked, since no event follows the pointer there.
    std::optional<POINT> outside = D().Display().PointerOutside();
    point = outside ? *outside : D().Router().CursorPos();
    return true;
}

int SetCursor(int cursorId) {
    // Answers the previous cursor id.
    int old = D().Router().Cursor();
    D().Router().SetCursor(cursorId);
    return old;
}

HHOOK SetWindowsHookEx(int kind, HOOKPROC proc) {
    // Any hook kind other than WH_CBT throws EWindowError instead of returning a null hook.
    if (kind != WH_CBT)
        throw EWindowError("Only window-creation hooks are supported");
    return D().Hooks().Add(std::move(proc));
}

bool UnhookWindowsHookEx(HHOOK hook) {
    return Desktop::Running() && D().Hooks().Remove(hook);
}

LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) {
    return D().Hooks().CallNext(hook, code, wParam, lParam);
}

void RunModalLoop(HWND owner, const std::function<bool()>& done) {
    // The owner is re-enabled afterwards only when it was alive and this EnableWindow call
    // answered false.
    bool disabled = owner && Alive(owner) && !EnableWindow(owner, false);
    MSG msg;
    bool quit = false;
    while (!done()) {
        // A WM_QUIT ends the loop early. It is posted again with its exit code after the owner is
        // restored, so the enclosing loop sees it too.
        if (!GetMessage(msg)) {
            quit = true;
            break;
        }
        TranslateMessage(msg);
        DispatchMessage(msg);
    }
    if (disabled && Alive(owner))
        EnableWindow(owner, true);
    if (quit)
        PostQuitMessage(int(msg.wParam));
}

} // namespace winsys
