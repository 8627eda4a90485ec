#pragma once
// The real display through SDL2: one borderless native window per top-level window, showing our
// pixels (frame included), with input, cursors and, where the video driver allows, the window's
// shape. Moving and sizing are done by the window system itself, so they work with or without a
// window manager.
#include "winsys/user/Backend.h"

#include <deque>
#include <map>
#include <optional>

struct SDL_Window;
struct SDL_Cursor;
union SDL_Event;

namespace winsys {

class SdlBackend : public Backend {
public:
    // Starts SDL's video subsystem; raises EWindowError when no display can be opened.
    SdlBackend();
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    SIZE ScreenSize() const override;
    void WindowCreated(HWND window) override;
    void WindowDestroyed(HWND window) override;
    void WindowPlaced(HWND window, const RECT& screenRect, bool visible, bool minimized) override;
    void SetTitle(HWND window, const base::AnsiString& title) override;
    void SetIcon(HWND window, const Icon* icon) override;
    std::optional<POINT> PointerOutside() const override;
    void ZOrderChanged(const std::vector<HWND>& topFirst) override;
    void Present(HWND window, const Bitmap& pixels, const RECT& dirty) override;
    void SetShape(HWND window, const Region* shape) override;
    void SetCursor(int cursorId) override;
    bool WaitInput(int timeoutMs, InputSink& sink) override;

private:
    struct NativeWindow {
        SDL_Window* Handle = nullptr;
        RECT Rect;                   // where the window system placed it
        std::deque<POINT> Requested; // moves asked of the display, oldest first, until reported
        bool Visible = false;
        bool Minimized = false;
        bool Shaped = false;
        std::optional<Icon> DesktopIcon;
    };

    void Create(HWND window, NativeWindow& native, bool shaped);
    void ShowIcon(NativeWindow& native);
    void Translate(const SDL_Event& event, InputSink& sink);
    HWND FromNative(uint32_t windowId) const;

    std::map<HWND, NativeWindow> FWindows;
    std::map<int, SDL_Cursor*> FCursors;
    HWND FTop = nullptr;
    std::optional<POINT> FPointer; // the screen position the display gave with the event that follows
    bool FDisplayMotion = false;   // pointer motions come from the display's own events
    bool FPointerInside = false;   // the pointer is over one of our windows
    std::optional<POINT> FLastDisplayMotion; // passed on from the display; SDL's copy may follow
};

} // namespace winsys
