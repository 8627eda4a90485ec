/*
 * Drives the updater's main window on a headless screen in two ways. Start builds the form
 * directly, and the test then shows it and pumps its messages. Run executes the whole program, and
 * its idle handler plays the user, answering dialogs and clicking buttons whenever the program
 * waits. Machine supplies the start environment: a temporary home with a documents folder, a
 * chosen start drive class, and a folder maker that records each path it is asked for. The tests
 * check layout, fonts and pixels, the state chosen by the command line and drive, and what ended
 * up on disk.
 */
#include "app/Form1.h"
#include "app/Program.h"
#include "tests/support/TempDir.h"
#include "toolkit/Application.h"
#include "winsys/backend/headless/HeadlessBackend.h"
#include "winsys/gdi/BitmapFile.h"
#include "winsys/gdi/Text.h"
#include "winsys/user/Controls.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace app;
using namespace toolkit;

namespace {

// A machine for the start: a documents folder in a fresh folder, a start drive of a chosen class.
struct Machine {
    // A fresh temporary folder per test; Documents and Written both work beneath it.
    TempDir Home;
    // Returned by StartDriveClass; the value "fails" makes that call throw instead.
    base::AnsiString DriveClass = "discoduro";
    // When true, DocumentsFolder yields an empty string and MakeFolder only records the path
    // without creating it.
    bool DocumentsMissing = false;
    // Every path passed to MakeFolder, in call order, whether or not it was actually created.
    std::vector<std::string> Made;

    std::string Documents() const { return Home.Path("Documentos"); }

    TStartupEnvironment Environment(std::vector<std::string> arguments) {
        // Created on every call, also when DocumentsMissing is set, which is why Written always
        // lists Documentos.
        std::filesystem::create_directories(Documents());
        TStartupEnvironment env;
        env.Arguments = std::move(arguments);
        env.ExePath = "/media/disco/TARVELLO.exe";
        env.StartDriveClass = [this](const std::string& path) {
            // Throws on any other path, so a test fails if the program asks about a drive other
            // than its own executable's.
            if (path != "/media/disco/TARVELLO.exe")
                throw base::Exception("asked about " + path);
            if (DriveClass == "fails")
                throw base::Exception("Disco no preparado");
            return DriveClass;
        };
        env.DocumentsFolder = [this] { return DocumentsMissing ? std::string() : Documents(); };
        env.MakeFolder = [this](const std::string& path) {
            Made.push_back(path);
            if (!DocumentsMissing)
                std::filesystem::create_directory(path);
        };
        // The window alone: the installer's bootstrap has tests of its own.
        env.Bootstrap = [] {};
        return env;
    }

