#pragma once
// The skin engine's private window messages.
#include "winsys/user/WinTypes.h"

namespace skin {

inline constexpr winsys::UINT SKN_REFRESH = 0x3401;      // to a form: re-apply the skin
inline constexpr winsys::UINT SKN_REPAINT = 0x3502;      // repaint the whole frame
inline constexpr winsys::UINT SKN_SKINCONTROLS = 0x3503; // finish skinning: controls, then fitting
inline constexpr winsys::UINT SKN_QUERY = 0x3504;        // a skinned window answers 1
inline constexpr winsys::UINT SKN_ENABLE = 0x3506;       // to a skinned control: wParam > 0 paints with the skin
inline constexpr winsys::UINT SKN_TITLEBUTTON = 0x3514;  // a title button of another action; wParam = the action

} // namespace skin
