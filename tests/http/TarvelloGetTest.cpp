// tarvello-get as a user runs it: a failed download never destroys the file that was there.
#include "HTTPTestSupport.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace http_test;

namespace {

// Reads the whole file as bytes; a file that cannot be opened yields an empty string.
std::string FileText(const std::string& fileName) {
    std::ifstream file(fileName, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

struct TRun {
    int ExitCode;
    std::string Errors;
};

// Runs the tarvello-get binary through the shell with the arguments pasted in unchanged, and sends
// standard error to a file named errors inside dir. Returns the exit code, or -1 when the process
// did not exit normally, together with that file's text.
TRun RunGet(const TempDir& dir, const std::string& arguments) {
    const std::string errors = dir.Path("errors");
    // Only the binary path is quoted here, so callers single-quote URLs and paths themselves; "2>"
    // overwrites the errors file on every run.
    const int status = std::system((std::string("'" TARVELLO_GET_PATH "' ") + arguments + " 2>'" + errors + "'").c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, FileText(errors)};
}

// Lists the bare names in a folder, sorted so that comparisons do not depend on directory order.
// The tests use it to show that nothing was left beside the target.
std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The 404 and the body cut short (500000000 bytes announced, 3 sent) must each exit with 1, name
// the cause on standard error, keep "previous" in the target and leave no other entry in out.
TEST(TarvelloGet, FailedDownloadLeavesTheFileThatWasThere) {
    struct TCase {
        const char* Label;
        Script Serve;
        std::string Error;
    };
    const TCase cases[] = {
        {"not found", {ReadRequest(), Send(Reply("HTTP/1.1 404 Not Found", {"Content-Length: 4"}, "gone")), Close()},
         "HTTP/1.1 404 Not Found"},
        {"cut", {ReadRequest(), Send(Reply("HTTP/1.1 200 OK", {"Content-Length: 500000000"}, "abc")), Close()},
         "Connection closed before the whole body arrived."},
    };
    for (const TCase& c : cases) {
        TempDir dir;
        // The target sits in its own folder, out, so the errors file that RunGet writes into dir
        // does not appear among the entries checked.
        const std::string target = dir.Path("out") + "/file.bin";
        std::filesystem::create_directories(dir.Path("out"));
        std::ofstream(target) << "previous";
        ScriptedServer server({c.Serve});
        const TRun run = RunGet(dir, "'" + Url(server, "/f") + "' -o '" + target + "'");
        EXPECT_EQ(run.ExitCode, 1) << c.Label;
        EXPECT_NE(run.Errors.find(c.Error), std::string::npos) << c.Label << ": " << run.Errors;
        EXPECT_EQ(FileText(target), "previous") << c.Label;
        EXPECT_EQ(FolderEntries(dir.Path("out")), std::vector<std::string>{"file.bin"}) << c.Label;
    }
}

TEST(TarvelloGet, RefusedConnectionLeavesTheFileThatWasThere) {
    TempDir dir;
    const std::string target = dir.Path("file.bin");
    std::ofstream(target) << "previous";
    RefusingPort port;
    const TRun run = RunGet(dir, "http://127.0.0.1:" + std::to_string(port.Port()) + "/f -o '" + target + "'");
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_NE(run.Errors.find("Connection refused."), std::string::npos) << run.Errors;
    EXPECT_EQ(FileText(target), "previous");
    // Here the target shares dir with the errors file, so exactly those two names are expected.
    EXPECT_EQ(FolderEntries(dir.Path()), (std::vector<std::string>{"errors", "file.bin"}));
}

// A whole body overwrites the file fully: the old, longer content leaves no tail behind the three
// new bytes.
TEST(TarvelloGet, WholeBodyReplacesTheFile) {
    TempDir dir;
    const std::string target = dir.Path("file.txt");
    std::ofstream(target) << "previous, and longer";
    ScriptedServer server({{ReadRequest(), Send(Reply("HTTP/1.1 200 OK", {"Content-Length: 3"}, "new")), Close()}});
    const TRun run = RunGet(dir, "'" + Url(server, "/f") + "' -o '" + target + "'");
    EXPECT_EQ(run.ExitCode, 0) << run.Errors;
    EXPECT_EQ(FileText(target), "new");
}

TEST(TarvelloGet, ReadTimeOutEndsASilentTransfer) {
    TempDir dir;
    // The server sends 2 of 10 announced bytes and then stays silent for 3000 ms, far past the 0.3
    // s timeout, so the read must time out first.
    ScriptedServer server({{ReadRequest(), Send("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nab"), Pause(3000), Close()}});
    const TRun run = RunGet(dir, "'" + Url(server, "/f") + "' -o '" + dir.Path("f") + "' --timeout 0.3");
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_NE(run.Errors.find("Read timed out."), std::string::npos) << run.Errors;
    // With no earlier file, a failed download leaves nothing at the target path.
    EXPECT_FALSE(std::filesystem::exists(dir.Path("f")));
}

// Each line lacks a URL or an option value, gives a timeout of 0 or a non-number, uses an unknown
// option, or names two URLs. Every one must print the same usage line and exit with 2.
TEST(TarvelloGet, WrongCommandLinesExitWithTwo) {
    TempDir dir;
    for (const char* arguments : {"", "http://h/ -o", "http://h/ --timeout", "http://h/ --timeout 0", "http://h/ --timeout x",
                                  "http://h/ --frobnicate", "http://h/ http://g/"}) {
        const TRun run = RunGet(dir, arguments);
        EXPECT_EQ(run.ExitCode, 2) << arguments;
        EXPECT_EQ(run.Errors, "usage: tarvello-get URL [-o FILE] [--timeout SECONDS]\n") << arguments;
    }
}

} // namespace
