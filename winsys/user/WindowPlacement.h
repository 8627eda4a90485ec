#pragma once
// Where windows are and how they show: moving, sizing and stacking (with the messages that ask
// and tell), showing and hiding, minimising, maximising and restoring, the client area the frame
// leaves, the size limits, the window's shape, and what the display is told of each.
#include "winsys/gdi/Region.h"
#include "winsys/user/Window.h"

#include <optional>

namespace winsys {

class Desktop;

class WindowPlacement {
public:
    explicit WindowPlacement(Desktop& desktop) : FDesktop(desktop) {}

    bool SetPos(HWND handle, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
    bool Show(HWND handle, int command);
    void BringToTop(HWND handle);
    // Minimise (SW_MINIMIZE, SW_SHOWMINIMIZED), maximise (SW_MAXIMIZE) or restore (the rest).
    void SetWindowState(HWND handle, int showCommand);
    // The window's size limits: defaults from its frame and the screen, as its procedure adjusts them.
    MINMAXINFO AskLimits(HWND handle);
    // Asks the window (WM_NCCALCSIZE) for its client area within its rectangle.
    void RecalcClient(Window& window);
    // Tells the display where a top-level window is and whether it shows.
    void PlaceInBackend(HWND handle);
    void SetShape(HWND handle, std::optional<Region> shape, bool redraw);

private:
    void Minimize(HWND handle);
    void Maximize(HWND handle);
    void Restore(HWND handle);

    Desktop& FDesktop;
};

} // namespace winsys
