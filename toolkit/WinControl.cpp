/*
 * Gives a windowed control its native window and routes that window's messages into the toolkit.
 * Handle creates the window on demand through CreateParams and CreateWnd, which subclasses it so
 * each message runs through WindowProc while FDefaultProc points at the next procedure for
 * DefaultHandler. FControls holds the children in z-order; windowed children get windows of their
 * own, and graphic children are drawn by PaintControls. FSyncing stops bounds changes from looping
 * between SetBounds and WM_WINDOWPOSCHANGED.
 */
#include "toolkit/WinControl.h"

#include "toolkit/ExceptionBarrier.h"
#include "toolkit/Form.h"
#include "toolkit/Screen.h"
#include "winsys/gdi/Shapes.h"

#include <algorithm>

namespace toolkit {

using namespace winsys;

TWinControl::TWinControl() = default;

// Iterates a copy, since detaching a child may change FControls.
TWinControl::~TWinControl() {
    for (TControl* child : std::vector<TControl*>(FControls))
        child->SetParent(nullptr);
    DestroyHandle();
}

void TWinControl::AdoptChild(base::TComponent& child) {
    if (auto* control = dynamic_cast<TControl*>(&child))
        control->SetParent(this);
}

std::vector<base::TComponent*> TWinControl::AdoptedChildren() const {
    return {FControls.begin(), FControls.end()};
}

HWND TWinControl::Handle() {
    // A parent made while this window is being made (asked for by its creation) must not make
    // this one a second time.
    if (!FHandle && !FCreating) {
        FCreating = true;
        // If creation throws, FCreating is cleared so that a later call can try again.
        try {
            CreateWnd();
        } catch (...) {
            FCreating = false;
            throw;
        }
        FCreating = false;
    }
    return FHandle;
}

// Reading the parent's Handle creates the parent window first when it has none.
void TWinControl::CreateParams(TCreateParams& params) {
    params.Caption = Caption();
    params.Style = WS_CHILD | WS_CLIPSIBLINGS | (Visible() ? WS_VISIBLE : 0) | (Enabled() ? 0 : WS_DISABLED) |
                   (FTabStop ? WS_TABSTOP : 0);
    params.X = Left();
    params.Y = Top();
    params.Width = Width();
    params.Height = Height();
    params.Parent = Parent() ? Parent()->Handle() : nullptr;
}

// FHandle is set before the children get their windows, so their CreateParams find this window
// through Handle without making it again.
void TWinControl::CreateWnd() {
    TCreateParams params;
    CreateParams(params);
    HWND handle = CreateWindowEx(params.ExStyle, params.WinClassName, params.Caption, params.Style, params.X,
                                 params.Y, params.Width, params.Height, params.Parent);
    if (!handle)
        throw EWindowError("Cannot create the window of " + Name());
    FHandle = handle;
    SetWindowSubclass(handle, this, [this](HWND, UINT msg, WPARAM wp, LPARAM lp, const WNDPROC& next) -> LRESULT {
        // Saving and restoring FDefaultProc lets nested messages each reach their own next
        // procedure. After WM_NCDESTROY the window is gone, so FHandle is cleared.
        const WNDPROC* saved = FDefaultProc;
        FDefaultProc = &next;
        TMessage message{msg, wp, lp, 0};
        Guarded([&] { WindowProc(message); });
        FDefaultProc = saved;
        if (msg == WM_NCDESTROY)
            FHandle = nullptr;
        return message.Result;
    });
    SetWindowFont(handle, Font().Handle(), false);
    for (TControl* child : FControls)
        if (auto* win = dynamic_cast<TWinControl*>(child))
            win->HandleNeeded();
    ApplyTabOrder();
}

// Without a window it does nothing, so it never makes a window that was not there before.
void TWinControl::RecreateWnd() {
    if (!FHandle)
        return;
    DestroyHandle();
    HandleNeeded();
}

// The subclass is removed and FHandle cleared before DestroyWindow, so this window's own teardown
// does not reach WindowProc.
void TWinControl::DestroyHandle() {
    if (!FHandle)
        return;
    HWND handle = FHandle;
    RemoveWindowSubclass(handle, this);
    FHandle = nullptr;
    // Child windows go with this one; each control hears its window's WM_NCDESTROY.
    DestroyWindow(handle);
}

// When this control has a window, a windowed child's window is remade so that it sits under this
// one.
void TWinControl::InsertControl(TControl& control) {
    FControls.push_back(&control);
    if (FHandle)
        if (auto* win = dynamic_cast<TWinControl*>(&control)) {
            win->DestroyHandle();
            win->HandleNeeded();
        }
    control.Invalidate();
}

void TWinControl::RemoveControl(TControl& control) {
    control.Invalidate();
    std::erase(FControls, &control);
    if (auto* win = dynamic_cast<TWinControl*>(&control))
        win->DestroyHandle();
}

// Searches from the end of FControls, the top of the z-order, so the topmost visible child under
// the point wins.
TControl* TWinControl::ControlAtPoint(POINT client) const {
    for (auto it = FControls.rbegin(); it != FControls.rend(); ++it)
        if ((*it)->Visible() && PtInRect((*it)->BoundsRect(), client))
            return *it;
    return nullptr;
}

// Applied at once only when the parent has a window and loading is over; Loaded applies it later.
void TWinControl::SetTabOrder(int order) {
    FTabOrder = order;
    if (Parent() && Parent()->FHandle && !ComponentState().Contains(base::TComponentStateItem::csLoading))
        Parent()->ApplyTabOrder();
}

// stable_sort keeps equal tab orders in list order. Raising each window in turn leaves the highest
// tab order on top: orders 2, 0, 1 end as 0, 1, 2 from bottom to top.
void TWinControl::ApplyTabOrder() {
    std::vector<TWinControl*> windows;
    for (TControl* child : FControls)
        if (auto* win = dynamic_cast<TWinControl*>(child); win && win->FHandle)
            windows.push_back(win);
    std::stable_sort(windows.begin(), windows.end(),
                     [](TWinControl* a, TWinControl* b) { return a->FTabOrder < b->FTabOrder; });
    // The window system moves Tab from the bottom of the z-order up.
    for (TWinControl* win : windows)
        SetWindowPos(win->FHandle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TWinControl::Loaded() {
    TControl::Loaded();
    if (FHandle)
        ApplyTabOrder();
}

// While FSyncing is set, the bounds came from the window itself and are not pushed back to it.
void TWinControl::SetBounds(int left, int top, int width, int height) {
    TControl::SetBounds(left, top, width, height);
    if (FSyncing)
        return;
    if (FHandle) {
        // The window may refuse a size (its limits); the control takes what the window got. Its
        // WM_SIZE moves the anchored children.
        FSyncing = true;
        MoveWindow(FHandle, Left(), Top(), Width(), Height());
        FSyncing = false;
        SyncBoundsFromWindow();
    } else {
        // Without a window there is no WM_SIZE, so the children are told directly.
        ChildrenFollowSize();
    }
}

void TWinControl::ChildrenFollowSize() {
    for (TControl* child : std::vector<TControl*>(FControls))
        child->ParentResized();
}

// Without a window, or when the query fails, the whole width is used.
int TWinControl::ClientWidth() const {
    RECT r;
    return FHandle && GetClientRect(FHandle, r) ? r.Width() : Width();
}

int TWinControl::ClientHeight() const {
    RECT r;
    return FHandle && GetClientRect(FHandle, r) ? r.Height() : Height();
}

// The frame size is added to the client size asked for: a window 400 wide with a client width of
// 384, asked for 300, becomes 316 wide.
void TWinControl::SetClientSize(int width, int height) {
    SetBounds(Left(), Top(), Width() + width - ClientWidth(), Height() + height - ClientHeight());
}

// A child window's screen rectangle is turned into its parent's client coordinates, while a
// top-level window keeps screen coordinates. FSyncing is held so that no nested SetBounds writes
// back to the window.
void TWinControl::SyncBoundsFromWindow() {
    RECT r;
    if (!FHandle || !GetWindowRect(FHandle, r))
        return;
    if (HWND parent = GetAncestor(FHandle, GA_PARENT); parent && (GetWindowLong(FHandle, GWL_STYLE) & WS_CHILD)) {
        POINT topLeft{r.left, r.top};
        ScreenToClient(parent, topLeft);
        r = OffsetRect(r, topLeft.x - r.left, topLeft.y - r.top);
    }
    FSyncing = true;
    TControl::SetBounds(r.left, r.top, r.Width(), r.Height());
    FSyncing = false;
}

void TWinControl::Invalidate() {
    if (FHandle)
        InvalidateRect(FHandle, nullptr, true);
}

void TWinControl::SetFocus() {
    winsys::SetFocus(Handle());
}

bool TWinControl::Focused() const {
    return FHandle && GetFocus() == FHandle;
}

void TWinControl::VisibleChanged() {
    if (FHandle)
        ShowWindow(FHandle, Visible() ? SW_SHOW : SW_HIDE);
}

// FParentFont is set back to true after Assign, so the child still counts as following its parent.
void TWinControl::FontChanged() {
    if (FHandle)
        SetWindowFont(FHandle, Font().Handle(), true);
    for (TControl* child : FControls)
        if (child->ParentFont()) {
            child->Font().Assign(Font());
            child->FParentFont = true;
        }
    Invalidate();
}

void TWinControl::TextChanged() {
    if (FHandle)
        SetWindowText(FHandle, Caption());
}

// Only graphic children are drawn here, each clipped to its own bounds inside a saved DC state;
// children outside the clip box are skipped, and each Paint runs inside Guarded.
void TWinControl::PaintControls(DC& dc) {
    RECT clip;
    dc.GetClipBox(clip);
    for (TControl* child : FControls) {
        auto* graphic = dynamic_cast<TGraphicControl*>(child);
        if (!graphic || !graphic->Visible() || IsRectEmpty(IntersectRect(clip, graphic->BoundsRect())))
            continue;
        DCStateSaver saver(dc);
        RECT r = graphic->BoundsRect();
        dc.IntersectClipRect(r.left, r.top, r.right, r.bottom);
        Guarded([&] { graphic->Paint(dc, r); });
    }
}

void TWinControl::PaintWindow(DC& dc) {
    RECT r;
    GetClientRect(FHandle, r);
    FillRect(dc, r, CreateSolidBrush(ColorToRGB(Color())));
}

// A self-painting class with no child controls handles WM_PAINT alone. Otherwise the DC comes from
// WParam or from BeginPaint, the class or PaintWindow draws the background, and graphic children
// go on top; EndPaint pairs only with BeginPaint.
void TWinControl::Paint(TMessage& message) {
    if (ClassPaints() && FControls.empty()) {
        DefaultHandler(message);
        return;
    }
    PAINTSTRUCT ps;
    HDC dc = message.WParam ? WParamToHdc(message.WParam) : BeginPaint(FHandle, ps);
    if (dc) {
        if (ClassPaints()) {
            TMessage print{WM_PRINTCLIENT, WPARAM(dc), PRF_CLIENT | PRF_ERASEBKGND, 0};
            DefaultHandler(print);
        } else {
            PaintWindow(*dc);
        }
        PaintControls(*dc);
    }
    if (!message.WParam)
        EndPaint(FHandle, ps);
}

// The sender is found through LParam for WM_COMMAND and through the DRAWITEMSTRUCT for
// WM_DRAWITEM; the matching child gets the message again as CN_BASE plus its number.
void TWinControl::ChildrenToParent(TMessage& message) {
    HWND child = message.Msg == WM_COMMAND ? reinterpret_cast<HWND>(message.LParam)
                                           : LParamToPtr<DRAWITEMSTRUCT>(message.LParam)->hwndItem;
    for (TControl* c : FControls)
        if (auto* win = dynamic_cast<TWinControl*>(c); win && win->FHandle == child) {
            message.Result = win->Perform(CN_BASE + message.Msg, message.WParam, message.LParam);
            return;
        }
    DefaultHandler(message);
}

// TME_LEAVE is asked for only on the first move after entering; WM_MOUSELEAVE clears the flag, so
// the next move asks again.
void TWinControl::TrackMouse(TMessage& message) {
    if (message.Msg == WM_MOUSEMOVE && !MouseInControl()) {
        TRACKMOUSEEVENT request;
        request.dwFlags = TME_LEAVE;
        request.hwndTrack = FHandle;
        TrackMouseEvent(request);
        SetMouseInControl(true);
    } else if (message.Msg == WM_MOUSELEAVE) {
        SetMouseInControl(false);
    }
}

// Acts only in the client area. A screen cursor that maps to a window cursor wins over the
// control's own; when neither maps, returning false leaves the message to default handling.
bool TWinControl::SetCursorFor(TMessage& message) {
    if (LOWORD(WPARAM(message.LParam)) != HTCLIENT)
        return false;
    int cursor = CursorToWindowCursor(Screen().Cursor());
    if (!cursor)
        cursor = CursorToWindowCursor(Cursor());
    if (!cursor)
        return false;
    winsys::SetCursor(cursor);
    message.Result = 1;
    return true;
}

// The key counts as handled only if the nearest form's window answers CM_DIALOGCHAR with nonzero.
bool TWinControl::DialogCharToForm(TMessage& message) {
    TWinControl* form = this;
    while (form && !dynamic_cast<TForm*>(form))
        form = form->Parent();
    if (!form || !form->HandleAllocated() ||
        !SendMessage(form->FHandle, CM_DIALOGCHAR, message.WParam, message.LParam))
        return false;
    message.Result = 0;
    return true;
}

// Cases that return are fully handled; those that break also go on to TControl::WndProc.
void TWinControl::WndProc(TMessage& message) {
    switch (message.Msg) {
    case CM_COLORCHANGED:
        // Children that take their parent's colour follow it (a skin recolouring a form, for one).
        for (TControl* child : FControls)
            if (child->ParentColor())
                child->SetParentColor(true);
        break;
    case WM_PAINT:
        Paint(message);
        return;
    // PaintWindow fills the background, so erasing is skipped and reported as done.
    case WM_ERASEBKGND:
        if (!ClassPaints()) {
            message.Result = 1;
            return;
        }
        break;
    case WM_PRINTCLIENT:
        if (!ClassPaints()) {
            PaintWindow(*WParamToHdc(message.WParam));
            PaintControls(*WParamToHdc(message.WParam));
            return;
        }
        break;
    case WM_COMMAND:
    case WM_DRAWITEM:
        if (message.LParam) {
            ChildrenToParent(message);
            return;
        }
        break;
    case WM_MOUSEMOVE:
    case WM_MOUSELEAVE:
        DefaultHandler(message);
        TrackMouse(message);
        return;
    case WM_SETCURSOR:
        if (SetCursorFor(message))
            return;
        break;
    case WM_SYSCHAR:
        if (DialogCharToForm(message))
            return;
        break;
    case WM_WINDOWPOSCHANGED:
        DefaultHandler(message);
        if (!FSyncing)
            SyncBoundsFromWindow();
        return;
    // The default handler runs first, so the new client size is in place before the children are
    // moved.
    case WM_SIZE:
        DefaultHandler(message);
        ChildrenFollowSize();
        return;
    case CM_ENABLEDCHANGED:
        if (FHandle)
            EnableWindow(FHandle, Enabled());
        break;
    default:
        break;
    }
    TControl::WndProc(message);
}

// Messages below CM_BASE that arrive outside WindowProc go to the window's current procedure;
// other toolkit messages keep their Result unchanged.
void TWinControl::DefaultHandler(TMessage& message) {
    // A message performed outside the window's own traffic goes straight to its class.
    if (FDefaultProc && FHandle)
        message.Result = (*FDefaultProc)(FHandle, message.Msg, message.WParam, message.LParam);
    else if (FHandle && message.Msg < CM_BASE)
        message.Result = CallWindowProc(GetWindowProc(FHandle), FHandle, message.Msg, message.WParam, message.LParam);
}

} // namespace toolkit
