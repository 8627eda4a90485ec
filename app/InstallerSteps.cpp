// The installation's own steps, run from the main window's handlers: the bootstrap, the loading
// of the support libraries, the download and installation of the package, and the progress
// display. Each starts empty here.
#include "app/Form1.h"

namespace app {

void TForm1::RunBootstrap() {}

void TForm1::LoadSupportLibraries() {}

void TForm1::ButBajarZipClick(base::TObject*) {}

void TForm1::HTTPWorkBegin(base::TObject*, http::TWorkMode, int64_t) {}

void TForm1::HTTPWork(base::TObject*, http::TWorkMode, int64_t) {}

void TForm1::HTTPWorkEnd(base::TObject*, http::TWorkMode) {}

void TForm1::ArchiverOverallProgress(base::TObject*, double, zip::TZAProcessOperation, zip::TZAProgressPhase, bool&) {}

} // namespace app
