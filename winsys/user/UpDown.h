#pragma once
// The up-down control: two arrow halves (up and down, or left and right with UDS_HORZ) that step a
// position inside a range. Each click tells the parent through WM_VSCROLL (WM_HSCROLL) with
// SB_THUMBPOSITION and the new position; with UDS_SETBUDDYINT the buddy window shows it as text.
#include "winsys/user/User.h"

namespace winsys {

inline constexpr const char* UPDOWN_CLASS = "msctls_updown32";

inline constexpr DWORD UDS_SETBUDDYINT = 0x2;
inline constexpr DWORD UDS_HORZ = 0x40;

inline constexpr UINT WM_HSCROLL = 0x0114;
inline constexpr UINT WM_VSCROLL = 0x0115;
inline constexpr UINT SB_THUMBPOSITION = 4;

inline constexpr UINT UDM_SETBUDDY = WM_USER + 105;
inline constexpr UINT UDM_GETBUDDY = WM_USER + 106;
inline constexpr UINT UDM_SETRANGE32 = WM_USER + 111; // wParam low end, lParam high end
inline constexpr UINT UDM_GETRANGE32 = WM_USER + 112; // wParam and lParam point to the two ends
inline constexpr UINT UDM_SETPOS32 = WM_USER + 113;   // answers the old position
inline constexpr UINT UDM_GETPOS32 = WM_USER + 114;

WNDCLASS UpDownClass();
// The half the mouse holds down, for painters that replace the control's look: 0 none, 1 the up
// (left) half, 2 the other; 0 for a window of another class.
int UpDownPressedHalf(HWND window);

} // namespace winsys
