/*
 * Builds the installer's main window. The constructor publishes the handlers under their names,
 * Loaded looks up the layout's components and builds the TInstaller over them, and FormCreate sets
 * up the folders and the mode before showing the start note. The buy button marks the full package
 * and runs the download handler directly.
 */
#include "app/Form1.h"

#include "toolkit/Application.h"
#include "winsys/user/Dialogs.h"

namespace app {

// Shown with Yes and No when the program starts from a drive of class "cdrom"; any answer but Yes
// ends the program.
const char* const kCdQuestion =
    "        \xA1 Problema al actualizar! \r\r\xA1 No se puede actualizar desde un CD/DVD ! \rpues hay que grabar "
    "archivos...\rPor ello hay que hacerlo desde el disco duro.\r\r             \xBF Soluci\xF3n ?\rCopiar todo el "
    "CD a una carpeta del disco duro.\r\rDe todas formas... \xBFLo intentamos ?\r";

// Put in LabelNota at the end of FormCreate, in either mode.
const char* const kReadyNote =
    "   Programa para Instalar el Tesvira\r\rDesde este programa puedes descargar f\xE1"
    "cilmente el programa.\r   Como en a\xF1os anteriores... \r   - El precio sigue siendo el mismo (29\x80)\r   - Y "
    "s\xF3lo una factura por curso escolar.";

TForm1::TForm1(TStartupEnvironment environment) : FEnvironment(std::move(environment)) {
    // Each handler is published under its own name, the name a stored layout's event entries can
    // use. The lambdas capture this, so they forward to this window's member functions.
    PublishMethod("FormCreate", base::TNotifyEvent([this](base::TObject* s) { FormCreate(s); }));
    PublishMethod("ButComprarClick", base::TNotifyEvent([this](base::TObject* s) { ButComprarClick(s); }));
    PublishMethod("BitBtn1Click", base::TNotifyEvent([this](base::TObject* s) { BitBtn1Click(s); }));
    PublishMethod("ButBajarZipClick", base::TNotifyEvent([this](base::TObject* s) { ButBajarZipClick(s); }));
    PublishMethod("HTTPWorkBegin", http::TWorkBeginEvent([this](base::TObject* s, http::TWorkMode m, int64_t n) {
                      HTTPWorkBegin(s, m, n);
                  }));
    PublishMethod("HTTPWork", http::TWorkEvent([this](base::TObject* s, http::TWorkMode m, int64_t n) { HTTPWork(s, m, n); }));
    PublishMethod("HTTPWorkEnd", http::TWorkEndEvent([this](base::TObject* s, http::TWorkMode m) { HTTPWorkEnd(s, m); }));
    PublishMethod("ArchiverOverallProgress",
                  zip::TZAProgressEvent([this](base::TObject* s, double p, zip::TZAProcessOperation o,
                                               zip::TZAProgressPhase ph, bool& c) { ArchiverOverallProgress(s, p, o, ph, c); }));
}

template <class T>
T* TForm1::Child(const char* name) {
    // dynamic_cast yields null both when no component has the name and when it has another type,
    // so both cases raise the same exception.
    auto* found = dynamic_cast<T*>(FindComponent(name));
    if (!found)
        throw base::Exception(std::string("The layout of TForm1 lacks ") + name);
    return found;
}

void TForm1::Loaded() {
    // The base Loaded runs first so the layout's components exist before they are looked up.
    toolkit::TForm::Loaded();
    LabelNota = Child<toolkit::TLabel>("LabelNota");
    lblSize = Child<toolkit::TLabel>("lblSize");
    LabelFin = Child<toolkit::TLabel>("LabelFin");
    ImageFin = Child<toolkit::TImage>("ImageFin");
    Labelfin2 = Child<toolkit::TLabel>("Labelfin2");
    ProgressBar1 = Child<toolkit::TProgressBar>("ProgressBar1");
    ButBajarZip = Child<toolkit::TBitBtn>("ButBajarZip");
    BitBtn1 = Child<toolkit::TBitBtn>("BitBtn1");
    ButComprar = Child<toolkit::TBitBtn>("ButComprar");
    HTTP = Child<http::TNetHTTP>("HTTP");
    NetAntiFreeze1 = Child<http::TNetAntiFreeze>("NetAntiFreeze1");
    Archiver = Child<zip::TZipArchiver>("Archiver");
    SkinData1 = Child<skin::TSkinData>("SkinData1");
    // The installer is made only here, after HTTP and Archiver are found, so RunBootstrap and
    // ButBajarZipClick need Loaded to have run. It shares State with the window.
    FInstaller = std::make_unique<TInstaller>(FHost, *HTTP, *Archiver, State);
}

void TForm1::FormCreate(base::TObject*) {
    SetBounds(Left(), Top(), 550, 450);
    SetCaption("Actualizar el Programa Tesvira");

    State.StartDriveClass = FEnvironment.StartDriveClass(FEnvironment.ExePath);
    // Only the "cdrom" class asks. After a Yes the application is brought to the front again.
    if (State.StartDriveClass == "cdrom") {
        if (winsys::MessageBox(nullptr, kCdQuestion, "", winsys::MB_YESNO | winsys::MB_ICONQUESTION) != winsys::IDYES)
            toolkit::Application().EndProgram();
        toolkit::Application().BringToFront();
    }

    // "C:\" of the original stands for the root folder.
    std::string documents = FEnvironment.DocumentsFolder();
    // An empty documents path gives "/"; otherwise a slash is added. For example, "/home/u/Docs"
    // becomes "/home/u/Docs/", and InstallFolder is that path plus kInstallFolderName and "/".
    State.DocumentsFolder = documents.empty() ? "/" : documents + "/";
    State.InstallFolder = State.DocumentsFolder + kInstallFolderName + "/";
    // The folder is made from the name without its trailing slash.
    FEnvironment.MakeFolder(State.DocumentsFolder + kInstallFolderName);

    const std::vector<std::string>& args = FEnvironment.Arguments;
    // A first argument that is empty text counts as no arguments, so the bootstrap runs.
    State.CommandLineMode = !args.empty() && !args[0].empty();
    if (State.CommandLineMode) {
        // The second argument, when given, becomes the marker value in the window's code page;
        // without it the marker is empty. In this mode nothing is fetched and only the support
        // libraries are loaded.
        State.MarkerValue = args.size() > 1 ? base::Utf8ToAnsi(args[1]) : base::AnsiString();
        LoadSupportLibraries();
    } else {
        RunBootstrap();
    }

    LabelNota->SetCaption(kReadyNote);
    ButComprar->Show();
    // Both modes end with the buy button shown and the download button hidden.
    ButBajarZip->Hide();
}

void TForm1::ButComprarClick(base::TObject* Sender) {
    // Set before the call so InstallPackage picks the full package name and creates the desktop
    // shortcut.
    State.FullPackage = true;
    LabelNota->SetCaption("....Descargando....");
    ButComprar->Hide();
    ButBajarZipClick(Sender);
}

void TForm1::BitBtn1Click(base::TObject*) {
    Close();
}

} // namespace app
