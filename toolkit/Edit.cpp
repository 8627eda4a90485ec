/*
 * Wraps the window system's edit control. CreateParams picks its class and style, and CreateWnd
 * reapplies a stored length limit. WndProc turns each change notice into a Caption update followed
 * by OnChange.
 */
#include "toolkit/Edit.h"

#include "winsys/user/Controls.h"

namespace toolkit {

using namespace winsys;

TEdit::TEdit() {
    SetBounds(0, 0, 121, 21);
    SetTabStop(true);
    SetColor(clWindow);
}

void TEdit::SetMaxLength(int value) {
    FMaxLength = value;
    // A limit set before the window exists is only stored here; CreateWnd sends it later.
    if (HandleAllocated())
        SendMessage(Handle(), EM_LIMITTEXT, WPARAM(value));
}

void TEdit::CreateParams(TCreateParams& params) {
    TWinControl::CreateParams(params);
    params.WinClassName = WC_EDIT;
    params.Style |= ES_AUTOHSCROLL;
    params.ExStyle |= WS_EX_CLIENTEDGE;
}

void TEdit::CreateWnd() {
    TWinControl::CreateWnd();
    // Only a nonzero limit is sent.
    if (FMaxLength)
        SendMessage(Handle(), EM_LIMITTEXT, WPARAM(FMaxLength));
}

void TEdit::WndProc(TMessage& message) {
    if (message.Msg == CN_COMMAND && HIWORD(message.WParam) == EN_CHANGE && !FReading) {
        // If SetCaption leads to another EN_CHANGE, FReading sends that nested notice on to
        // TWinControl::WndProc, so it does not loop back here.
        FReading = true;
        SetCaption(GetWindowText(Handle()));
        FReading = false;
        base::Fire(OnChange, this);
        return;
    }
    TWinControl::WndProc(message);
}

} // namespace toolkit
