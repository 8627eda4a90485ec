// installer-run: the installer's bootstrap and installation without the window, for the tests of
// the real road: the program carries the support libraries behind its image as tarvello does,
// extracts and loads them, and talks to a real HTTPS server. What the window would show is
// printed, one line each, a carriage return written as "\r".
#include "app/Installer.h"
#include "app/SystemQueries.h"
#include "http/NetHTTP.h"
#include "platform/FileSystem.h"
#include "platform/Threads.h"
#include "zip/ZipArchiver.h"

#include <cstdio>
#include <string>

namespace {

struct Ended {};

std::string Printable(const base::AnsiString& text) {
    std::string line;
    for (char c : base::AnsiToUtf8(text))
        line += c == '\r' ? std::string("\\r") : std::string(1, c);
    return line;
}

class ConsoleWindow : public app::TInstallerHost {
public:
    void ShowMessage(const base::AnsiString& text) override { Print("message", text); }
    [[noreturn]] void EndProgram() override { throw Ended{}; }
    bool Closing() const override { return false; }
    void SetCursor(toolkit::TCursor) override {}
    void ProcessMessages() override {}
    void Wait(unsigned milliseconds) override { platform::Sleep(milliseconds); }
    void SetNote(const base::AnsiString& text) override { Print("note", text); }
    void ShowFinalScreen(const base::AnsiString& note, const base::AnsiString& programName) override {
        Print("final", note + " | " + programName);
    }

private:
    static void Print(const char* what, const base::AnsiString& text) {
        std::printf("%s: %s\n", what, Printable(text).c_str());
        std::fflush(stdout);
    }
};

} // namespace

int main() {
    app::TInstallerState state;
    state.InstallFolder = app::DocumentsFolder() + "/" + app::kInstallFolderName + "/";
    platform::CreateDir(state.InstallFolder);
    ConsoleWindow window;
    http::TNetHTTP client;
    zip::TZipArchiver archiver;
    archiver.SetName("Archiver");
    app::TInstaller installer(window, client, archiver, state);
    try {
        installer.Bootstrap(platform::ExecutablePath());
        installer.InstallPackage();
    } catch (const Ended&) {
        std::puts("ended");
    } catch (const std::exception& error) {
        std::printf("error: %s\n", error.what());
        return 3;
    }
    return 0;
}
