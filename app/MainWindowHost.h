#pragma once
// The main window as the installer's steps and the progress display see it.
#include "app/InstallerHost.h"
#include "app/ProgressDisplay.h"

namespace app {

class TForm1;

class TMainWindowHost : public TInstallerHost {
public:
    explicit TMainWindowHost(TForm1& form) : FForm(form) {}

    // A box without an icon, centred on the screen, with the application's title.
    void ShowMessage(const base::AnsiString& text) override;
    [[noreturn]] void EndProgram() override;
    bool Closing() const override;
    void SetCursor(toolkit::TCursor cursor) override;
    void ProcessMessages() override;
    void Wait(unsigned milliseconds) override;
    void SetNote(const base::AnsiString& text) override;
    void ShowFinalScreen(const base::AnsiString& note, const base::AnsiString& programName) override;

private:
    TForm1& FForm;
};

// lblSize and ProgressBar1.
class TMainWindowProgress : public TProgressView {
public:
    explicit TMainWindowProgress(TForm1& form) : FForm(form) {}

    void SetSizeText(const base::AnsiString& text) override;
    int32_t BarMaximum() const override;
    void SetBarMaximum(int32_t maximum) override;
    void SetBarPosition(int32_t position) override;

private:
    TForm1& FForm;
};

} // namespace app
