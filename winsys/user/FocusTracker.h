#pragma once
// Who gets the keyboard and the mouse: the focus window, the active top-level window, the window
// that captured the mouse, and the enabled state that rules out the first two.
#include "winsys/user/WinTypes.h"

namespace winsys {

class Desktop;

class FocusTracker {
public:
    explicit FocusTracker(Desktop& desktop) : FDesktop(desktop) {}

    HWND Focus() const { return FFocus; }
    HWND Active() const { return FActive; }
    HWND Capture() const { return FCapture; }

    // Returns the focus before, or null when the focus could not move.
    HWND SetFocus(HWND handle);
    // Takes the focus away when it lies in the window or below it.
    void DropFocusWithin(HWND handle);
    // Activates the window's top-level window (null: none); false when it could not.
    bool Activate(HWND handle, bool byMouse);
    // Hands activation on when the window closes, hides or is minimised: to its owner, else the
    // topmost window that can take it.
    void ActivateNextAfter(HWND closing);
    HWND SetCapture(HWND handle);
    void ReleaseCapture();
    // Returns whether the window was disabled before.
    bool Enable(HWND handle, bool enable);
    void Forget(HWND handle);

private:
    Desktop& FDesktop;
    HWND FFocus = nullptr;
    HWND FActive = nullptr;
    HWND FCapture = nullptr;
};

} // namespace winsys
