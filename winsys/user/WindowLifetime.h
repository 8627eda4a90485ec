#pragma once
// Creating and destroying windows: the creation hook, the creation messages and the first
// placement; on destruction the owned windows first, then WM_DESTROY from the top down and
// WM_NCDESTROY from the bottom up, after which every part of the desktop forgets the window.
#include "winsys/user/WinTypes.h"

#include <string>

namespace winsys {

class Desktop;

class WindowLifetime {
public:
    explicit WindowLifetime(Desktop& desktop) : FDesktop(desktop) {}

    // Null when a hook or the window's procedure refused it.
    HWND Create(DWORD exStyle, const std::string& className, const base::AnsiString& text, DWORD style,
                RECT rect, HWND parent, LONG_PTR id, LPARAM param);
    void Destroy(HWND handle);

private:
    // Brings a new top-level window with a frame within its size limits.
    void FitToLimits(HWND handle);
    void NotifyDestroyed(HWND handle);
    void SendNcDestroy(HWND handle);
    void Forget(HWND handle);

    Desktop& FDesktop;
};

} // namespace winsys
