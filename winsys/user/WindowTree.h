#pragma once
// Every window of the desktop: the table of handles, each window's place among its siblings
// (topmost first), and what follows from the tree alone: roots, visibility, positions on the
// screen and in the top-level window's pixels, and the window under a point.
#include "winsys/user/Window.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace winsys {

class WindowTree {
public:
    Window* Find(HWND handle);
    Window& Get(HWND handle); // raises EWindowError for a dead handle

    // Gives the record a handle never used before and keeps it; it stands in no list yet.
    HWND Add(std::unique_ptr<Window> window);
    void Remove(HWND handle);
    // Puts the window on top of its parent's children, or of the top-level windows.
    void Link(HWND handle);
    // Takes the window out of the list that holds it.
    void Unlink(HWND handle);
    // Moves the window in its list to just below insertAfter (HWND_TOP: first, HWND_BOTTOM: last).
    // Among top-level windows, owned ones stay above their owner and topmost ones above the rest.
    void Restack(HWND handle, HWND insertAfter);

    const std::vector<HWND>& TopLevels() const { return FTopLevels; }
    const std::vector<HWND>& Siblings(HWND handle); // the list that holds the window
    HWND Root(HWND handle);
    bool IsDescendant(HWND ancestor, HWND handle);
    bool Visible(HWND handle);       // the window and all its ancestors are shown
    POINT ClientOrigin(HWND handle); // screen position of the client area's top-left corner
    RECT ScreenRect(HWND handle);
    // The window's rectangle (or its client area's) in its top-level window's coordinates.
    RECT SurfaceRect(HWND handle, bool client);
    HWND WindowFromPoint(POINT screen);

private:
    std::vector<HWND>& ListOf(const Window& window);

    std::unordered_map<uintptr_t, std::unique_ptr<Window>> FWindows;
    std::vector<HWND> FTopLevels; // topmost first
    uintptr_t FNextHandle = 0x10000;
};

} // namespace winsys
