/*
 * Carries out the installation over a host window, an HTTP client and a zip archiver. Bootstrap
 * extracts and loads the support libraries, then fetches and obeys the control file;
 * InstallPackage downloads, unpacks and finishes the package. Downloads run inside a TClosingPump
 * that turns a closed window into an exception, so Download can end the program, while extraction
 * instead cancels between items. Scope guards restore the cursor and the archiver's event and
 * close the archive on any exit.
 */
#include "app/Installer.h"

#include "app/ArchiveCloser.h"
#include "app/ServerAddress.h"
#include "app/SupportLibraries.h"
#include "app/SystemQueries.h"
#include "base/FileStream.h"
#include "base/MessagePump.h"
#include "http/NetHTTP.h"
#include "platform/FileSystem.h"
#include "platform/ShellFolders.h"
#include "zip/ZipArchiver.h"

namespace app {
namespace {

// The texts are written here in UTF-8 and shown in the window's code page.
const base::AnsiString kConnectionFailed =
    base::Utf8ToAnsi(" Está fallando la conexión a Internet \r Repítela en otro momento. \r"
                     " Pero si continúa el problema... habrá que buscar otra Red.");
const base::AnsiString kFilesMissing = "Faltan ficheros. Vuelva a bajar el programa";
const base::AnsiString kServiceClosed = "Lo sentimos... \r";
const base::AnsiString kDownloading = "....Descargando....";
const base::AnsiString kPackageProblem =
    base::Utf8ToAnsi(" ¡ Problemas con el archivo bajado de Internet ! \r Habrá que repetir la bajada... ");
const base::AnsiString kFinalNote =
    base::Utf8ToAnsi("\r         FIN de la Instalación \r\r- Encontrarás el Tesvira en mis Documentos.  \r"
                     "- Y este acceso directo en el escritorio...");
const base::AnsiString kProgramName = "TesviraWindows18_19";

// Raised out of a network wait when the user has closed the window; never shown.
class EWorkStopped : public base::Exception {
public:
    EWorkStopped() : Exception("The user closed the window") {}
};

// The application's pump, followed by a look at whether the user closed the window: a closed
// window interrupts the network wait that pumped, within one of its slices.
class TClosingPump : public base::MessagePump {
public:
    // FInner is taken from the service when the pump is built, before Download installs this pump
    // as the service. So it is the earlier pump and not this one; taken afterwards, the pump would
    // call itself.
    explicit TClosingPump(const TInstallerHost& host) : FHost(host), FInner(base::MessagePumpService::Get()) {}

    void ProcessMessages() override {
        FInner.ProcessMessages();
        // Messages are handled first, so a close request they carry is seen at once.
        StopIfClosing();
    }
    bool HandleOneMessage() override {
        const bool handled = FInner.HandleOneMessage();
        StopIfClosing();
        return handled;
    }

private:
    void StopIfClosing() const {
        if (FHost.Closing())
            throw EWorkStopped();
    }

