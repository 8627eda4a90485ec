/*
 * Simulates a window system in memory for tests. FWindows keeps each window's placement, title,
 * icon, shape and last presented pixels, and FZOrder lists windows front first. Calls such as
 * Click, Type or RequestClose queue events in FPending, which WaitInput then hands to the message
 * loop in order. Screenshot composes the visible windows over the desktop colour.
 */
#include "winsys/backend/headless/HeadlessBackend.h"

#include "winsys/gdi/BitmapFile.h"
#include "winsys/user/Styles.h"
#include "winsys/user/WindowError.h"

#include <algorithm>
#include <thread>

namespace winsys {

HeadlessBackend::HeadlessBackend(SIZE screen) : FScreen(screen) {
}

void HeadlessBackend::WindowCreated(HWND window) {
    FWindows[window];
    FZOrder.insert(FZOrder.begin(), window);
}

void HeadlessBackend::WindowDestroyed(HWND window) {
    FWindows.erase(window);
    std::erase(FZOrder, window);
}

// operator[] adds an entry for an unannounced window, but that window stays out of FZOrder and so
// out of screenshots.
void HeadlessBackend::WindowPlaced(HWND window, const RECT& screenRect, bool visible, bool minimized) {
    NativeWindow& native = FWindows[window];
    native.Rect = screenRect;
    native.Visible = visible;
    native.Minimized = minimized;
}

void HeadlessBackend::SetIcon(HWND window, const Icon* icon) {
    FWindows[window].DesktopIcon = icon ? *icon : Icon();
}

bool HeadlessBackend::IsMinimized(HWND window) const {
    auto it = FWindows.find(window);
    return it != FWindows.end() && it->second.Minimized;
}

base::AnsiString HeadlessBackend::Title(HWND window) const {
    auto it = FWindows.find(window);
    return it == FWindows.end() ? base::AnsiString() : it->second.Title;
}

Icon HeadlessBackend::WindowIcon(HWND window) const {
    auto it = FWindows.find(window);
    return it == FWindows.end() ? Icon() : it->second.DesktopIcon;
}

void HeadlessBackend::PushWindow(InputEvent::Kind kind, HWND window) {
    InputEvent e;
    e.Type = kind;
    e.Window = window;
    FPending.push_back(e);
}

void HeadlessBackend::RestoreFromTaskList(HWND window) {
    PushWindow(InputEvent::Kind::Restored, window);
}

void HeadlessBackend::MinimizeFromTaskList(HWND window) {
    PushWindow(InputEvent::Kind::Minimized, window);
}

// FOutside holds where the pointer left; the next mouse event clears it.
void HeadlessBackend::PointerLeaves(POINT screen) {
    FOutside = screen;
    InputEvent e;
    e.Type = InputEvent::Kind::PointerLeft;
    e.Screen = screen;
    FPending.push_back(e);
}

// A first frame or a size change replaces the whole bitmap. Otherwise only the dirty rectangle,
// clipped to the bitmap, is copied row by row, and the pixels outside it stay.
void HeadlessBackend::Present(HWND window, const Bitmap& pixels, const RECT& dirty) {
    NativeWindow& native = FWindows[window];
    if (native.Pixels.Width() != pixels.Width() || native.Pixels.Height() != pixels.Height()) {
        native.Pixels = pixels;
        return;
    }
    RECT area = IntersectRect(dirty, pixels.Bounds());
    for (int y = area.top; y < area.bottom; ++y)
        std::copy(pixels.ScanLine(y) + area.left, pixels.ScanLine(y) + area.right,
                  native.Pixels.ScanLine(y) + area.left);
}

void HeadlessBackend::SetShape(HWND window, const Region* shape) {
    FWindows[window].Shape = shape ? std::optional<Region>(*shape) : std::nullopt;
}

// With nothing queued and a non-zero timeout, FIdle runs first. If it queued nothing and the
// timeout is negative, false is returned so the loop can check again. Without FIdle, a negative
// timeout on an empty queue throws, and a positive one sleeps the full time and returns false.
bool HeadlessBackend::WaitInput(int timeoutMs, InputSink& sink) {
    if (FPending.empty() && timeoutMs != 0 && FIdle) {
        FIdle();
        // What the handler did may have been a posted message: let the loop look again.
        if (FPending.empty() && timeoutMs < 0)
            return false;
    }
    if (FPending.empty() && timeoutMs < 0)
        throw EWindowError("The message loop waits for input that no test will give");
    if (FPending.empty() && timeoutMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
    bool any = !FPending.empty();
    // Events the sink queues while handling one are delivered in this same call.
    while (!FPending.empty()) {
        InputEvent event = FPending.front();
        FPending.pop_front();
        sink.Input(event);
    }
    return any;
}

void HeadlessBackend::PushMouse(InputEvent::Kind kind, POINT screen, int button) {
    FOutside.reset();
    InputEvent e;
    e.Type = kind;
    e.Screen = screen;
    e.Button = button;
    FPending.push_back(e);
}

void HeadlessBackend::PushKey(InputEvent::Kind kind, UINT key, char ch) {
    InputEvent e;
    e.Type = kind;
    e.Key = key;
    e.Ch = ch;
    FPending.push_back(e);
}

void HeadlessBackend::MouseMove(POINT screen) {
    PushMouse(InputEvent::Kind::MouseMove, screen, 0);
}

// A move to the same point comes first, so Click queues three events: move, down, up.
void HeadlessBackend::MouseDown(POINT screen, int button) {
    MouseMove(screen);
    PushMouse(InputEvent::Kind::MouseDown, screen, button);
}

void HeadlessBackend::MouseUp(POINT screen, int button) {
    PushMouse(InputEvent::Kind::MouseUp, screen, button);
}

void HeadlessBackend::Click(POINT screen, int button) {
    MouseDown(screen, button);
    MouseUp(screen, button);
}

void HeadlessBackend::KeyDown(UINT key) {
    PushKey(InputEvent::Kind::KeyDown, key, 0);
}

void HeadlessBackend::KeyUp(UINT key) {
    PushKey(InputEvent::Kind::KeyUp, key, 0);
}

void HeadlessBackend::PressKey(UINT key) {
    KeyDown(key);
    KeyUp(key);
}

// Queues one Char event per byte, with key 0 and no key-down or key-up events.
void HeadlessBackend::Type(std::string_view text) {
    for (char ch : text)
        PushKey(InputEvent::Kind::Char, 0, ch);
}

void HeadlessBackend::RequestClose(HWND window) {
    InputEvent e;
    e.Type = InputEvent::Kind::Close;
    e.Window = window;
    FPending.push_back(e);
}

void HeadlessBackend::MoveByDisplay(HWND window, POINT topLeft) {
    InputEvent e;
    e.Type = InputEvent::Kind::Moved;
    e.Window = window;
    e.Screen = topLeft;
    FPending.push_back(e);
}

bool HeadlessBackend::IsShown(HWND window) const {
    auto it = FWindows.find(window);
    return it != FWindows.end() && it->second.Visible && !it->second.Minimized;
}

// Windows are painted from the back of FZOrder forward, so windows nearer the front overwrite.
// Hidden, minimized or never-presented windows are skipped. A pixel is copied only when it lies
// inside the presented bitmap and inside the shape, if any, in window coordinates. For a window
// whose left edge is 100, screen x 130 reads window pixel 30.
Bitmap HeadlessBackend::Screenshot() const {
    Bitmap screen(FScreen.cx, FScreen.cy);
    screen.Fill(DesktopColour);
    for (auto it = FZOrder.rbegin(); it != FZOrder.rend(); ++it) {
        const NativeWindow& native = FWindows.at(*it);
        if (!native.Visible || native.Minimized || native.Pixels.Empty())
            continue;
        RECT area = IntersectRect(native.Rect, screen.Bounds());
        for (int y = area.top; y < area.bottom; ++y) {
            int wy = y - native.Rect.top;
            if (wy >= native.Pixels.Height())
                continue;
            for (int x = area.left; x < area.right; ++x) {
                int wx = x - native.Rect.left;
                if (wx < native.Pixels.Width() && (!native.Shape || native.Shape->Contains(wx, wy)))
                    screen.ScanLine(y)[x] = native.Pixels.PixelAt(wx, wy);
            }
        }
    }
    return screen;
}

void HeadlessBackend::SaveScreenshot(const std::string& path) const {
    SavePng(Screenshot(), path);
}

} // namespace winsys
