// The installation's own steps, run from the main window's handlers: the bootstrap, the loading
// of the support libraries, the download and installation of the package, and the progress
// display.
#include "app/Form1.h"
#include "app/SupportLibraries.h"
#include "toolkit/Application.h"

namespace app {

void TForm1::RunBootstrap() {
    if (FEnvironment.Bootstrap)
        FEnvironment.Bootstrap();
    else
        FInstaller->Bootstrap(FEnvironment.ExePath);
}

void TForm1::LoadSupportLibraries() { app::LoadSupportLibraries(State); }

void TForm1::ButBajarZipClick(base::TObject*) { FInstaller->InstallPackage(); }

void TForm1::HTTPWorkBegin(base::TObject*, http::TWorkMode, int64_t AWorkCountMax) {
    ShowWorkBegin(FProgress, AWorkCountMax);
}

void TForm1::HTTPWork(base::TObject*, http::TWorkMode, int64_t AWorkCount) { ShowWork(FProgress, AWorkCount); }

void TForm1::HTTPWorkEnd(base::TObject*, http::TWorkMode) { ShowWorkEnd(FProgress); }

void TForm1::ArchiverOverallProgress(base::TObject*, double Progress, zip::TZAProcessOperation, zip::TZAProgressPhase,
                                     bool&) {
    ShowOverallProgress(FProgress, Progress);
    toolkit::Application().ProcessMessages();
}

} // namespace app
