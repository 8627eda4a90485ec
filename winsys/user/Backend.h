#pragma once
// What the window system needs from a display: a place for every top-level window, a way to show
// its pixels, input and cursors. The window system owns every pixel (frames included); a backend
// only presents them and reports what the user does, in screen coordinates.
#include "base/Text.h"
#include "winsys/gdi/Bitmap.h"
#include "winsys/gdi/Icon.h"
#include "winsys/gdi/Region.h"
#include "winsys/user/WinTypes.h"

#include <optional>

namespace winsys {

struct InputEvent {
    // Moved: the display (a window manager) put the top-level window elsewhere; Screen is its new
    // top-left corner. Restored, Minimized: the desktop (its task list) restored or minimised it.
    // PointerLeft: the pointer left our windows for Screen.
    enum class Kind { MouseMove, MouseDown, MouseUp, KeyDown, KeyUp, Char, Close, Moved, Restored, Minimized, PointerLeft };
    Kind Type = Kind::MouseMove;
    POINT Screen;          // mouse events
    int Button = 0;        // 1 left, 2 right
    UINT Key = 0;          // virtual key of key events
    char Ch = 0;           // Windows-1252 character of Char events
    HWND Window = nullptr; // Close and Moved: the top-level window concerned
};

class InputSink {
public:
    virtual ~InputSink() = default;
    virtual void Input(const InputEvent& event) = 0;
};

class Backend {
public:
    virtual ~Backend() = default;

    virtual SIZE ScreenSize() const = 0;

    virtual void WindowCreated(HWND window) = 0;
    virtual void WindowDestroyed(HWND window) = 0;
    // The window's rectangle on the screen, whether it is shown and whether it is minimised (a
    // minimised window stays where the desktop's task list can restore it).
    virtual void WindowPlaced(HWND window, const RECT& screenRect, bool visible, bool minimized) = 0;
    // What the desktop shows for a top-level window besides its pixels: its title and its icon
    // (none: the desktop's own).
    virtual void SetTitle(HWND window, const base::AnsiString& title) = 0;
    virtual void SetIcon(HWND window, const Icon* icon) = 0;
    // Where the pointer is while it is outside our windows, when the display can tell.
    virtual std::optional<POINT> PointerOutside() const = 0;
    // Top-level windows from the topmost down.
    virtual void ZOrderChanged(const std::vector<HWND>& topFirst) = 0;
    // The window's pixels changed inside dirty (window coordinates).
    virtual void Present(HWND window, const Bitmap& pixels, const RECT& dirty) = 0;
    // The window's shape, or none for its whole rectangle (window coordinates).
    virtual void SetShape(HWND window, const Region* shape) = 0;
    virtual void SetCursor(int cursorId) = 0;

    // Hands every pending input event to the sink, waiting up to timeoutMs (negative: without a
    // limit) when there is none; returns whether any came. Waiting must block, never spin.
    virtual bool WaitInput(int timeoutMs, InputSink& sink) = 0;
};

} // namespace winsys
