/*
 * Drives TInstaller end to end against a scripted local HTTP server. Each InstallerRun makes a
 * sandbox home, an install folder with its library subfolder, and a program image with two
 * libraries appended by the build's archive maker. It then points TARVELLO_SERVER_URL at the
 * server. FakeWindow records messages, cursors, waits and notes, and turns EndProgram into an
 * Ended exception that Ends catches, so a test can tell whether a step ended the program.
 */
#include "app/Installer.h"

#include "base/MessagePump.h"
#include "http/NetAntiFreeze.h"
#include "http/NetHTTP.h"
#include "tests/app/AppFixtures.h"
#include "tests/http/ScriptedServer.h"
#include "tests/support/TempDir.h"
#include "tests/zip/writer/ZipWriter.h"
#include "zip/ZAException.h"
#include "zip/ZipArchiver.h"

#include <chrono>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace apptest;
using namespace http_test;

namespace {

// Thrown by EndProgram in place of leaving the process.
struct Ended {};

// The main window as the installer sees it; ending the program unwinds the test's call.
class FakeWindow : public app::TInstallerHost {
public:
    void ShowMessage(const base::AnsiString& text) override { Messages.push_back(base::AnsiToUtf8(text)); }
    // It always throws, which unwinds the installer's call back to InstallerRun::Ends.
    [[noreturn]] void EndProgram() override { throw Ended{}; }
    bool Closing() const override { return ClosedByUser; }
    void SetCursor(toolkit::TCursor cursor) override { Cursors.push_back(cursor); }
    void ProcessMessages() override {}
    // Waits are summed rather than slept, so a test can check the total without delay.
    void Wait(unsigned milliseconds) override { Waited += milliseconds; }
    void SetNote(const base::AnsiString& text) override { Note = base::AnsiToUtf8(text); }
    void ShowFinalScreen(const base::AnsiString& note, const base::AnsiString& programName) override {
        FinalNote = base::AnsiToUtf8(note);
        FinalName = base::AnsiToUtf8(programName);
    }