    const TInstallerHost& FHost;
    base::MessagePump& FInner;
};

// The hourglass for the scope's duration.
class THourGlass {
public:
    explicit THourGlass(TInstallerHost& host) : FHost(host) { FHost.SetCursor(toolkit::crHourGlass); }
    ~THourGlass() { FHost.SetCursor(toolkit::crDefault); }
    THourGlass(const THourGlass&) = delete;
    THourGlass& operator=(const THourGlass&) = delete;

private:
    TInstallerHost& FHost;
};

// Replaces an event for the scope's duration.
template <class Event>
class TEventOverride {
public:
    // The previous handler is moved out before the replacement goes in and moved back in the
    // destructor, also when an exception leaves the scope.
    TEventOverride(Event& event, Event replacement) : FEvent(event), FPrevious(std::move(event)) {
        FEvent = std::move(replacement);
    }
    ~TEventOverride() { FEvent = std::move(FPrevious); }
    TEventOverride(const TEventOverride&) = delete;
    TEventOverride& operator=(const TEventOverride&) = delete;

private:
    Event& FEvent;
    Event FPrevious;
};

} // namespace

TInstaller::TInstaller(TInstallerHost& host, http::TNetHTTP& client, zip::TZipArchiver& archiver,
                       TInstallerState& state)
    : FHost(host), FClient(client), FArchiver(archiver), FState(state) {}

void TInstaller::Bootstrap(const std::string& program) {
    ExtractSupportLibraries(FArchiver, program, FState.InstallFolder);
    LoadSupportLibraries(FState);
    FState.ControlFileName = "inicio";
    const std::string controlFile = FState.InstallFolder + FState.ControlFileName;
    Download(ServerBaseUrl() + "tz/" + FState.ControlFileName, controlFile);
    FHost.Wait(1000);
    // A control file that is empty after the download and a one-second pause counts as no
    // connection.
    if (FileSizeProbe(controlFile) == 0) {
        FHost.ShowMessage(kConnectionFailed);
        FHost.EndProgram();
    }
    // When the file cannot be opened, ReadControlFile leaves MarkerValue as it is. Copying the
    // state's value in first keeps the marker unchanged in that case.
    FControl.MarkerValue = FState.MarkerValue;
    if (!ReadControlFile(controlFile, FControl))
        FHost.ShowMessage(kFilesMissing);
    FState.MarkerValue = FControl.MarkerValue;
    // The control file is deleted whether or not it could be read.
    platform::DeleteFile(controlFile);
    FState.FullPackage = true;
    if (!FControl.MayGoOn()) {
        FHost.ShowMessage(kServiceClosed + FControl.Notice);
        FHost.EndProgram();
    }
}

void TInstaller::InstallPackage() {
    FHost.SetNote(kDownloading);
    // FullPackage picks the full archive, otherwise the update archive.
    const std::string packageName = FState.FullPackage ? "tesvira.zip" : "actualiza.zip";
    const std::string package = FState.InstallFolder + packageName;
    Download(ServerBaseUrl() + packageName, package);
    FHost.Wait(1000);
    // Unlike a failed request, an empty package shows a message without ending the program.
    if (FileSizeProbe(package) == 0) {
        FHost.ShowMessage(kPackageProblem);
        return;
    }
    // Files already in the install folder are overwritten rather than kept.
    FArchiver.Options().OverwriteMode = zip::TZAOverwriteMode::omAlways;
    // Pending messages are handled first, so a close made during the download is seen before
    // extraction starts.
    FHost.ProcessMessages();
    EndIfClosing();
    Extract(package);
    EndIfClosing();
    platform::DeleteFile(package);
    // The marker file holds one line: the marker value from the control file or from the second
    // argument.
    WriteOneLineFile(FState.LibraryFolder() + "actualiza", FState.MarkerValue);
    if (FState.FullPackage) {
        FState.ShortcutName = "TesviraWindows18_19.lnk";
        FState.ProgramFileName = "TesviraWindows18_19.exe";
        CreateDesktopShortcut(FState.InstallFolder + FState.ProgramFileName, "", FState.InstallFolder,
                              FState.ShortcutName, SpecialFolderPath(platform::CSIDL_DESKTOP, false));
    }
    // The support libraries are freed only after the last step that could use them.
    FreeSupportLibraries(FState);
    FHost.ShowFinalScreen(kFinalNote, kProgramName);
}

// The file is created before the request (an error there raises to the caller) and is closed,
// with the cursor restored, whatever the request did.
void TInstaller::Download(const std::string& url, const std::string& path) {
    bool received = false;
    {
        // The braces end the hourglass and the file before the message below, so the file is
        // closed and the default cursor is back when the user sees it.
        THourGlass hourGlass(FHost);
        base::TFileStream file(path, base::fmCreate);
        FClient.Request().Pragma = "no-cache";
        FClient.Request().CacheControl = "no-cache";
        try {
            TClosingPump pump(FHost);
            // The closing pump serves as the message pump only for the length of the request.
            base::ServiceScope<base::MessagePump> pumping(pump);
            FClient.Get(url, &file);
            received = true;
        } catch (const std::exception&) {
            // Every failure of the request is the one message below.
        }
    }
    if (!received) {
        // A failure caused by a close ends the program without the connection message.
        EndIfClosing();
        FHost.ShowMessage(kConnectionFailed);
        FHost.EndProgram();
    }
}

// A close noticed during the extraction lets the item being written finish and starts no other,
// so no item is left half-written.
void TInstaller::Extract(const std::string& package) {
    FArchiver.SetFileName(base::Utf8ToWide(package));
    FArchiver.Open(base::fmOpenRead | base::fmShareDenyNone);
    // Declared before the event override, so on leaving, the previous OnFileProgress is restored
    // first and the archive is closed afterwards.
    TArchiveCloser closer(FArchiver);
    FArchiver.SetBaseDir(base::Utf8ToWide(FState.InstallFolder));
    FArchiver.FileMasks().push_back(u"*.*");
    // Every file is matched but *.dll is excluded, so library files in the package are not
    // extracted.
    FArchiver.ExclusionMasks().push_back(u"*.dll");
    const zip::TZAFileProgressEvent previous = FArchiver.OnFileProgress;
    TEventOverride<zip::TZAFileProgressEvent> stopBetweenItems(
        FArchiver.OnFileProgress,
        [this, previous](base::TObject* sender, const base::WideString& name, double progress,
                         zip::TZAProcessOperation operation, zip::TZAProgressPhase phase, bool& cancel) {
            // The earlier handler still runs first. Cancel is set only when an item begins, so the
            // item under way is written to its end.
            base::Fire(previous, sender, name, progress, operation, phase, cancel);
            if (phase == zip::TZAProgressPhase::ppStart && FHost.Closing())
                cancel = true;
        });
    FArchiver.ExtractUsingMasks();
}

void TInstaller::EndIfClosing() {
    if (FHost.Closing())
        FHost.EndProgram();
}

} // namespace app
