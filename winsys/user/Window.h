#pragma once
// The record the window system keeps for each window. Only the window system touches it; programs
// reach windows through their handles.
#include "base/Exception.h"
#include "winsys/gdi/Bitmap.h"
#include "winsys/gdi/Font.h"
#include "winsys/gdi/Icon.h"
#include "winsys/gdi/Region.h"
#include "winsys/user/Styles.h"
#include "winsys/user/WinTypes.h"

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace winsys {

struct WNDCLASS {
    UINT style = 0;
    WNDPROC lpfnWndProc;
    int hCursor = 0;        // a standard cursor id; 0 leaves the cursor alone
    int hbrBackground = -1; // a system colour index, -1 for none
    bool NeverActive = false; // its windows (menus) are never activated, by a click or otherwise
    std::string lpszClassName;
};

// Window procedures are shared so that a procedure stays alive while it runs, even when it
// replaces itself or destroys its window.
using SharedProc = std::shared_ptr<const WNDPROC>;

// A procedure installed over a window's own under a key: it gets the message and the procedure
// below it (the next installed one, at the bottom the window procedure).
using SUBCLASSPROC = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM, const WNDPROC& next)>;
struct Subclass {
    const void* Key = nullptr;
    std::shared_ptr<const SUBCLASSPROC> Proc;
};
// Shared for the same reason: a message in flight keeps the list it started with.
using SubclassList = std::shared_ptr<const std::vector<Subclass>>; // first installed first

struct Window {
    HWND Handle = nullptr;
    std::shared_ptr<const WNDCLASS> Class;
    SharedProc Proc;
    SubclassList Subclasses;
    DWORD Style = 0;
    DWORD ExStyle = 0;
    HWND Parent = nullptr;
    HWND Owner = nullptr;
    LONG_PTR Id = 0;
    LONG_PTR UserData = 0;
    base::AnsiString Text;
    std::optional<Font> WindowFont;
    HMENU WindowMenu = nullptr;
    HMENU SystemMenu = nullptr;
    const Icon* SmallIcon = nullptr; // WM_SETICON: owned by whoever set them
    const Icon* BigIcon = nullptr;

    RECT Rect;   // in the parent's client coordinates; screen coordinates for a top-level window
    RECT Client; // relative to the window's top-left corner
    RECT RestoreRect;
    std::vector<HWND> Children; // topmost first

    Region Update; // client coordinates
    bool EraseNeeded = false;
    bool FrameNeeded = false;
    std::optional<Region> Shape; // window coordinates

    // Top-level windows only: the pixels of the whole window and the part not yet presented.
    std::unique_ptr<Bitmap> Surface;
    RECT Dirty;

    // The state a window class keeps for each of its windows (a control's range, pressed state...).
    std::any ClassData;

    bool FrameActive = false;
    bool RedrawOff = false; // WM_SETREDRAW FALSE: invalid parts wait until redrawing is allowed

    bool Destroying = false;

    bool IsChild() const { return (Style & WS_CHILD) != 0; }
    int Width() const { return Rect.Width(); }
    int Height() const { return Rect.Height(); }
};

} // namespace winsys
