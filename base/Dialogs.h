#pragma once
#include "base/Service.h"
#include "base/Set.h"
#include "base/Text.h"

namespace base {

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum class TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp };
using TMsgDlgButtons = Set<TMsgDlgBtn>;

// Results of modal dialogs, with the values the platform gives them.
enum TModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrAll = 8,
    mrNoToAll = 9,
    mrYesToAll = 10,
};

// The standard message and input dialogs, for code that must not depend on the GUI.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Shows text with the buttons given; returns the modal result of the button pressed.
    virtual int MessageDlg(const AnsiString& text, TMsgDlgType type, TMsgDlgButtons buttons) = 0;
    // Asks for a line of text; value holds the initial text and receives the answer on OK.
    virtual bool InputQuery(const AnsiString& caption, const AnsiString& prompt, AnsiString& value) = 0;

    // The default when no GUI is installed: nobody can answer, so every dialog is cancelled.
    static Dialogs& Default();
};

using DialogsService = Service<Dialogs>;

} // namespace base