    // Lists every file and folder under Home, relative and sorted, so two snapshots compare equal
    // only when nothing was added or removed; a run that made nothing yields just Documentos.
    std::vector<std::string> Written() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(Home.Path()))
            names.push_back(std::filesystem::relative(entry.path(), Home.Path()).string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

class MainWindowTest : public ::testing::Test {
protected:
    // Registered per test object so CreateForm and RunProgram can make the program's classes.
    MainWindowTest() { RegisterProgramClasses(); }

    // The window as the program makes it, before the message loop shows it.
    TForm1& Start(std::vector<std::string> arguments) {
        auto backend = std::make_unique<winsys::HeadlessBackend>();
        // The raw pointer is kept before ownership of the backend moves into the application held
        // by FApplication.
        FScreen = backend.get();
        FApplication = std::make_unique<TApplication>(std::move(backend), "/media/disco/TARVELLO.exe");
        FApplication->Initialize();
        // Creates the form with this test's environment but never enters the message loop, so
        // tests must Show and Pump themselves.
        return FApplication->CreateForm<TForm1>(FMachine.Environment(std::move(arguments)));
    }

    // The whole program; user plays the user whenever the program waits.
    int Run(std::vector<std::string> arguments, std::function<void(winsys::HeadlessBackend&)> user) {
        auto backend = std::make_unique<winsys::HeadlessBackend>();
        winsys::HeadlessBackend* screen = backend.get();
        // Run leaves FScreen unset, so Run-based tests reach the screen only through the handler's
        // argument.
        screen->SetIdleHandler([screen, user] { user(*screen); });
        // Returns the program's exit code; every Run test expects 0.
        return RunProgram(std::move(backend), FMachine.Environment(std::move(arguments)));
    }

    static void Pump() {
        winsys::MSG msg;
        // Dispatches queued messages until PeekMessage finds the queue empty.
        while (winsys::PeekMessage(msg)) {
            winsys::TranslateMessage(msg);
            winsys::DispatchMessage(msg);
        }
    }

    static winsys::POINT CentreOf(winsys::HWND window) {
        winsys::RECT r;
        winsys::GetWindowRect(window, r);
        // Integer halves: a window spanning 237 to 779 gives x = 508.
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }

    // Presses the button of the dialog on the screen, if one is up; returns its text.
    static std::optional<base::AnsiString> AnswerDialog(winsys::HeadlessBackend& screen, const char* button) {
        winsys::HWND dialog = winsys::FindWindow(winsys::WC_DIALOG);
        // No dialog gives nullopt, so callers can tell "nothing up" from an empty text.
        if (!dialog)
            return std::nullopt;
        winsys::HWND text = winsys::FindChild(dialog, winsys::WC_STATIC);
        winsys::HWND pressed = winsys::FindChild(dialog, winsys::WC_BUTTON, std::string(button));
        // The button is clicked only if found and visible; the static's text is returned either
        // way.
        if (pressed && winsys::IsWindowVisible(pressed))
            screen.Click(CentreOf(pressed));
        return winsys::GetWindowText(text);
    }

    static TForm1* MainWindow() {
        // Null whenever ApplicationRunning is false, and also if the main form is not a TForm1.
        return ApplicationRunning() ? dynamic_cast<TForm1*>(Application().MainForm()) : nullptr;
    }

    Machine FMachine;
    // Set only by Start; stays null in tests that use Run.
    winsys::HeadlessBackend* FScreen = nullptr;
    // Resetting it ends the current application so Start can be called again, as
    // TheCommandLineChoosesTheStart does.
    std::unique_ptr<TApplication> FApplication;
};

} // namespace

TEST_F(MainWindowTest, TheReadyWindowShowsWhatTheStartLeft) {
    TForm1& form = Start({});
    form.Show();
    Pump();
    winsys::RECT r;
    winsys::GetWindowRect(form.Handle(), r);
    // Centred on the 1024 x 768 screen at 550 x 450, then fitted to the skin's thinner frame (4-pixel
    // sides and bottom, a 30-pixel title) around the same client area.
    EXPECT_EQ(r, (winsys::RECT{237, 159, 237 + 534 + 8, 159 + 411 + 34}));
    EXPECT_EQ(form.ClientWidth(), 534);
    EXPECT_EQ(form.ClientHeight(), 411);
    EXPECT_EQ(winsys::GetWindowText(form.Handle()), "Actualizar el Programa Tesvira");
    EXPECT_EQ(form.LabelNota->Caption(), kReadyNote);
    EXPECT_TRUE(form.ButComprar->Visible());
    EXPECT_EQ(form.ButComprar->BoundsRect(), (winsys::RECT{168, 224, 168 + 169, 224 + 33}));
    EXPECT_FALSE(form.ButBajarZip->Visible());
    // Both the control's own flag and the window's visibility are checked, so hiding only one of
    // them is caught.
    EXPECT_FALSE(winsys::IsWindowVisible(form.ButBajarZip->Handle()));
    EXPECT_EQ(form.BitBtn1->Caption(), "Cerrar");
    EXPECT_EQ(form.lblSize->Caption(), "...");
    EXPECT_EQ(winsys::SendMessage(form.ProgressBar1->Handle(), winsys::PBM_GETPOS), 0);
    EXPECT_FALSE(form.LabelFin->Visible() || form.Labelfin2->Visible() || form.ImageFin->Visible());
    EXPECT_EQ(form.ImageFin->Picture().Width(), 32);
    EXPECT_EQ(FScreen->WindowIcon(form.Handle()).Width(), 32); // the program's icon on the desktop

    struct Look {
        TControl* Control;
        int Height;
        bool Bold;
        TColor Colour;
    };
    // Expected font per control: height, bold and colour; every control must also use Arial.
    const Look looks[] = {
        {&form, -13, false, clWindowText},          {form.LabelNota, -13, false, clWindowText},
        {form.LabelFin, -13, true, clWindowText},   {form.Labelfin2, -13, true, clWindowText},
        {form.ButComprar, -15, false, clMaroon},    {form.ButBajarZip, -15, true, clMaroon},
        {form.BitBtn1, -15, false, clMaroon},
    };
    for (const Look& look : looks) {
        const TFont& font = look.Control->Font();
        EXPECT_EQ(font.Name(), "Arial") << look.Control->Name();
        EXPECT_EQ(font.Height(), look.Height) << look.Control->Name();
        EXPECT_EQ(font.Style().Contains(TFontStyle::fsBold), look.Bold) << look.Control->Name();
        EXPECT_EQ(font.Color(), look.Colour) << look.Control->Name();
    }
    EXPECT_EQ(form.Color(), form.SkinData1->Model().Colours.ButtonFace); // the skin's face colour

    // The skin draws the buttons' captions black in the normal state; maroon stays for a default button.
    winsys::Bitmap shot = FScreen->Screenshot();
    winsys::POINT origin{0, 0};
    winsys::ClientToScreen(form.Handle(), origin);
    int maroon = 0, black = 0;
    // Scans exactly ButComprar's 169 x 33 rectangle, offset by the client origin in screen
    // coordinates.
    for (int y = 224; y < 257; ++y)
        for (int x = 168; x < 337; ++x) {
            maroon += shot.GetPixel(origin.x + x, origin.y + y) == winsys::RGB(128, 0, 0);
            black += shot.GetPixel(origin.x + x, origin.y + y) == winsys::RGB(0, 0, 0);
        }
    EXPECT_EQ(maroon, 0);
    // More than 20 black pixels shows the caption was drawn at all, not merely that maroon is
    // absent.
    EXPECT_GT(black, 20);

    // The size label and the bar stretch with the client area's width (the frame takes 8 pixels).
    winsys::MoveWindow(form.Handle(), r.left, r.top, 650, 450);
    EXPECT_EQ(form.lblSize->Width(), 420 + 8);
    EXPECT_EQ(form.ProgressBar1->Width(), 452 + 8);
    EXPECT_EQ(form.BitBtn1->Width(), 113);
}

TEST_F(MainWindowTest, TheReadyNoteFitsItsLabelWhole) {
    TForm1& form = Start({});
    // The 1 x 1 bitmap only provides a device context for measuring; DT_CALCRECT fills needed with
    // the height the wrapped, centred note takes at the label's width.
    winsys::Bitmap scratch(1, 1);
    winsys::DC dc(scratch);
    dc.SelectObject(form.LabelNota->Font().Handle());
    winsys::RECT needed{0, 0, form.LabelNota->Width(), 0};
    winsys::DrawText(dc, form.LabelNota->Caption(), needed, winsys::DT_CALCRECT | winsys::DT_WORDBREAK | winsys::DT_CENTER);
    EXPECT_EQ(form.LabelNota->Caption(), kReadyNote);
    EXPECT_LE(needed.Height(), form.LabelNota->Height()) << "the note's last lines would be cut";
}

TEST_F(MainWindowTest, TheCommandLineChoosesTheStart) {
    struct Case {
        std::vector<std::string> Arguments;
        bool CommandLine;
        const char* Marker;
    };
    // Only a first argument of "auto" selects command-line mode, and a second argument becomes the
    // marker; an empty first argument leaves both unset even when more arguments follow.
    const Case cases[] = {
        {{}, false, ""},
        {{"", "7"}, false, ""},
        {{"auto"}, true, ""},
        {{"auto", "curso 2018"}, true, "curso 2018"},
        {{"auto", "\xC3\xB1", "3", "4"}, true, "\xF1"},
    };
    // Each case builds a new form, and the application is reset at the end so the next Start
    // begins clean.
    for (const Case& c : cases) {
        TForm1& form = Start(c.Arguments);
        EXPECT_EQ(form.State.CommandLineMode, c.CommandLine) << c.Arguments.size();
        EXPECT_EQ(form.State.MarkerValue, c.Marker) << c.Arguments.size();
        EXPECT_FALSE(form.State.FullPackage);
        // Whatever the arguments, the install folder is the documents folder plus
        // ProgramaTesvira18_19 with a trailing slash, and it exists on disk.
        EXPECT_EQ(form.State.InstallFolder, FMachine.Documents() + "/ProgramaTesvira18_19/");
        EXPECT_TRUE(std::filesystem::is_directory(FMachine.Documents() + "/ProgramaTesvira18_19"));
        FApplication.reset();
    }
}

TEST_F(MainWindowTest, AnEmptyDocumentsFolderPutsTheInstallFolderAtTheRoot) {
    // The documents folder comes back empty, so the start falls back to "/"; MakeFolder records
    // the one install folder but creates nothing.
    FMachine.DocumentsMissing = true;
    TForm1& form = Start({});
    EXPECT_EQ(form.State.DocumentsFolder, "/");
    EXPECT_EQ(form.State.InstallFolder, "/ProgramaTesvira18_19/");
    EXPECT_EQ(FMachine.Made, (std::vector<std::string>{"/ProgramaTesvira18_19"}));
}

TEST_F(MainWindowTest, StartedFromACdAndAnsweredNoTheProgramEndsUnseenHavingWrittenNothing) {
    FMachine.DriveClass = "cdrom";
    std::vector<base::AnsiString> questions;
    bool shown = false;
    // Runs each time the program waits: notes whether the main window was ever shown and answers
    // No to any dialog.
    int code = Run({}, [&](winsys::HeadlessBackend& screen) {
        if (TForm1* form = MainWindow(); form && form->HandleAllocated())
            shown |= screen.IsShown(form->Handle());
        if (auto text = AnswerDialog(screen, "No"))
            questions.push_back(*text);
    });
    EXPECT_EQ(code, 0);
    // Exactly one question: the program asks once and then ends.
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0], kCdQuestion);
    EXPECT_FALSE(shown);
    EXPECT_TRUE(FMachine.Made.empty());
    // Only the folder Environment created exists, so the program wrote nothing.
    EXPECT_EQ(FMachine.Written(), (std::vector<std::string>{"Documentos"}));
}

