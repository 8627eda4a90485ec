#pragma once
// What the installer's steps ask of the main window.
#include "base/Text.h"
#include "toolkit/Control.h"

namespace app {

class TInstallerHost {
public:
    virtual ~TInstallerHost() = default;
    // A modal message with one OK button.
    virtual void ShowMessage(const base::AnsiString& text) = 0;
    // Ends the program: the running handler stops here.
    [[noreturn]] virtual void EndProgram() = 0;
    // Whether the user has closed the window while the work ran.
    virtual bool Closing() const = 0;
    virtual void SetCursor(toolkit::TCursor cursor) = 0;
    virtual void ProcessMessages() = 0;
    virtual void Wait(unsigned milliseconds) = 0;
    // The note above the buttons.
    virtual void SetNote(const base::AnsiString& text) = 0;
    // The final screen: the note in bold, the icon and the program's name beside it.
    virtual void ShowFinalScreen(const base::AnsiString& note, const base::AnsiString& programName) = 0;
};

} // namespace app
