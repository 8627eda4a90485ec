/*
 * Implements the installer's host and progress interfaces over TForm1. Messages, ending, cursor
 * and message pumping go to the application and screen, while the note, final screen, size text
 * and bar go to the form's controls. The control calls therefore need the form's Loaded to have
 * filled the control pointers.
 */
#include "app/MainWindowHost.h"

#include "app/Form1.h"
#include "platform/Threads.h"
#include "toolkit/Application.h"
#include "toolkit/Screen.h"
#include "winsys/user/Dialogs.h"

namespace app {

void TMainWindowHost::ShowMessage(const base::AnsiString& text) {
    // The message has no owner window, the application's title as caption and an OK button only.
    winsys::MessageBox(nullptr, text, toolkit::Application().Title(), winsys::MB_OK);
}

void TMainWindowHost::EndProgram() { toolkit::Application().EndProgram(); }

// A closed window shows as the application being terminated.
bool TMainWindowHost::Closing() const { return toolkit::Application().Terminated(); }

void TMainWindowHost::SetCursor(toolkit::TCursor cursor) { toolkit::Screen().SetCursor(cursor); }

void TMainWindowHost::ProcessMessages() { toolkit::Application().ProcessMessages(); }

void TMainWindowHost::Wait(unsigned milliseconds) { platform::Sleep(milliseconds); }

void TMainWindowHost::SetNote(const base::AnsiString& text) { FForm.LabelNota->SetCaption(text); }

void TMainWindowHost::ShowFinalScreen(const base::AnsiString& note, const base::AnsiString& programName) {
    // The label's font styles are replaced by bold alone before the final note is set.
    FForm.LabelNota->Font().SetStyle({toolkit::TFontStyle::fsBold});
    FForm.LabelNota->SetCaption(note);
    FForm.ImageFin->Show();
    FForm.LabelFin->Show();
    FForm.Labelfin2->Show();
    FForm.Labelfin2->SetCaption(programName);
}

void TMainWindowProgress::SetSizeText(const base::AnsiString& text) { FForm.lblSize->SetCaption(text); }

int32_t TMainWindowProgress::BarMaximum() const { return FForm.ProgressBar1->Max(); }

void TMainWindowProgress::SetBarMaximum(int32_t maximum) { FForm.ProgressBar1->SetMax(maximum); }

void TMainWindowProgress::SetBarPosition(int32_t position) { FForm.ProgressBar1->SetPosition(position); }

} // namespace app
