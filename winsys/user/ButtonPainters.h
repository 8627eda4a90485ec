#pragma once
// The system's look of the buttons that are not pushed: the box or circle of a check box or radio
// button with its caption beside it, and a group box's frame with its caption over it.
#include "winsys/gdi/DC.h"
#include "winsys/user/User.h"

namespace winsys {

struct CheckLook {
    UINT Check = 0; // BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE
    bool Pressed = false;
    bool Focused = false;
    bool Radio = false;
};

// The side of a check box's box and of a radio button's circle.
inline constexpr int CheckMarkSize = 13;

void PaintCheckButton(HWND window, DC& dc, const CheckLook& look);
void PaintGroupBox(HWND window, DC& dc);

} // namespace winsys
