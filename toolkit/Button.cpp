/*
 * Wraps the system button class. The style comes from ButtonStyle, and a click comes back as a
 * CN_COMMAND notification carrying BN_CLICKED, which runs Click.
 */
#include "toolkit/Button.h"

#include "winsys/user/Controls.h"

namespace toolkit {

using namespace winsys;

TButton::TButton() {
    SetBounds(0, 0, 75, 25);
    SetTabStop(true);
}

void TButton::SetDefault(bool value) {
    FDefault = value;
    // An existing window is restyled in place and redrawn (last argument 1); before a window
    // exists, CreateParams applies ButtonStyle.
    if (HandleAllocated())
        SendMessage(Handle(), BM_SETSTYLE, ButtonStyle(), 1);
}

DWORD TButton::ButtonStyle() const {
    return FDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
}

void TButton::CreateParams(TCreateParams& params) {
    TWinControl::CreateParams(params);
    params.WinClassName = WC_BUTTON;
    params.Style |= ButtonStyle();
}

void TButton::WndProc(TMessage& message) {
    switch (message.Msg) {
    case CN_COMMAND:
        if (HIWORD(message.WParam) == BN_CLICKED)
            Click();
        return;
    case WM_KEYDOWN:
        // Escape in a form presses its cancel button.
        if (message.WParam == VK_ESCAPE && FCancel) {
            Click();
            return;
        }
        break;
    default:
        break;
    }
    TWinControl::WndProc(message);
}

} // namespace toolkit