TEST_F(MainWindowTest, StartedFromACdAndAnsweredYesTheStartGoesOn) {
    FMachine.DriveClass = "cdrom";
    base::AnsiString note;
    int code = Run({}, [&](winsys::HeadlessBackend& screen) {
        // After answering, the handler returns, so the form is looked at on a later wait.
        if (AnswerDialog(screen, "Yes"))
            return;
        TForm1* form = MainWindow();
        if (form && screen.IsShown(form->Handle())) {
            note = form->LabelNota->Caption();
            screen.Click(CentreOf(form->BitBtn1->Handle()));
        }
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(note, kReadyNote);
    // The start went on and made the install folder exactly once.
    EXPECT_EQ(FMachine.Made.size(), 1u);
}

TEST_F(MainWindowTest, CerrarInTheReadyStateEndsTheProgramAndWritesNothing) {
    std::vector<std::string> before;
    int code = Run({}, [&](winsys::HeadlessBackend& screen) {
        TForm1* form = MainWindow();
        // before.empty() makes the snapshot and the click happen only once, on the first wait with
        // the window shown.
        if (form && screen.IsShown(form->Handle()) && before.empty()) {
            before = FMachine.Written();
            screen.Click(CentreOf(form->BitBtn1->Handle()));
        }
    });
    EXPECT_EQ(code, 0);
    // The install folder already exists by then, made at start; Cerrar must add nothing after it.
    EXPECT_EQ(before, (std::vector<std::string>{"Documentos", "Documentos/ProgramaTesvira18_19"}));
    EXPECT_EQ(FMachine.Written(), before);
}

TEST_F(MainWindowTest, AnErrorLeavingFormCreateLeavesTheStoredStateAndShowsTheErrorBox) {
    // StartDriveClass then throws "Disco no preparado" while the form is being created.
    FMachine.DriveClass = "fails";
    std::vector<std::pair<base::AnsiString, base::AnsiString>> boxes;
    TForm1* seen = nullptr;
    // Each flag starts at the opposite of its expected value, so the checks fail if the handler
    // never records the window.
    bool bold = false, comprar = true, bajar = false, fullPackage = true;
    base::AnsiString note;
    int code = Run({}, [&](winsys::HeadlessBackend& screen) {
        if (winsys::HWND dialog = winsys::FindWindow(winsys::WC_DIALOG)) {
            // AnswerDialog finds the same dialog found just above, so it returns a value; the
            // box's title and text are stored as one pair.
            boxes.emplace_back(winsys::GetWindowText(dialog), *AnswerDialog(screen, "OK"));
            return;
        }
        TForm1* form = MainWindow();
        if (form && screen.IsShown(form->Handle()) && !seen) {
            seen = form;
            note = form->LabelNota->Caption();
            bajar = form->ButBajarZip->Visible() && winsys::IsWindowVisible(form->ButBajarZip->Handle());
            bold = form->ButBajarZip->Font().Style().Contains(TFontStyle::fsBold);
            comprar = form->ButComprar->Visible();
            fullPackage = form->State.FullPackage;
            screen.Click(CentreOf(form->BitBtn1->Handle()));
        }
    });
    EXPECT_EQ(code, 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].first, "Tarvello");
    // The box shows the exception's message with a full stop added.
    EXPECT_EQ(boxes[0].second, "Disco no preparado.");
    ASSERT_NE(seen, nullptr);
    // The window still shows the stored state: the download note, a bold ButBajarZip shown and
    // ButComprar hidden.
    EXPECT_EQ(note, "Para bajar archivos,  pincha en ....");
    EXPECT_TRUE(bajar);
    EXPECT_TRUE(bold);
    EXPECT_FALSE(comprar);
    EXPECT_FALSE(fullPackage);
}

TEST_F(MainWindowTest, TheReadyWindowIsPhotographed) {
    TForm1& form = Start({});
    form.Show();
    Pump();
    winsys::RECT r;
    winsys::GetWindowRect(form.Handle(), r);
    winsys::Bitmap screen = FScreen->Screenshot();
    // Copies the window's rectangle out of the whole-screen shot, pixel by pixel.
    winsys::Bitmap window(r.Width(), r.Height());
    for (int y = 0; y < r.Height(); ++y)
        for (int x = 0; x < r.Width(); ++x)
            window.SetPixel(x, y, screen.GetPixel(r.left + x, r.top + y));
    std::filesystem::create_directories(SCREENSHOT_DIR);
    std::string path = std::string(SCREENSHOT_DIR) + "/ready.png";
    winsys::SavePng(window, path);
    // More than 1000 bytes is a rough check that a picture, not an empty file, was saved.
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
}
