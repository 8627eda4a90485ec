#include "winsys/backend/sdl/SdlBackend.h"

#include "base/Format.h"
#include "winsys/user/User.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_shape.h>
#include <SDL2/SDL_syswm.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace winsys {

namespace {

// Moves asked of the display and not yet reported back; older ones are forgotten.
constexpr size_t MaxRequestedMoves = 16;

UINT VirtualKey(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z)
        return UINT('A' + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return UINT('0' + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return UINT(0x70 + (key - SDLK_F1));
    switch (key) {
    case SDLK_BACKSPACE:
        return VK_BACK;
    case SDLK_TAB:
        return VK_TAB;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return VK_RETURN;
    case SDLK_ESCAPE:
        return VK_ESCAPE;
    case SDLK_SPACE:
        return VK_SPACE;
    case SDLK_DELETE:
        return VK_DELETE;
    case SDLK_HOME:
        return VK_HOME;
    case SDLK_END:
        return VK_END;
    case SDLK_LEFT:
        return VK_LEFT;
    case SDLK_RIGHT:
        return VK_RIGHT;
    case SDLK_UP:
        return VK_UP;
    case SDLK_DOWN:
        return VK_DOWN;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        return VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
        return VK_CONTROL;
    case SDLK_LALT:
    case SDLK_RALT:
        return VK_MENU;
    default:
        return 0;
    }
}

// Keys that type a control character, which text input does not report.
char ControlCharacter(UINT key) {
    switch (key) {
    case VK_BACK:
        return '\b';
    case VK_TAB:
        return '\t';
    case VK_RETURN:
        return '\r';
    case VK_ESCAPE:
        return '\x1B';
    default:
        return 0;
    }
}

SDL_SystemCursor SystemCursor(int cursorId) {
    switch (cursorId) {
    case IDC_WAIT:
        return SDL_SYSTEM_CURSOR_WAIT;
    case IDC_HAND:
        return SDL_SYSTEM_CURSOR_HAND;
    case IDC_IBEAM:
        return SDL_SYSTEM_CURSOR_IBEAM;
    case IDC_SIZEWE:
        return SDL_SYSTEM_CURSOR_SIZEWE;
    case IDC_SIZENS:
        return SDL_SYSTEM_CURSOR_SIZENS;
    case IDC_SIZENWSE:
        return SDL_SYSTEM_CURSOR_SIZENWSE;
    case IDC_SIZENESW:
        return SDL_SYSTEM_CURSOR_SIZENESW;
    case IDC_SIZEALL:
        return SDL_SYSTEM_CURSOR_SIZEALL;
    default:
        return SDL_SYSTEM_CURSOR_ARROW;
    }
}

// A pointer event of the X display: its screen position, and whether it is a motion.
struct DisplayPointer {
    POINT Screen;
    bool Motion = false;
};

std::optional<DisplayPointer> PointerOf(const SDL_SysWMmsg& message) {
#if defined(SDL_VIDEO_DRIVER_X11)
    if (message.subsystem == SDL_SYSWM_X11) {
        const XEvent& x = message.msg.x11.event;
        if (x.type == MotionNotify)
            return DisplayPointer{{x.xmotion.x_root, x.xmotion.y_root}, true};
        if (x.type == ButtonPress || x.type == ButtonRelease)
            return DisplayPointer{{x.xbutton.x_root, x.xbutton.y_root}, false};
    }
#endif
    return std::nullopt;
}

// The display answers a request about a window after the fact, and a native window can be gone by
// then: it is made anew when the window takes its shape. Xlib's default answer to such an error is
// to end the process; an error about a window that is gone is harmless, so it is only reported.
// Any other error goes to the handler that was there before.
#if defined(SDL_VIDEO_DRIVER_X11)
XErrorHandler PreviousXErrorHandler = nullptr;

int OnXError(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow || error->error_code == BadDrawable) {
        std::fprintf(stderr, "X request %d about a window that is gone (0x%lx) ignored\n", int(error->request_code),
                     error->resourceid);
        return 0;
    }
    return PreviousXErrorHandler ? PreviousXErrorHandler(display, error) : 0;
}
#endif

void RestoreXErrorHandler() {
#if defined(SDL_VIDEO_DRIVER_X11)
    XSetErrorHandler(PreviousXErrorHandler);
    PreviousXErrorHandler = nullptr;
#endif
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

} // namespace

SdlBackend::SdlBackend() {
#if defined(SDL_VIDEO_DRIVER_X11)
    // Before SDL starts: SDL puts back the handler it found when it ends, and closing its display
    // connections then brings back the answers to the windows' last requests.
    PreviousXErrorHandler = XSetErrorHandler(OnXError);
#endif
    // Without acceleration SDL presents through a plain framebuffer, which also saves a long
    // renderer start before the first frame.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // SDL would turn SIGINT and SIGTERM into a quit event that a window system without such an
    // event never acts on, so the program could not be stopped; they keep their usual effect.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        RestoreXErrorHandler();
        throw EWindowError(base::Format("Cannot open the display: %s", SDL_GetError()));
    }
    // The display's own pointer events carry screen positions, which stay right while our
    // windows move under the pointer.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

SdlBackend::~SdlBackend() {
    for (auto& [window, native] : FWindows)
        if (native.Handle)
            SDL_DestroyWindow(native.Handle);
    for (auto& [id, cursor] : FCursors)
        SDL_FreeCursor(cursor);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // SDL keeps process-wide helpers (its message bus connection among them) until SDL_Quit.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0)
        SDL_Quit();
    RestoreXErrorHandler();
}

SIZE SdlBackend::ScreenSize() const {
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0)
        return {1024, 768};
    return {mode.w, mode.h};
}