    std::vector<std::string> Messages;
    bool ClosedByUser = false;
    std::vector<int> Cursors;
    unsigned Waited = 0;
    std::string Note, FinalNote, FinalName;
};

// Compared byte for byte with what the installer shows when the transfer fails.
const std::string kConnectionFailed = " Está fallando la conexión a Internet \r Repítela en otro momento. \r"
                                      " Pero si continúa el problema... habrá que buscar otra Red.";

// Content-Length is taken from the body, so the reply is complete unless a test writes its own
// headers.
std::string Reply(const std::string& body, const std::string& status = "200 OK") {
    return "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// The server reads one request, sends the reply and closes the connection.
Script Serving(const std::string& reply) { return {ReadRequest(), Send(reply), Close()}; }

// A sandbox home with its desktop, the installer over a program that carries its libraries, and
// the server's address in the environment.
class InstallerRun {
public:
    // Installer is declared last, so the window, client, archiver and state it refers to are
    // constructed before it. Program and InstallFolder depend on Home being declared first.
    InstallerRun() : Installer(Window, Client, Archiver, State) {
        State.InstallFolder = InstallFolder;
        ::setenv("HOME", Home.Path().c_str(), 1);
        ::unsetenv("XDG_CONFIG_HOME");
        std::filesystem::create_directories(Home.Path("Desktop"));
        // As the bootstrap leaves it: the library subfolder holds the libraries.
        std::filesystem::create_directories(InstallFolder + "tesvira18_19");
        Archiver.SetName("Archiver");
        WriteAll(Home.Path("lib"), "not a real library");
        WriteAll(Program, ProgramImage());
        // Both libraries are the same placeholder file; exit status 0 means the archive maker
        // appended them.
        EXPECT_EQ(AppendLibraries(Program, Home.Path("lib"), Home.Path("lib")), 0);
    }
    // Clears the server address that ServeFrom set.
    ~InstallerRun() { ::unsetenv("TARVELLO_SERVER_URL"); }

    void ServeFrom(uint16_t port) {
        ::setenv("TARVELLO_SERVER_URL", ("http://127.0.0.1:" + std::to_string(port) + "/").c_str(), 1);
    }
    // Runs a step; returns whether it ended the program.
    template <class Step>
    bool Ends(Step step) {
        // Only Ended is caught; any other exception reaches the test, as in the archive-error
        // case.
        try {
            step();
        } catch (const Ended&) {
            return true;
        }
        return false;
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(InstallFolder + name); }

    TempDir Home;
    const std::string Program = Home.Path("tarvello");
    // The trailing slash lets item names be appended directly.
    const std::string InstallFolder = Home.Path("Documents/ProgramaTesvira18_19") + "/";
    FakeWindow Window;
    http::TNetHTTP Client;
    zip::TZipArchiver Archiver;
    app::TInstallerState State;
    app::TInstaller Installer;
};

// Items as a current Unix tool writes them ("made by" Unix, the mode in the high bits).
std::string UnixPackage(const std::vector<ziptest::TestEntry>& entries) {
    // Each central directory header starts with signature 0x02014B50. The byte at offset 5 is the
    // host byte of "version made by", and 3 there marks Unix, so the mode in the attributes' high
    // bits applies. The search resumes 4 bytes past each hit.
    std::string bytes = ziptest::BuildZip(entries);
    for (size_t at = bytes.find(Le32(0x02014B50)); at != std::string::npos; at = bytes.find(Le32(0x02014B50), at + 4))
        bytes[at + 5] = 3;
    return bytes;
}

ziptest::TestEntry Item(std::string name, std::string data, uint32_t mode = 0100644) {
    // mode << 16 puts the Unix mode in the high half, and 0x20 sets the DOS archive bit; the
    // default 0100644 is a regular file with mode rw-r--r--.
    return {.Name = std::move(name), .Data = std::move(data), .Deflate = true, .ExternalAttributes = mode << 16 | 0x20};
}

} // namespace

TEST(Bootstrap, FetchesAndObeysTheControlFile) {
    InstallerRun run;
    ScriptedServer server({Serving(Reply("uno\r\n  marca  \r\ntres\r\n -\t\r\n-\r\n"))});
    run.ServeFrom(server.Port());

    EXPECT_FALSE(run.Ends([&] { run.Installer.Bootstrap(run.Program); }));
    EXPECT_EQ(run.Window.Messages, std::vector<std::string>{});
    EXPECT_EQ(run.State.MarkerValue, "marca");
    EXPECT_TRUE(run.State.FullPackage);
    // The downloaded control file is not left in the install folder.
    EXPECT_FALSE(run.Exists("inicio"));
    // The libraries appended to the program image end up in the library subfolder.
    EXPECT_EQ(ReadAll(run.InstallFolder + "tesvira18_19/libssl.so.3"), "not a real library");
    // The hourglass shows during the transfer, then the default cursor returns.
    EXPECT_EQ(run.Window.Cursors, (std::vector<int>{toolkit::crHourGlass, toolkit::crDefault}));
    EXPECT_EQ(run.Window.Waited, 1000u);
    server.Finish();
    const std::string request = server.Requests().at(0);
    // The control file is fetched from /tz/inicio, with no-cache asked for in both header forms.
    EXPECT_EQ(request.rfind("GET /tz/inicio HTTP/1.1\r\n", 0), 0u) << request;
    EXPECT_NE(request.find("\r\nPragma: no-cache\r\n"), std::string::npos) << request;
    EXPECT_NE(request.find("\r\nCache-control: no-cache\r\n"), std::string::npos) << request;
}

TEST(Bootstrap, EndsTheProgramWithTheServersNoticeOrTheConnectionMessage) {
    const struct {
        const char* what;
        std::string reply;
        std::string message;
    } cases[] = {
        {"service closed", Reply("1\n2\n3\ncerrado\n  Vuelve en septiembre\n"), "Lo sentimos... \r  Vuelve en septiembre"},
        {"closed, no notice", Reply("1\n2\n3\nCerrado\n-\n"), "Lo sentimos... \r"},
        {"fewer than four lines", Reply("1\n2\n3\n"), "Lo sentimos... \r"},
        {"one byte passes the size check", Reply("x"), "Lo sentimos... \r"},
        {"empty control file", Reply(""), kConnectionFailed},
        {"an HTTP error status", Reply("no está", "404 Not Found"), kConnectionFailed},
        {"cut short", "HTTP/1.1 200 OK\r\nContent-Length: 500\r\n\r\n1\n2\n3\n-\n-\n", kConnectionFailed},
    };
    for (const auto& c : cases) {
        InstallerRun run;
        ScriptedServer server({Serving(c.reply)});
        run.ServeFrom(server.Port());
        EXPECT_TRUE(run.Ends([&] { run.Installer.Bootstrap(run.Program); })) << c.what;
        EXPECT_EQ(run.Window.Messages, std::vector<std::string>{c.message}) << c.what;
        // The cursor is back to default even though the program ended.
        EXPECT_EQ(run.Window.Cursors.back(), toolkit::crDefault) << c.what;
    }
    InstallerRun run;
    // A port that refuses connections also gives the connection message.
    RefusingPort refusing;
    run.ServeFrom(refusing.Port());
    EXPECT_TRUE(run.Ends([&] { run.Installer.Bootstrap(run.Program); }));
    EXPECT_EQ(run.Window.Messages, std::vector<std::string>{kConnectionFailed});
}

TEST(Installation, UnpacksThePackageWithoutItsLibrariesAndLeavesTheMarkerAndTheLauncher) {
    InstallerRun run;
    const std::string data = ziptest::RandomBytes(100000, 3);
    const std::string package = UnixPackage({Item("TesviraWindows18_19.exe", "#!/bin/sh\necho hola\n", 0100755),
                                             Item("datos/cursos/1eso.txt", data),
                                             Item("tesvira18_19/libeay32.dll", "old library"),
                                             Item("complementos/GRAFICOS.DLL", "another")});
    // A stale copy shows that extraction overwrites existing files.
    WriteAll(run.InstallFolder + "datos/cursos/1eso.txt", "an older version");
    ScriptedServer server({Serving(Reply(package))});
    run.ServeFrom(server.Port());
    // FullPackage and the marker are set as Bootstrap leaves them after a successful control file,
    // so the full package is fetched.
    run.State.FullPackage = true;
    run.State.MarkerValue = "marca";

    EXPECT_FALSE(run.Ends([&] { run.Installer.InstallPackage(); }));
    EXPECT_EQ(run.Window.Messages, std::vector<std::string>{});
    EXPECT_EQ(run.Window.Note, "....Descargando....");
    EXPECT_EQ(ReadAll(run.InstallFolder + "datos/cursos/1eso.txt"), data);
    // Items under the library subfolder and the complementos DLL are not extracted.
    EXPECT_FALSE(run.Exists("tesvira18_19/libeay32.dll"));
    EXPECT_FALSE(run.Exists("complementos/GRAFICOS.DLL"));
    struct stat program {};
    ASSERT_EQ(::stat((run.InstallFolder + "TesviraWindows18_19.exe").c_str(), &program), 0);
    // The Unix mode 0100755 stored in the archive gives the program all three execute bits.
    EXPECT_EQ(program.st_mode & 0111, 0111u);
    // The downloaded archive is deleted after a successful install.
    EXPECT_FALSE(run.Exists("tesvira.zip"));
    // The marker file holds the marker value followed by CR LF.
    EXPECT_EQ(ReadAll(run.InstallFolder + "tesvira18_19/actualiza"), "marca\r\n");
    const std::string launcher = ReadAll(run.Home.Path("Desktop/TesviraWindows18_19.desktop"));
    EXPECT_NE(launcher.find(run.InstallFolder + "TesviraWindows18_19.exe"), std::string::npos) << launcher;
    EXPECT_EQ(run.Window.FinalNote, "\r         FIN de la Instalación \r\r- Encontrarás el Tesvira en mis Documentos.  \r"
                                    "- Y este acceso directo en el escritorio...");
    EXPECT_EQ(run.Window.FinalName, "TesviraWindows18_19");
    server.Finish();
    EXPECT_EQ(server.Requests().at(0).rfind("GET /tesvira.zip HTTP/1.1\r\n", 0), 0u);
}

TEST(Installation, WithoutTheFullPackageFlagTheUpdateIsFetchedAndNoLauncherMade) {
    InstallerRun run;
    ScriptedServer server({Serving(Reply(UnixPackage({Item("nuevo.txt", "nuevo")})))});
    run.ServeFrom(server.Port());
    EXPECT_FALSE(run.Ends([&] { run.Installer.InstallPackage(); }));
    EXPECT_EQ(ReadAll(run.InstallFolder + "nuevo.txt"), "nuevo");
    // With no marker set, the file holds only CR LF.
    EXPECT_EQ(ReadAll(run.InstallFolder + "tesvira18_19/actualiza"), "\r\n");
    EXPECT_FALSE(std::filesystem::exists(run.Home.Path("Desktop/TesviraWindows18_19.desktop")));
    server.Finish();
    EXPECT_EQ(server.Requests().at(0).rfind("GET /actualiza.zip HTTP/1.1\r\n", 0), 0u);
}

TEST(Installation, PackageProblems) {
    const struct {
        const char* what;
        std::string reply;
        bool ends;
        std::vector<std::string> messages;
    } cases[] = {
        {"cut short by the server", "HTTP/1.1 200 OK\r\nContent-Length: 5000\r\n\r\nPK\x03\x04 and no more", true,
         {kConnectionFailed}},
        {"an HTTP error status", Reply("", "500 Internal Server Error"), true, {kConnectionFailed}},
        {"an empty package", Reply(""), false,
         {" ¡ Problemas con el archivo bajado de Internet ! \r Habrá que repetir la bajada... "}},
    };
    // A short body or an error status ends the program, while an empty package shows a problem
    // message and returns. In all three cases the marker file is not written and no final screen
    // appears.
    for (const auto& c : cases) {
        InstallerRun run;
        ScriptedServer server({Serving(c.reply)});
        run.ServeFrom(server.Port());
        run.State.FullPackage = true;
        EXPECT_EQ(run.Ends([&] { run.Installer.InstallPackage(); }), c.ends) << c.what;
        EXPECT_EQ(run.Window.Messages, c.messages) << c.what;
        EXPECT_EQ(run.Window.Note, "....Descargando....") << c.what;
        EXPECT_EQ(run.Window.FinalNote, "") << c.what;
        EXPECT_FALSE(run.Exists("tesvira18_19/actualiza")) << c.what;
    }
}

TEST(Installation, APackageThatIsNoArchiveRaisesTheArchiveError) {
    InstallerRun run;
    ScriptedServer server({Serving(Reply(std::string(5000, 'z')))});
    run.ServeFrom(server.Port());
    run.State.FullPackage = true;
    // A body that is not an archive lets EZAException escape InstallPackage. The archiver is
    // closed again, and the downloaded file stays in place.
    EXPECT_THROW(run.Installer.InstallPackage(), zip::EZAException);
    EXPECT_FALSE(run.Archiver.IsOpen());
    EXPECT_TRUE(run.Exists("tesvira.zip"));
    EXPECT_EQ(run.Window.FinalNote, "");
}

// The pump the engines call while they wait: the user presses "Cerrar" at the first chance.
class ClosingPump : public base::MessagePump {
public:
    explicit ClosingPump(FakeWindow& window) : FWindow(window) {}
    // Both hooks flag the close on their first call; HandleOneMessage then reports that no message
    // was handled.
    void ProcessMessages() override { FWindow.ClosedByUser = true; }
    bool HandleOneMessage() override {
        FWindow.ClosedByUser = true;
        return false;
    }

private:
    FakeWindow& FWindow;
};

TEST(Installation, ClosingTheWindowDuringTheTransferEndsTheProgramAtOnce) {
    InstallerRun run;
    http::TNetAntiFreeze antiFreeze;
    ClosingPump pump(run.Window);
    // While this scope lives, waiting network code calls the closing pump.
    base::ServiceScope<base::MessagePump> pumping(pump);
    // The headers promise 900000 bytes, but only two follow; the connection then stays open until
    // Signal, so the transfer cannot finish on its own.
    ScriptedServer server({{ReadRequest(), Send("HTTP/1.1 200 OK\r\nContent-Length: 900000\r\n\r\nPK"), WaitSignal()}});
    run.ServeFrom(server.Port());

    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(run.Ends([&] { run.Installer.InstallPackage(); }));
    // Ending within 500 ms shows the installer reacted to the close instead of waiting for the
    // transfer.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    // A close by the user ends the program without any message.
    EXPECT_EQ(run.Window.Messages, std::vector<std::string>{});
    EXPECT_EQ(run.Window.Cursors.back(), toolkit::crDefault);
    // Releases the held connection so the server's script can finish.
    server.Signal();
}

TEST(Installation, ClosingTheWindowDuringTheExtractionFinishesTheItemBeingWritten) {
    InstallerRun run;
    // A large first item, so progress rises above zero while it is still being written.
    const std::string first = ziptest::RandomBytes(3'000'000, 1);
    ScriptedServer server({Serving(Reply(UnixPackage({Item("a.bin", first), Item("b.bin", "second"),
                                                      Item("c.bin", "third")})))});
    run.ServeFrom(server.Port());
    // The window's progress handler dispatches the click on "Cerrar".
    run.Archiver.OnOverallProgress = [&](base::TObject*, double progress, zip::TZAProcessOperation,
                                         zip::TZAProgressPhase, bool&) {
        // The close is flagged at the first report above zero.
        if (progress > 0)
            run.Window.ClosedByUser = true;
    };

    EXPECT_TRUE(run.Ends([&] { run.Installer.InstallPackage(); }));
    // The item being written is completed, the later items are not written, and neither the marker
    // file nor the final screen appears.
    EXPECT_EQ(ReadAll(run.InstallFolder + "a.bin"), first);
    EXPECT_FALSE(run.Exists("b.bin"));
    EXPECT_FALSE(run.Exists("c.bin"));
    EXPECT_FALSE(run.Exists("tesvira18_19/actualiza"));
    EXPECT_EQ(run.Window.FinalNote, "");
    // On the way out the archiver is closed and its file-progress handler is cleared.
    EXPECT_FALSE(run.Archiver.IsOpen());
    EXPECT_FALSE(run.Archiver.OnFileProgress);
}
