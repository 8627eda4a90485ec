/*
 * Keeps the one running TApplication in a file-level pointer that the constructor sets and the
 * destructor clears, and Application(), ApplicationRunning() and HandleUncaughtException read that
 * pointer. Run shows the main form, then calls HandleMessage until FTerminated is set by
 * Terminate, EndProgram or the quit message. HandleException turns escaped exceptions into the
 * error box, except EProgramEnd, which only terminates.
 */
#include "toolkit/Application.h"

#include "toolkit/ExceptionBarrier.h"
#include "toolkit/Registration.h"
#include "winsys/user/Dialogs.h"

namespace toolkit {

namespace {

TApplication* gApplication = nullptr;

// Lower case of a Windows-1252 letter (ASCII, accented capitals and the few in 0x80-0x9F).
char LowerAnsi(char c) {
    auto u = static_cast<unsigned char>(c);
    // Capitals A-Z and 0xC0-0xDE lie 0x20 below their lower case, except 0xD7, which is returned
    // as is; 'Q' (0x51) becomes 'q' (0x71).
    if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7))
        return char(u + 0x20);
    switch (u) {
    case 0x8A: return char(0x9A);
    case 0x8C: return char(0x9C);
    case 0x8E: return char(0x9E);
    case 0x9F: return char(0xFF);
    default: return c;
    }
}

} // namespace

TApplication& Application() {
    if (!gApplication)
        throw base::Exception("No application is running");
    return *gApplication;
}

bool ApplicationRunning() {
    return gApplication != nullptr;
}

void HandleUncaughtException(std::exception_ptr error) {
    if (gApplication) {
        gApplication->HandleException(error);
        return;
    }
    // With no application the box has no owner and an empty caption, EProgramEnd is dropped, and
    // exceptions of other kinds propagate out of this call.
    try {
        std::rethrow_exception(error);
    } catch (const EProgramEnd&) {
    } catch (const base::Exception& e) {
        winsys::MessageBox(nullptr, TApplication::ErrorBoxText(e.Message()), "", winsys::MB_OK | winsys::MB_ICONERROR);
    } catch (const std::exception& e) {
        winsys::MessageBox(nullptr, TApplication::ErrorBoxText(e.what()), "", winsys::MB_OK | winsys::MB_ICONERROR);
    }
}

TApplication::TApplication(std::unique_ptr<winsys::Backend> display, const std::string& exeName)
    : FDesktop(std::make_unique<winsys::Desktop>(std::move(display))), FTitle(TitleFromExeName(exeName)) {
    if (gApplication)
        throw base::Exception("An application is running already");
    RegisterToolkitClasses();
    gApplication = this;
}

TApplication::~TApplication() {
    // The forms go while the window system they live in is still there.
    BeginDestruction();
    gApplication = nullptr;
}

// emplace ends any scope already held before opening a new one. The scopes are declared after
// FPump and FDialogs, so on destruction they end before the objects they name.
void TApplication::Initialize() {
    FPumpScope.emplace(FPump);
    FDialogsScope.emplace(FDialogs);
}

base::AnsiString TApplication::TitleFromExeName(const std::string& exeName) {
    // With no '/', npos + 1 wraps to 0 and the whole name is kept; with no '.', the whole name
    // stays too. "/opt/EDITOR.bin" gives "EDITOR", then "Editor", because the first character is
    // left as is.
    std::string name = exeName.substr(exeName.find_last_of('/') + 1);
    base::AnsiString title = base::Utf8ToAnsi(name.substr(0, name.find('.')));
    for (size_t i = 1; i < title.size(); ++i)
        title[i] = LowerAnsi(title[i]);
    return title;
}

void TApplication::Run() {
    if (FMainForm && !FTerminated)
        Guarded([&] { FMainForm->Show(); });
    while (!FTerminated)
        HandleMessage();
}

void TApplication::HandleMessage() {
    winsys::MSG msg;
    // GetMessage returns false for the quit message posted by Terminate.
    if (!winsys::GetMessage(msg)) {
        FTerminated = true;
        return;
    }
    winsys::HWND active = winsys::GetActiveWindow();
    if (active && winsys::IsDialogMessage(active, msg))
        return;
    winsys::TranslateMessage(msg);
    winsys::DispatchMessage(msg);
}

void TApplication::ProcessMessages() {
    base::MessagePumpService::Get().ProcessMessages();
}

void TApplication::Terminate() {
    // Only the first call posts a quit message. The flag is set at once, so Run stops after the
    // current message.
    if (FTerminated)
        return;
    FTerminated = true;
    winsys::PostQuitMessage(0);
}

void TApplication::EndProgram() {
    Terminate();
    if (FMainForm)
        FMainForm->Hide();
    throw EProgramEnd();
}

void TApplication::BringToFront() {
    if (FMainForm && FMainForm->HandleAllocated())
        winsys::SetForegroundWindow(FMainForm->Handle());
}

base::AnsiString TApplication::ErrorBoxText(const base::AnsiString& text) {
    // Bytes compare unsigned, so an accented last letter counts too. "Disk full" gets a full stop,
    // while "Done." and "Stop!" stay as they are because '!' sorts before '.'.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.'))
        return text + ".";
    return text;
}

void TApplication::ShowException(const base::AnsiString& text) {
    winsys::HWND owner = FMainForm && FMainForm->HandleAllocated() ? FMainForm->Handle() : nullptr;
    winsys::MessageBox(owner, ErrorBoxText(text), FTitle, winsys::MB_OK | winsys::MB_ICONERROR);
}

void TApplication::HandleException(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const EProgramEnd&) {
        Terminate();
    } catch (const base::Exception& e) {
        ShowException(e.Message());
    } catch (const std::exception& e) {
        ShowException(e.what());
    } catch (...) {
        ShowException("Unknown error");
    }
}

} // namespace toolkit
