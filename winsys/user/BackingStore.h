#pragma once
// The pixels of each top-level window (frame included), the device contexts that draw into them
// clipped to the visible part of their window, and presenting the parts drawn to the display.
#include "winsys/gdi/DC.h"
#include "winsys/user/Window.h"

#include <map>
#include <memory>
#include <utility>

namespace winsys {

class Desktop;

class BackingStore {
public:
    explicit BackingStore(Desktop& desktop) : FDesktop(desktop) {}

    // A device context on the window's client area (or, wholeWindow, its whole rectangle),
    // clipped to what shows of it and to extraClip (client or window coordinates).
    HDC AcquireDC(HWND handle, bool wholeWindow, const Region* extraClip = nullptr);
    // What the device context drew is then presented.
    void ReleaseDC(HDC dc);
    // New pixels for a top-level window of a new size; all of them are to be presented.
    void ResizeSurface(Window& window);
    // What shows of the window (or its client area) in its top-level window's coordinates.
    Region VisibleArea(HWND handle, bool client);
    void PresentAll();
    void Forget(HWND handle);

private:
    Desktop& FDesktop;
    std::map<HDC, std::pair<HWND, std::unique_ptr<DC>>> FDCs;
};

} // namespace winsys
