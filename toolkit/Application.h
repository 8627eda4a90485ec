#pragma once
// The application object: it owns the window system and the forms, runs the message loop, and
// shows errors that no handler caught in its error box. One exists at a time.
#include "base/Component.h"
#include "base/Service.h"
#include "toolkit/Form.h"
#include "winsys/user/Backend.h"
#include "winsys/user/Desktop.h"
#include "winsys/user/GuiServices.h"

#include <exception>
#include <memory>
#include <optional>

namespace toolkit {

// Raised by EndProgram: it stops the running handler and is never shown.
class EProgramEnd {};

class TApplication final : public base::TComponent {
public:
    // Starts the window system on the display; exeName (UTF-8) gives the title.
    TApplication(std::unique_ptr<winsys::Backend> display, const std::string& exeName);
    ~TApplication() override;

    // Makes the GUI's message pump and dialogs the services that the engines call.
    void Initialize();
    // Creates a form, loads its stored layout and runs its OnCreate; the first is the main form.
    template <class T, class... Args>
    T& CreateForm(Args&&... args) {
        T& form = base::CreateComponent<T>(*this, std::forward<Args>(args)...);
        if (!FMainForm)
            FMainForm = &form;
        form.InitializeForm();
        return form;
    }
    // Shows the main form and dispatches messages until the program is ended.
    void Run();
    void ProcessMessages();
    // Waits for one message and handles it.
    void HandleMessage();
    void Terminate();
    bool Terminated() const { return FTerminated; }
    // Ends the program from inside a handler: the handler stops here, the main window closes
    // without being shown again, and the message loop ends.
    [[noreturn]] void EndProgram();
    void BringToFront();

    TForm* MainForm() const { return FMainForm; }
    const base::AnsiString& Title() const { return FTitle; }
    void SetTitle(const base::AnsiString& title) { FTitle = title; }
    // The title of a program file: its name up to the first full stop, every letter after the
    // first in lower case.
    static base::AnsiString TitleFromExeName(const std::string& exeName);

    // What the exception barrier does with an error: the error box, or nothing for EndProgram.
    void HandleException(std::exception_ptr error);
    // The error box: the text (a full stop added when its last character sorts after "."), the
    // application's title, the error icon and one OK button.
    void ShowException(const base::AnsiString& text);
    static base::AnsiString ErrorBoxText(const base::AnsiString& text);

    winsys::Desktop& Desktop() { return *FDesktop; }

private:
    std::unique_ptr<winsys::Desktop> FDesktop;
    winsys::GuiMessagePump FPump;
    winsys::GuiDialogs FDialogs;
    std::optional<base::ServiceScope<base::MessagePump>> FPumpScope;
    std::optional<base::ServiceScope<base::Dialogs>> FDialogsScope;
    TForm* FMainForm = nullptr;
    base::AnsiString FTitle;
    bool FTerminated = false;
};

// The running application; raises when there is none.
TApplication& Application();
bool ApplicationRunning();

} // namespace toolkit
