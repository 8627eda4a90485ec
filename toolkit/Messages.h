#pragma once
// The toolkit's own notifications, sent through a control's WindowProc like window messages.
#include "winsys/user/Messages.h"

namespace toolkit {

using winsys::LPARAM;
using winsys::LRESULT;
using winsys::UINT;
using winsys::WPARAM;

// A message on its way through a control's WindowProc; handlers set Result.
struct TMessage {
    UINT Msg = 0;
    WPARAM WParam = 0;
    LPARAM LParam = 0;
    LRESULT Result = 0;
};

inline constexpr UINT CM_BASE = 0xB000;
inline constexpr UINT CM_ENABLEDCHANGED = CM_BASE + 0;
inline constexpr UINT CM_COLORCHANGED = CM_BASE + 1;
inline constexpr UINT CM_FONTCHANGED = CM_BASE + 2;
inline constexpr UINT CM_VISIBLECHANGED = CM_BASE + 9;
inline constexpr UINT CM_TEXTCHANGED = CM_BASE + 18;
inline constexpr UINT CM_MOUSEENTER = CM_BASE + 19;
inline constexpr UINT CM_MOUSELEAVE = CM_BASE + 20;
inline constexpr UINT CM_MENUCHANGED = CM_BASE + 21;
inline constexpr UINT CM_DIALOGCHAR = CM_BASE + 6;
// A control's own WM_COMMAND and WM_DRAWITEM, handed back to it by its parent.
inline constexpr UINT CN_BASE = 0xBC00;
inline constexpr UINT CN_COMMAND = CN_BASE + winsys::WM_COMMAND;
inline constexpr UINT CN_DRAWITEM = CN_BASE + winsys::WM_DRAWITEM;

} // namespace toolkit
