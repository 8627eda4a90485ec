#pragma once
// The value types of the windowing layer: handles, message parameters and the structures that
// messages carry. Handles are opaque numbers that are never reused, so a handle that outlives its
// window is detectably dead.
#include "base/Text.h"
#include "winsys/gdi/GdiTypes.h"

#include <cstdint>
#include <functional>

namespace winsys {

class DC;

struct HWND__;
struct HMENU__;
struct HHOOK__;
using HWND = HWND__*;
using HMENU = HMENU__*;
using HHOOK = HHOOK__*;
using HDC = DC*;

using UINT = unsigned;
using WORD = uint16_t;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using UINT_PTR = uintptr_t;
using ULONG_PTR = uintptr_t;
using LONG_PTR = intptr_t;

using WNDPROC = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;
using HOOKPROC = std::function<LRESULT(int code, WPARAM, LPARAM)>;
using TIMERPROC = std::function<void(HWND, UINT, UINT_PTR id, DWORD time)>;

constexpr WORD LOWORD(uintptr_t v) {
    return WORD(v & 0xFFFF);
}
constexpr WORD HIWORD(uintptr_t v) {
    return WORD((v >> 16) & 0xFFFF);
}
constexpr WPARAM MAKEWPARAM(unsigned lo, unsigned hi) {
    return WPARAM((lo & 0xFFFF) | ((hi & 0xFFFF) << 16));
}
constexpr LPARAM MAKELPARAM(unsigned lo, unsigned hi) {
    return LPARAM(int32_t((lo & 0xFFFF) | ((hi & 0xFFFF) << 16)));
}
constexpr LRESULT MAKELRESULT(unsigned lo, unsigned hi) {
    return MAKELPARAM(lo, hi);
}
// Coordinates packed into a parameter are signed 16-bit numbers.
constexpr int GET_X_LPARAM(LPARAM v) {
    return int(int16_t(v & 0xFFFF));
}
constexpr int GET_Y_LPARAM(LPARAM v) {
    return int(int16_t((v >> 16) & 0xFFFF));
}
constexpr LPARAM PointToLParam(POINT p) {
    return MAKELPARAM(unsigned(p.x), unsigned(p.y));
}

template <class T> LPARAM PtrToLParam(T* p) {
    return reinterpret_cast<LPARAM>(p);
}
template <class T> T* LParamToPtr(LPARAM v) {
    return reinterpret_cast<T*>(v);
}
inline HWND WParamToHwnd(WPARAM v) {
    return reinterpret_cast<HWND>(v);
}
inline HDC WParamToHdc(WPARAM v) {
    return reinterpret_cast<HDC>(v);
}

struct MSG {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DWORD time = 0;
    POINT pt;
};

struct CREATESTRUCT {
    LPARAM lpCreateParams = 0;
    HMENU hMenu = nullptr;
    HWND hwndParent = nullptr;
    int cy = 0;
    int cx = 0;
    int y = 0;
    int x = 0;
    DWORD style = 0;
    const char* lpszName = "";
    const char* lpszClass = "";
    DWORD dwExStyle = 0;
};

// What a CBT hook receives for HCBT_CREATEWND; insertAfter is kept for the classic layout.
struct CBT_CREATEWND {
    CREATESTRUCT* lpcs = nullptr;
    HWND hwndInsertAfter = nullptr;
};

struct CBTACTIVATESTRUCT {
    bool fMouse = false;
    HWND hWndActive = nullptr;
};

struct WINDOWPOS {
    HWND hwnd = nullptr;
    HWND hwndInsertAfter = nullptr;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    UINT flags = 0;
};

// rgrc[0] is the proposed window rectangle on entry and the client rectangle on return (both in
// the parent's client coordinates, screen coordinates for a top-level window).
struct NCCALCSIZE_PARAMS {
    RECT rgrc[3];
    WINDOWPOS* lppos = nullptr;
};

struct MINMAXINFO {
    POINT ptReserved;
    POINT ptMaxSize;
    POINT ptMaxPosition;
    POINT ptMinTrackSize;
    POINT ptMaxTrackSize;
};

struct PAINTSTRUCT {
    HDC hdc = nullptr;
    bool fErase = false;
    RECT rcPaint;
};

struct MEASUREITEMSTRUCT {
    UINT CtlType = 0;
    UINT CtlID = 0;
    UINT itemID = 0;
    UINT itemWidth = 0;
    UINT itemHeight = 0;
    ULONG_PTR itemData = 0;
};

struct DRAWITEMSTRUCT {
    UINT CtlType = 0;
    UINT CtlID = 0;
    UINT itemID = 0;
    UINT itemAction = 0;
    UINT itemState = 0;
    HWND hwndItem = nullptr; // for a menu item: the menu, as its handle
    HDC hDC = nullptr;
    RECT rcItem;
    ULONG_PTR itemData = 0;
};

struct TRACKMOUSEEVENT {
    DWORD dwFlags = 0;
    HWND hwndTrack = nullptr;
    DWORD dwHoverTime = 0;
};

struct PBRANGE {
    int iLow = 0;
    int iHigh = 0;
};

} // namespace winsys