void SdlBackend::WindowCreated(HWND window) {
    FWindows[window];
}

void SdlBackend::WindowDestroyed(HWND window) {
    auto it = FWindows.find(window);
    if (it == FWindows.end())
        return;
    if (it->second.Handle)
        SDL_DestroyWindow(it->second.Handle);
    FWindows.erase(it);
}

void SdlBackend::Create(HWND window, NativeWindow& native, bool shaped) {
    const RECT& r = native.Rect;
    Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS;
    if (GetWindowLong(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW)
        flags |= SDL_WINDOW_SKIP_TASKBAR | SDL_WINDOW_POPUP_MENU;
    std::string title = base::AnsiToUtf8(GetWindowText(window));
    int width = std::max(r.Width(), 1), height = std::max(r.Height(), 1);
    SDL_Window* created = shaped ? SDL_CreateShapedWindow(title.c_str(), unsigned(std::max(r.left, 0)),
                                                          unsigned(std::max(r.top, 0)), unsigned(width),
                                                          unsigned(height), flags)
                                 : SDL_CreateWindow(title.c_str(), r.left, r.top, width, height, flags);
    if (!created) {
        if (shaped)
            return; // this driver cannot shape windows: keep the rectangular one
        throw EWindowError(base::Format("Cannot create a window: %s", SDL_GetError()));
    }
    if (native.Handle)
        SDL_DestroyWindow(native.Handle);
    native.Handle = created;
    native.Shaped = shaped;
    if (shaped)
        SDL_SetWindowPosition(created, r.left, r.top);
    ShowIcon(native);
    if (native.Visible)
        SDL_ShowWindow(created);
    if (native.Visible && native.Minimized)
        SDL_MinimizeWindow(created);
}

void SdlBackend::WindowPlaced(HWND window, const RECT& screenRect, bool visible, bool minimized) {
    NativeWindow& native = FWindows[window];
    RECT old = native.Rect;
    native.Rect = screenRect;
    if (!native.Handle) {
        native.Visible = visible;
        native.Minimized = minimized;
        Create(window, native, false);
        return;
    }
    // A minimised window stays on the desktop, where its task list can restore it.
    if (minimized != native.Minimized) {
        native.Minimized = minimized;
        if (minimized)
            SDL_MinimizeWindow(native.Handle);
        else
            SDL_RestoreWindow(native.Handle);
    }
    if (old.left != screenRect.left || old.top != screenRect.top) {
        native.Requested.push_back({screenRect.left, screenRect.top});
        if (native.Requested.size() > MaxRequestedMoves)
            native.Requested.pop_front();
        SDL_SetWindowPosition(native.Handle, screenRect.left, screenRect.top);
    }
    if (old.Width() != screenRect.Width() || old.Height() != screenRect.Height())
        SDL_SetWindowSize(native.Handle, std::max(screenRect.Width(), 1), std::max(screenRect.Height(), 1));
    if (visible != native.Visible) {
        native.Visible = visible;
        if (visible)
            SDL_ShowWindow(native.Handle);
        else
            SDL_HideWindow(native.Handle);
    }
}

void SdlBackend::SetTitle(HWND window, const base::AnsiString& title) {
    auto it = FWindows.find(window);
    if (it != FWindows.end() && it->second.Handle)
        SDL_SetWindowTitle(it->second.Handle, base::AnsiToUtf8(title).c_str());
}

void SdlBackend::SetIcon(HWND window, const Icon* icon) {
    auto it = FWindows.find(window);
    if (it == FWindows.end())
        return;
    NativeWindow& native = it->second;
    native.DesktopIcon = icon ? std::optional<Icon>(*icon) : std::nullopt;
    if (native.Handle)
        ShowIcon(native);
}

void SdlBackend::ShowIcon(NativeWindow& native) {
    if (!native.DesktopIcon || native.DesktopIcon->Empty())
        return;
    const Icon& icon = *native.DesktopIcon;
    std::unique_ptr<SDL_Surface, SurfaceDeleter> surface(
        SDL_CreateRGBSurfaceWithFormat(0, icon.Width(), icon.Height(), 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface)
        return;
    for (int y = 0; y < icon.Height(); ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < icon.Width(); ++x)
            row[x] = icon.At(x, y);
    }
    SDL_SetWindowIcon(native.Handle, surface.get());
}

std::optional<POINT> SdlBackend::PointerOutside() const {
    if (FPointerInside)
        return std::nullopt;
    int x = 0, y = 0;
    SDL_GetGlobalMouseState(&x, &y);
    return POINT{x, y};
}

void SdlBackend::ZOrderChanged(const std::vector<HWND>& topFirst) {
    if (topFirst.empty() || topFirst.front() == FTop)
        return;
    FTop = topFirst.front();
    auto it = FWindows.find(FTop);
    if (it != FWindows.end() && it->second.Handle && it->second.Visible)
        SDL_RaiseWindow(it->second.Handle);
}

void SdlBackend::Present(HWND window, const Bitmap& pixels, const RECT& dirty) {
    auto it = FWindows.find(window);
    if (it == FWindows.end() || !it->second.Handle)
        return;
    // The surface changes with the window's size, so it is fetched for every frame.
    SDL_Surface* surface = SDL_GetWindowSurface(it->second.Handle);
    if (!surface)
        return;
    RECT area = IntersectRect(IntersectRect(dirty, pixels.Bounds()), RECT{0, 0, surface->w, surface->h});
    if (IsRectEmpty(area))
        return;
    SDL_LockSurface(surface);
    auto* target = static_cast<Uint8*>(surface->pixels) + area.top * surface->pitch +
                   area.left * surface->format->BytesPerPixel;
    SDL_ConvertPixels(area.Width(), area.Height(), SDL_PIXELFORMAT_RGB888,
                      pixels.ScanLine(area.top) + area.left, int(pixels.Width() * sizeof(Pixel)),
                      surface->format->format, target, surface->pitch);
    SDL_UnlockSurface(surface);
    SDL_Rect rect{area.left, area.top, area.Width(), area.Height()};
    SDL_UpdateWindowSurfaceRects(it->second.Handle, &rect, 1);
}

void SdlBackend::SetShape(HWND window, const Region* shape) {
    auto it = FWindows.find(window);
    if (it == FWindows.end() || !it->second.Handle)
        return;
    NativeWindow& native = it->second;
    if (!shape && !native.Shaped)
        return;
    if (!native.Shaped) {
        Create(window, native, true);
        if (!native.Shaped)
            return;
        RedrawWindow(window, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
    }
    int width = std::max(native.Rect.Width(), 1), height = std::max(native.Rect.Height(), 1);
    std::unique_ptr<SDL_Surface, SurfaceDeleter> mask(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!mask)
        return;
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(mask->pixels) + y * mask->pitch);
        for (int x = 0; x < width; ++x)
            row[x] = !shape || shape->Contains(x, y) ? 0xFF000000u : 0u;
    }
    SDL_WindowShapeMode mode;
    mode.mode = ShapeModeBinarizeAlpha;
    mode.parameters.binarizationCutoff = 128;
    SDL_SetWindowShape(native.Handle, mask.get(), &mode);
}

