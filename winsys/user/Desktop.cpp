#include "winsys/user/Desktop.h"

#include "base/Format.h"
#include "winsys/user/Messages.h"
#include "winsys/user/Styles.h"
#include "winsys/user/SystemFrame.h"

#include <algorithm>
#include <chrono>

namespace winsys {

namespace {

uintptr_t Key(HWND handle) {
    return reinterpret_cast<uintptr_t>(handle);
}

bool Contains(const std::vector<HWND>& list, HWND handle) {
    return std::find(list.begin(), list.end(), handle) != list.end();
}

} // namespace

Desktop::Desktop(std::unique_ptr<Backend> backend) : FBackend(std::move(backend)) {
    if (FCurrent)
        throw EWindowError("A desktop is already running");
    FCurrent = this;
    RegisterStandardClasses();
}

Desktop::~Desktop() {
    while (!FTopLevels.empty())
        Destroy(FTopLevels.back());
    FCurrent = nullptr;
}

Desktop& Desktop::Current() {
    if (!FCurrent)
        throw EWindowError("The window system is not running");
    return *FCurrent;
}

DWORD Desktop::Now() const {
    using namespace std::chrono;
    return DWORD(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

Window* Desktop::Find(HWND handle) {
    auto it = FWindows.find(Key(handle));
    return it == FWindows.end() ? nullptr : it->second.get();
}

Window& Desktop::Get(HWND handle) {
    Window* window = Find(handle);
    if (!window)
        throw EWindowError("Invalid window handle");
    return *window;
}

void Desktop::RegisterClass(const WNDCLASS& cls) {
    FClasses[base::LowerCase(cls.lpszClassName)] = std::make_shared<const WNDCLASS>(cls);
}

std::shared_ptr<const WNDCLASS> Desktop::FindClass(const std::string& name) const {
    auto it = FClasses.find(base::LowerCase(name));
    return it == FClasses.end() ? nullptr : it->second;
}

HWND Desktop::Create(DWORD exStyle, const std::string& className, const base::AnsiString& text, DWORD style,
                     RECT rect, HWND parent, LONG_PTR id, LPARAM param) {
    auto cls = FindClass(className);
    if (!cls)
        throw EWindowError(base::Format("Window class \"%s\" is not registered", className));
    if (parent && !Find(parent))
        throw EWindowError("Invalid parent window handle");
    if ((style & WS_CHILD) && !parent)
        throw EWindowError("A child window needs a parent");

    auto window = std::make_unique<Window>();
    HWND handle = reinterpret_cast<HWND>(FNextHandle++);
    window->Handle = handle;
    window->Class = cls;
    window->Proc = std::make_shared<const WNDPROC>(cls->lpfnWndProc);
    window->ExStyle = exStyle;
    window->Text = text;
    window->Id = id;
    bool child = (style & WS_CHILD) != 0;
    // A child is shown from the start; a top-level window is shown once created, as ShowWindow would.
    window->Style = child ? style : style & ~WS_VISIBLE;
    if (child)
        window->Parent = parent;
    else if (parent)
        window->Owner = Root(parent);
    FWindows[Key(handle)] = std::move(window);

    CREATESTRUCT cs;
    cs.lpCreateParams = param;
    cs.hwndParent = parent;
    cs.x = rect.left;
    cs.y = rect.top;
    cs.cx = rect.Width();
    cs.cy = rect.Height();
    cs.style = style;
    cs.dwExStyle = exStyle;
    cs.lpszName = text.c_str();
    cs.lpszClass = className.c_str();
    CBT_CREATEWND cbt{&cs, HWND_TOP};
    if (FHooks.Call(HCBT_CREATEWND, WPARAM(handle), PtrToLParam(&cbt)) != 0) {
        FWindows.erase(Key(handle));
        return nullptr;
    }

    Window& w = Get(handle);
    w.Rect = {cs.x, cs.y, cs.x + cs.cx, cs.y + cs.cy};
    if (child) {
        Get(parent).Children.insert(Get(parent).Children.begin(), handle);
    } else {
        FTopLevels.insert(FTopLevels.begin(), handle);
        FBackend->WindowCreated(handle);
    }
    // Windows with a frame the user can grab learn their size limits before anything else.
    if (!child && (style & (WS_THICKFRAME | WS_CAPTION))) {
        MINMAXINFO limits = AskLimits(handle);
        if (Window* again = Find(handle)) {
            RECT& r = again->Rect;
            r.right = r.left + std::clamp(r.Width(), limits.ptMinTrackSize.x, limits.ptMaxTrackSize.x);
            r.bottom = r.top + std::clamp(r.Height(), limits.ptMinTrackSize.y, limits.ptMaxTrackSize.y);
        }
    }
    if (!Send(handle, WM_NCCREATE, 0, PtrToLParam(&cs)) || !Find(handle)) {
        Destroy(handle);
        return nullptr;
    }
    RecalcClient(Get(handle));
    if (!child)
        ResizeSurface(Get(handle));
    if (Send(handle, WM_CREATE, 0, PtrToLParam(&cs)) == -1 || !Find(handle)) {
        Destroy(handle);
        return nullptr;
    }
    RECT client = Get(handle).Client;
    Send(handle, WM_SIZE, SIZE_RESTORED, MAKELPARAM(unsigned(client.Width()), unsigned(client.Height())));
    Send(handle, WM_MOVE, 0, MAKELPARAM(unsigned(cs.x), unsigned(cs.y)));
    if (!Find(handle))
        return nullptr;
    Invalidate(handle, nullptr, true, true, false);
    if (!child) {
        PlaceInBackend(handle);
        FBackend->SetTitle(handle, Get(handle).Text);
        if (style & WS_VISIBLE)
            Show(handle, SW_SHOW);
    }
    return Find(handle) ? handle : nullptr;
}

MINMAXINFO Desktop::AskLimits(HWND handle) {
    SystemFrame frame = FrameOf(Get(handle));
    RECT inside = frame.ClientArea(RECT{0, 0, 1000, 1000});
    SIZE screen = FBackend->ScreenSize();
    MINMAXINFO limits{};
    limits.ptMaxSize = {screen.cx, screen.cy};
    limits.ptMinTrackSize = {1000 - inside.Width() + 100, 1000 - inside.Height()};
    limits.ptMaxTrackSize = {1 << 15, 1 << 15};
    Send(handle, WM_GETMINMAXINFO, 0, PtrToLParam(&limits));
    return limits;
}

void Desktop::RecalcClient(Window& window) {
    NCCALCSIZE_PARAMS params;
    params.rgrc[0] = window.Rect;
    HWND handle = window.Handle;
    Send(handle, WM_NCCALCSIZE, 1, PtrToLParam(&params));
    Window* w = Find(handle);
    if (!w)
        return;
    RECT c = OffsetRect(params.rgrc[0], -w->Rect.left, -w->Rect.top);
    c.left = std::clamp(c.left, 0, w->Width());
    c.top = std::clamp(c.top, 0, w->Height());
    c.right = std::clamp(c.right, c.left, w->Width());
    c.bottom = std::clamp(c.bottom, c.top, w->Height());
    w->Client = c;
}

void Desktop::ResizeSurface(Window& window) {
    Bitmap pixels(std::max(window.Width(), 0), std::max(window.Height(), 0));
    // Replaced in place, and held device contexts are clipped to the new size, so that a painter
    // still holding one never writes outside the pixels.
    if (window.Surface)
        *window.Surface = std::move(pixels);
    else
        window.Surface = std::make_unique<Bitmap>(std::move(pixels));
    window.Dirty = window.Surface->Bounds();
    for (auto& [handle, entry] : FDCs) {
        if (Root(entry.first) != window.Handle)
            continue;
        RECT bounds = OffsetRect(window.Dirty, -handle->Origin().x, -handle->Origin().y);
        handle->IntersectClipRect(bounds.left, bounds.top, bounds.right, bounds.bottom);
    }
}

void Desktop::Destroy(HWND handle) {
    Window* w = Find(handle);
    if (!w || w->Destroying)
        return;
    if (FHooks.Call(HCBT_DESTROYWND, WPARAM(handle), 0) != 0)
        return;
    w = Find(handle);
    if (!w || w->Destroying)
        return;
    w->Destroying = true;
    std::vector<HWND> owned;
    for (HWND top : FTopLevels)
        if (Find(top) && Get(top).Owner == handle)
            owned.push_back(top);
    for (HWND top : owned)
        Destroy(top);
    if (Find(handle) && (Get(handle).Style & WS_VISIBLE))
        SetPos(handle, nullptr, 0, 0, 0, 0,
               SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (FCapture && (FCapture == handle || IsDescendant(handle, FCapture)))
        ReleaseCapture();
    if (FActive == handle)
        ActivateNextAfter(handle);
    if (FFocus && (FFocus == handle || IsDescendant(handle, FFocus)))
        SetFocus(nullptr);
    NotifyDestroyed(handle);
    SendNcDestroy(handle);
}

bool Desktop::IsDescendant(HWND ancestor, HWND handle) {
    for (Window* w = Find(handle); w && w->Parent; w = Find(w->Parent))
        if (w->Parent == ancestor)
            return true;
    return false;
}

void Desktop::NotifyDestroyed(HWND handle) {
    Window* w = Find(handle);
    if (!w)
        return;
    w->Destroying = true;
    Send(handle, WM_DESTROY);
    if (Window* again = Find(handle))
        for (HWND child : std::vector<HWND>(again->Children))
            NotifyDestroyed(child);
}

void Desktop::SendNcDestroy(HWND handle) {
    Window* w = Find(handle);
    if (!w)
        return;
    for (HWND child : std::vector<HWND>(w->Children))
        SendNcDestroy(child);
    Send(handle, WM_NCDESTROY);
    Forget(handle);
}

void Desktop::Forget(HWND handle) {
    Window* w = Find(handle);
    if (!w)
        return;
    if (w->Parent) {
        if (Window* parent = Find(w->Parent))
            std::erase(parent->Children, handle);
    } else {
        std::erase(FTopLevels, handle);
        FBackend->WindowDestroyed(handle);
    }
    FMenus.Destroy(w->SystemMenu);
    FQueue.ForgetWindow(handle);
    std::erase_if(FInput, [&](const MSG& m) { return m.hwnd == handle; });
    std::erase_if(FDCs, [&](const auto& entry) { return entry.second.first == handle; });
    if (FFocus == handle)
        FFocus = nullptr;
    if (FActive == handle)
        FActive = nullptr;
    if (FCapture == handle)
        FCapture = nullptr;
    if (FTrack.Window == handle)
        FTrack = {};
    if (FDrag.Window == handle)
        FDrag = {};
    if (FCaptionButton.Window == handle)
        FCaptionButton = {};
    FWindows.erase(Key(handle));
}

HWND Desktop::Root(HWND handle) {
    Window* w = Find(handle);
    while (w && w->Parent)
        w = Find(w->Parent);
    return w ? w->Handle : nullptr;
}

bool Desktop::Visible(HWND handle) {
    for (Window* w = Find(handle); w; w = w->Parent ? Find(w->Parent) : nullptr) {
        if (!(w->Style & WS_VISIBLE))
            return false;
        if (!w->Parent && (w->Style & WS_MINIMIZE))
            return false;
    }
    return Find(handle) != nullptr;
}

POINT Desktop::ClientOrigin(HWND handle) {
    Window& w = Get(handle);
    POINT origin{w.Rect.left + w.Client.left, w.Rect.top + w.Client.top};
    if (w.Parent) {
        POINT parent = ClientOrigin(w.Parent);
        origin.x += parent.x;
        origin.y += parent.y;
    }
    return origin;
}

RECT Desktop::ScreenRect(HWND handle) {
    Window& w = Get(handle);
    if (!w.Parent)
        return w.Rect;
    POINT parent = ClientOrigin(w.Parent);
    return OffsetRect(w.Rect, parent.x, parent.y);
}

RECT Desktop::SurfaceRect(HWND handle, bool client) {
    Window& w = Get(handle);
    RECT whole{0, 0, w.Width(), w.Height()};
    if (w.Parent) {
        RECT parentClient = SurfaceRect(w.Parent, true);
        whole = OffsetRect(w.Rect, parentClient.left, parentClient.top);
    }
    return client ? OffsetRect(w.Client, whole.left, whole.top) : whole;
}

namespace {

bool HitsShape(const Window& w, POINT screen, const RECT& screenRect) {
    if (!PtInRect(screenRect, screen))
        return false;
    return !w.Shape || w.Shape->Contains(screen.x - screenRect.left, screen.y - screenRect.top);
}

} // namespace

HWND Desktop::WindowFromPoint(POINT screen) {
    for (HWND top : FTopLevels) {
        Window& w = Get(top);
        if (!Visible(top) || !HitsShape(w, screen, w.Rect))
            continue;
        HWND found = top;
        for (bool descended = true; descended;) {
            descended = false;
            for (HWND child : Get(found).Children) {
                Window& c = Get(child);
                if ((c.Style & (WS_VISIBLE | WS_DISABLED)) != WS_VISIBLE ||
                    !HitsShape(c, screen, ScreenRect(child)))
                    continue;
                found = child;
                descended = true;
                break;
            }
        }
        return found;
    }
    return nullptr;
}

bool Desktop::SetPos(HWND handle, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    Window* w = Find(handle);
    if (!w)
        return false;
    WINDOWPOS pos{handle, insertAfter, x, y, std::max(cx, 0), std::max(cy, 0), flags};
    if (flags & SWP_NOMOVE)
        pos.x = w->Rect.left, pos.y = w->Rect.top;
    if (flags & SWP_NOSIZE)
        pos.cx = w->Width(), pos.cy = w->Height();
    Send(handle, WM_WINDOWPOSCHANGING, 0, PtrToLParam(&pos));
    w = Find(handle);
    if (!w)
        return false;
    RECT old = w->Rect;
    RECT oldClient = OffsetRect(w->Client, old.left, old.top);
    RECT now{pos.x, pos.y, pos.x + pos.cx, pos.y + pos.cy};
    bool moved = now.left != old.left || now.top != old.top;
    bool sized = now.Width() != old.Width() || now.Height() != old.Height();
    bool wasVisible = (w->Style & WS_VISIBLE) != 0;
    bool show = (pos.flags & SWP_SHOWWINDOW) && !wasVisible;
    bool hide = (pos.flags & SWP_HIDEWINDOW) && wasVisible;
    if (w->Parent && wasVisible && (moved || sized || hide)) {
        Region uncovered(old);
        Invalidate(w->Parent, &uncovered, true, false, false);
    }
    w = &Get(handle);
    w->Rect = now;
    if (show)
        w->Style |= WS_VISIBLE;
    if (hide)
        w->Style &= ~WS_VISIBLE;
    if (sized || (pos.flags & SWP_FRAMECHANGED)) {
        RecalcClient(*w);
        if (!(w = Find(handle)))
            return false;
        if (!w->Parent && sized)
            ResizeSurface(*w);
    }
    if (!(pos.flags & SWP_NOZORDER)) {
        std::vector<HWND>& list = w->Parent ? Get(w->Parent).Children : FTopLevels;
        std::erase(list, handle);
        auto at = list.begin();
        if (pos.hwndInsertAfter == HWND_BOTTOM)
            at = list.end();
        else if (pos.hwndInsertAfter && Contains(list, pos.hwndInsertAfter))
            at = std::find(list.begin(), list.end(), pos.hwndInsertAfter) + 1;
        list.insert(at, handle);
        if (!w->Parent) {
            // Owned windows stay above their owner.
            std::vector<HWND> owned;
            for (HWND top : list)
                if (Get(top).Owner == handle)
                    owned.push_back(top);
            for (HWND top : owned) {
                std::erase(list, top);
                list.insert(std::find(list.begin(), list.end(), handle), top);
            }
            // Topmost windows stay above the others whatever was asked.
            std::stable_partition(list.begin(), list.end(),
                                  [&](HWND h) { return (Get(h).ExStyle & WS_EX_TOPMOST) != 0; });
            FBackend->ZOrderChanged(list);
        }
    }
    if (!(pos.flags & SWP_NOREDRAW) &&
        (sized || show || (pos.flags & SWP_FRAMECHANGED) || (moved && w->Parent)))
        Invalidate(handle, nullptr, true, true, true);
    if (!w->Parent && (moved || sized || show || hide))
        PlaceInBackend(handle);
    if (!moved)
        pos.flags |= SWP_NOMOVE;
    if (!sized)
        pos.flags |= SWP_NOSIZE;
    // A new frame can change the client area of a window that kept its size and place.
    RECT client = OffsetRect(w->Client, w->Rect.left, w->Rect.top);
    if (client.Width() == oldClient.Width() && client.Height() == oldClient.Height())
        pos.flags |= SWP_NOCLIENTSIZE;
    if (client.left == oldClient.left && client.top == oldClient.top)
        pos.flags |= SWP_NOCLIENTMOVE;
    Send(handle, WM_WINDOWPOSCHANGED, 0, PtrToLParam(&pos));
    return true;
}

void Desktop::PlaceInBackend(HWND handle) {
    Window& w = Get(handle);
    FBackend->WindowPlaced(handle, w.Rect, (w.Style & WS_VISIBLE) != 0, (w.Style & WS_MINIMIZE) != 0);
}

bool Desktop::Show(HWND handle, int command) {
    Window& w = Get(handle);
    bool wasVisible = (w.Style & WS_VISIBLE) != 0;
    switch (command) {
    case SW_HIDE: {
        if (!wasVisible)
            return false;
        Send(handle, WM_SHOWWINDOW, 0, 0);
        bool wasActive = FActive == handle;
        SetPos(handle, nullptr, 0, 0, 0, 0,
               SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        if (FFocus && (FFocus == handle || IsDescendant(handle, FFocus)))
            SetFocus(nullptr);
        if (wasActive)
            ActivateNextAfter(handle);
        return true;
    }
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_MAXIMIZE:
    case SW_RESTORE:
        if (!wasVisible) {
            Send(handle, WM_SHOWWINDOW, 1, 0);
            SetPos(handle, nullptr, 0, 0, 0, 0,
                   SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        SetWindowState(handle, command);
        return wasVisible;
    default:
        break;
    }
    bool activate = command != SW_SHOWNA && command != SW_SHOWNOACTIVATE && !w.Parent;
    if (!wasVisible) {
        Send(handle, WM_SHOWWINDOW, 1, 0);
        SetPos(handle, nullptr, 0, 0, 0, 0,
               SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | (activate ? 0 : SWP_NOACTIVATE | SWP_NOZORDER));
    }
    if (activate && Find(handle))
        Activate(handle, false);
    return wasVisible;
}

void Desktop::BringToTop(HWND handle) {
    Window& w = Get(handle);
    std::vector<HWND>& list = w.Parent ? Get(w.Parent).Children : FTopLevels;
    if (!list.empty() && list.front() == handle)
        return;
    SetPos(handle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void Desktop::SetWindowState(HWND handle, int command) {
    Window& w = Get(handle);
    bool minimized = (w.Style & WS_MINIMIZE) != 0, maximized = (w.Style & WS_MAXIMIZE) != 0;
    if (command == SW_MINIMIZE || command == SW_SHOWMINIMIZED) {
        if (minimized)
            return;
        if (!maximized)
            w.RestoreRect = w.Rect;
        w.Style |= WS_MINIMIZE;
        PlaceInBackend(handle);
        Send(handle, WM_SIZE, SIZE_MINIMIZED, 0);
        if (FActive == handle)
            ActivateNextAfter(handle);
        return;
    }
    if (command == SW_MAXIMIZE) {
        if (maximized && !minimized)
            return;
        if (!minimized)
            w.RestoreRect = w.Rect;
        w.Style = (w.Style | WS_MAXIMIZE) & ~WS_MINIMIZE;
        MINMAXINFO limits = AskLimits(handle);
        SetPos(handle, nullptr, limits.ptMaxPosition.x, limits.ptMaxPosition.y, limits.ptMaxSize.x,
               limits.ptMaxSize.y, SWP_FRAMECHANGED | SWP_NOZORDER);
        Activate(handle, false);
        return;
    }
    // Restore: from minimised to the state before, from maximised to the normal rectangle.
    if (minimized) {
        w.Style &= ~WS_MINIMIZE;
        if (maximized) {
            PlaceInBackend(handle);
            Invalidate(handle, nullptr, true, true, true);
            Activate(handle, false);
            return;
        }
    } else if (!maximized) {
        return;
    }
    w.Style &= ~WS_MAXIMIZE;
    RECT r = w.RestoreRect;
    SetPos(handle, nullptr, r.left, r.top, r.Width(), r.Height(), SWP_FRAMECHANGED | SWP_NOZORDER);
    if (Find(handle)) {
        PlaceInBackend(handle);
        Activate(handle, false);
    }
}

} // namespace winsys
