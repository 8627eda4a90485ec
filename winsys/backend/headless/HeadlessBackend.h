#pragma once
// An in-memory screen for tests and CI: it keeps the pixels of every top-level window, composes
// them into a screenshot, and takes mouse and keyboard input injected at screen coordinates.
#include "winsys/user/Backend.h"

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string_view>

namespace winsys {

class HeadlessBackend : public Backend {
public:
    static constexpr SIZE DefaultScreen{1024, 768};
    static constexpr COLORREF DesktopColour = RGB(0, 96, 128);

    explicit HeadlessBackend(SIZE screen = DefaultScreen);

    SIZE ScreenSize() const override { return FScreen; }
    void WindowCreated(HWND window) override;
    void WindowDestroyed(HWND window) override;
    void WindowPlaced(HWND window, const RECT& screenRect, bool visible, bool minimized) override;
    void SetTitle(HWND window, const base::AnsiString& title) override { FWindows[window].Title = title; }
    void SetIcon(HWND window, const Icon* icon) override;
    std::optional<POINT> PointerOutside() const override { return FOutside; }
    void ZOrderChanged(const std::vector<HWND>& topFirst) override { FZOrder = topFirst; }
    void Present(HWND window, const Bitmap& pixels, const RECT& dirty) override;
    void SetShape(HWND window, const Region* shape) override;
    void SetCursor(int cursorId) override { FCursor = cursorId; }
    // Runs the idle handler when nothing is pending, then sleeps until the time-out. Without a
    // time-out it returns at once after the handler; with neither, nothing could ever arrive, so
    // that raises EWindowError.
    bool WaitInput(int timeoutMs, InputSink& sink) override;

    // Input, as a user would give it.
    void MouseMove(POINT screen);
    void MouseDown(POINT screen, int button = 1);
    void MouseUp(POINT screen, int button = 1);
    void Click(POINT screen, int button = 1);
    void KeyDown(UINT key);
    void KeyUp(UINT key);
    void PressKey(UINT key);
    void Type(std::string_view text);
    void RequestClose(HWND window);
    // The desktop's task list restoring or minimising a window.
    void RestoreFromTaskList(HWND window);
    void MinimizeFromTaskList(HWND window);
    // The pointer going to a place outside our windows (the display tells only that it left).
    void PointerLeaves(POINT screen);
    // A window manager putting the window elsewhere.
    void MoveByDisplay(HWND window, POINT topLeft);
    // Called each time the message loop is about to wait: where a test plays its user.
    void SetIdleHandler(std::function<void()> handler) { FIdle = std::move(handler); }

    // What the screen shows.
    Bitmap Screenshot() const;
    void SaveScreenshot(const std::string& path) const;
    int Cursor() const { return FCursor; }
    bool IsShown(HWND window) const;
    bool IsMinimized(HWND window) const;
    base::AnsiString Title(HWND window) const;
    // The icon the desktop shows for the window; empty when none was given.
    Icon WindowIcon(HWND window) const;

private:
    struct NativeWindow {
        RECT Rect;
        bool Visible = false;
        bool Minimized = false;
        base::AnsiString Title;
        Icon DesktopIcon;
        Bitmap Pixels;
        std::optional<Region> Shape;
    };

    void PushMouse(InputEvent::Kind kind, POINT screen, int button);
    void PushKey(InputEvent::Kind kind, UINT key, char ch);
    void PushWindow(InputEvent::Kind kind, HWND window);

    SIZE FScreen;
    std::map<HWND, NativeWindow> FWindows;
    std::vector<HWND> FZOrder;
    std::deque<InputEvent> FPending;
    std::function<void()> FIdle;
    int FCursor = 0;
    std::optional<POINT> FOutside;
};

} // namespace winsys