void SdlBackend::SetCursor(int cursorId) {
    SDL_Cursor*& cursor = FCursors[cursorId];
    if (!cursor)
        cursor = SDL_CreateSystemCursor(SystemCursor(cursorId));
    if (cursor)
        SDL_SetCursor(cursor);
}

HWND SdlBackend::FromNative(uint32_t windowId) const {
    SDL_Window* handle = SDL_GetWindowFromID(windowId);
    for (const auto& [window, native] : FWindows)
        if (native.Handle == handle)
            return window;
    return nullptr;
}

void SdlBackend::Translate(const SDL_Event& event, InputSink& sink) {
    InputEvent input;
    // A position relative to a window is relative to where the window was when the event was
    // made, which is stale while the window is being dragged; the display's screen position, when
    // it gave one just before, is exact.
    auto mouseAt = [&](uint32_t windowId, int x, int y) {
        HWND window = FromNative(windowId);
        if (!window)
            return false;
        if (FPointer) {
            input.Screen = *FPointer;
        } else {
            int left = 0, top = 0;
            SDL_GetWindowPosition(FWindows.at(window).Handle, &left, &top);
            input.Screen = {left + x, top + y};
        }
        return true;
    };
    switch (event.type) {
    case SDL_SYSWMEVENT:
        if (std::optional<DisplayPointer> pointer = PointerOf(*event.syswm.msg)) {
            // SDL drops a motion whose position relative to the window did not change, which is
            // what a drag looks like once the window follows the pointer: motions come from here.
            FDisplayMotion = true;
            if (pointer->Motion) {
                FLastDisplayMotion = pointer->Screen;
                input.Type = InputEvent::Kind::MouseMove;
                input.Screen = pointer->Screen;
                sink.Input(input);
            } else {
                FPointer = pointer->Screen;
                return;
            }
        }
        break;
    case SDL_MOUSEMOTION: {
        FPointerInside = true;
        // The display's own event for this motion, when it sent one, came first (SDL drops some
        // copies, so it is recognised by its place). Without one (the display may report plain
        // motions otherwise) SDL's is taken, except while a button is held and the window may be
        // moving under the pointer.
        bool dragging = FDisplayMotion && event.motion.state != 0;
        input.Type = InputEvent::Kind::MouseMove;
        if (!dragging && mouseAt(event.motion.windowID, event.motion.x, event.motion.y) &&
            input.Screen != FLastDisplayMotion)
            sink.Input(input);
        FLastDisplayMotion.reset();
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.button != SDL_BUTTON_LEFT && event.button.button != SDL_BUTTON_RIGHT)
            break;
        input.Type =
            event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::MouseDown : InputEvent::Kind::MouseUp;
        input.Button = event.button.button == SDL_BUTTON_LEFT ? 1 : 2;
        if (mouseAt(event.button.windowID, event.button.x, event.button.y))
            sink.Input(input);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        input.Key = VirtualKey(event.key.keysym.sym);
        if (!input.Key)
            break;
        input.Type = event.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
        sink.Input(input);
        if (event.type == SDL_KEYDOWN && ControlCharacter(input.Key)) {
            input.Type = InputEvent::Kind::Char;
            input.Ch = ControlCharacter(input.Key);
            sink.Input(input);
        }
        break;
    case SDL_TEXTINPUT:
        input.Type = InputEvent::Kind::Char;
        for (char ch : base::Utf8ToAnsi(event.text.text)) {
            input.Ch = ch;
            sink.Input(input);
        }
        break;
    case SDL_WINDOWEVENT: {
        HWND window = FromNative(event.window.windowID);
        if (!window)
            break;
        NativeWindow& native = FWindows.at(window);
        if (event.window.event == SDL_WINDOWEVENT_MOVED) {
            POINT at{event.window.data1, event.window.data2};
            // Reports of our own moves (the last one, or those overtaken by it) change nothing; a
            // move nobody asked for is the window manager's, which the windows follow.
            auto asked = std::find(native.Requested.begin(), native.Requested.end(), at);
            if (asked != native.Requested.end())
                native.Requested.erase(native.Requested.begin(), asked + 1);
            else if (at != POINT{native.Rect.left, native.Rect.top}) {
                input.Type = InputEvent::Kind::Moved;
                input.Window = window;
                input.Screen = at;
                sink.Input(input);
            }
        } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED) {
            SDL_UpdateWindowSurface(native.Handle);
        } else if (event.window.event == SDL_WINDOWEVENT_ENTER) {
            FPointerInside = true;
        } else if (event.window.event == SDL_WINDOWEVENT_LEAVE) {
            // The pointer went elsewhere; where to, only the display's global position tells.
            FPointerInside = false;
            int x = 0, y = 0;
            SDL_GetGlobalMouseState(&x, &y);
            input.Type = InputEvent::Kind::PointerLeft;
            input.Screen = {x, y};
            sink.Input(input);
        } else if (event.window.event == SDL_WINDOWEVENT_SHOWN || event.window.event == SDL_WINDOWEVENT_RESTORED) {
            // Mapped again or restored by the desktop (its task list) while we keep it minimised.
            if (native.Minimized) {
                input.Type = InputEvent::Kind::Restored;
                input.Window = window;
                sink.Input(input);
            }
        } else if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
            if (!native.Minimized) {
                input.Type = InputEvent::Kind::Minimized;
                input.Window = window;
                sink.Input(input);
            }
        } else if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
            input.Type = InputEvent::Kind::Close;
            input.Window = window;
            sink.Input(input);
        }
        break;
    }
    default:
        break;
    }
    FPointer.reset();
}

bool SdlBackend::WaitInput(int timeoutMs, InputSink& sink) {
    SDL_Event event;
    bool any = false;
    int got = timeoutMs == 0  ? SDL_PollEvent(&event)
              : timeoutMs < 0 ? SDL_WaitEvent(&event)
                              : SDL_WaitEventTimeout(&event, timeoutMs);
    while (got) {
        any = true;
        Translate(event, sink);
        got = SDL_PollEvent(&event);
    }
    return any;
}

} // namespace winsys
