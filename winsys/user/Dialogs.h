#pragma once
// Modal dialogs: the message box, a box with any set of buttons, and the input box. Each centres
// itself on the screen, disables its owner (the active window when none is given) and keeps
// messages flowing until it is answered.
#include "winsys/user/User.h"

#include <vector>

namespace winsys {

struct DialogButton {
    int Result = 0;
    base::AnsiString Caption;
};

// The question: text (CR or LF break lines), a caption, an MB_ICON* icon or 0, the buttons in
// their order and the index of the default one. Escape and the close box give cancelResult; with
// cancelResult 0 the dialog can only be answered by its buttons. Returns the chosen result.
int ShowButtonDialog(HWND owner, const base::AnsiString& text, const base::AnsiString& caption, UINT icon,
                     const std::vector<DialogButton>& buttons, size_t defaultButton, int cancelResult);

// MB_OK, MB_OKCANCEL, MB_ABORTRETRYIGNORE, MB_YESNOCANCEL, MB_YESNO, MB_RETRYCANCEL with an
// MB_ICON* icon and MB_DEFBUTTONn; returns IDOK, IDYES, IDNO...
int MessageBox(HWND owner, const base::AnsiString& text, const base::AnsiString& caption, UINT flags);

// Asks for one line of text; value holds the initial text and receives the answer on OK.
bool InputBox(HWND owner, const base::AnsiString& caption, const base::AnsiString& prompt,
              base::AnsiString& value);

// Control identifiers inside the input box.
inline constexpr int IDC_INPUTEDIT = 100;
inline constexpr int IDC_INPUTPROMPT = 101;

} // namespace winsys
