#pragma once
// The installer's one window: its controls and components come from its stored layout; its
// creation handler prepares the start, its buttons start the installation or end the program.
#include "app/Installer.h"
#include "app/InstallerState.h"
#include "app/MainWindowHost.h"
#include "app/StartupEnvironment.h"
#include "http/NetAntiFreeze.h"
#include "http/NetHTTP.h"
#include "skin/SkinData.h"
#include "toolkit/BitBtn.h"
#include "toolkit/Form.h"
#include "toolkit/Image.h"
#include "toolkit/Label.h"
#include "toolkit/ProgressBar.h"
#include "zip/ZipArchiver.h"

#include <memory>

namespace app {

// The texts of the start.
extern const char* const kCdQuestion;
extern const char* const kReadyNote;

class TForm1 : public toolkit::TForm {
public:
    explicit TForm1(TStartupEnvironment environment);

    toolkit::TLabel* LabelNota = nullptr;
    toolkit::TLabel* lblSize = nullptr;
    toolkit::TLabel* LabelFin = nullptr;
    toolkit::TImage* ImageFin = nullptr;
    toolkit::TLabel* Labelfin2 = nullptr;
    toolkit::TProgressBar* ProgressBar1 = nullptr;
    toolkit::TBitBtn* ButBajarZip = nullptr;
    toolkit::TBitBtn* BitBtn1 = nullptr;
    toolkit::TBitBtn* ButComprar = nullptr;
    http::TNetHTTP* HTTP = nullptr;
    http::TNetAntiFreeze* NetAntiFreeze1 = nullptr;
    zip::TZipArchiver* Archiver = nullptr;
    skin::TSkinData* SkinData1 = nullptr;

    TInstallerState State;
    const TStartupEnvironment& Environment() const { return FEnvironment; }

    void FormCreate(base::TObject* Sender);
    void ButComprarClick(base::TObject* Sender);
    void BitBtn1Click(base::TObject* Sender);
    void ButBajarZipClick(base::TObject* Sender);
    void HTTPWorkBegin(base::TObject* ASender, http::TWorkMode AWorkMode, int64_t AWorkCountMax);
    void HTTPWork(base::TObject* ASender, http::TWorkMode AWorkMode, int64_t AWorkCount);
    void HTTPWorkEnd(base::TObject* ASender, http::TWorkMode AWorkMode);
    void ArchiverOverallProgress(base::TObject* Sender, double Progress, zip::TZAProcessOperation Operation,
                                 zip::TZAProgressPhase ProgressPhase, bool& Cancel);

    // The steps of the installation that FormCreate runs: the bootstrap (support libraries from
    // the program's own archive, loading them, the control file) and, in command-line mode, the
    // loading of the support libraries alone.
    void RunBootstrap();
    void LoadSupportLibraries();

protected:
    void Loaded() override;

private:
    template <class T>
    T* Child(const char* name);

    TStartupEnvironment FEnvironment;
    TMainWindowHost FHost{*this};
    TMainWindowProgress FProgress{*this};
    std::unique_ptr<TInstaller> FInstaller;
};

} // namespace app
