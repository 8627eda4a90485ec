// The command-line tool's output is read by scripts: its format must stay as it is.
#include "tests/zip/ArchiveFixture.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

using namespace ziptest;

namespace {

struct ToolRun {
    int ExitStatus;
    std::string Out;
    std::string Err;
};

ToolRun RunTool(const TempDir& dir, const std::string& arguments) {
    const std::filesystem::path out = dir / "stdout", err = dir / "stderr";
    const std::string command =
        std::string(TARVELLO_ZIP_TOOL) + " " + arguments + " >" + out.string() + " 2>" + err.string();
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(out), ReadFile(err)};
}

TEST(Tool, ListPrintsNameSizeCrcAndOffsetPerItem) {
    TempDir dir;
    const std::vector<TestEntry> entries = {
        {.Name = "b\x82" "b\x82/", .ExternalAttributes = 0x10},
        {.Name = "b\x82" "b\x82/abc.txt", .Data = "abc", .Deflate = true},
    };
    const std::string stub(100, 'S');
    WriteFile(dir / "p.zip", BuildZip(entries, {.Prefix = stub}));
    const ToolRun run = RunTool(dir, "list " + (dir / "p.zip").string());
    EXPECT_EQ(run.ExitStatus, 0);
    const size_t second = stub.size() + 30 + entries[0].Name.size();
    EXPECT_EQ(run.Out, "b\xC3\xA9" "b\xC3\xA9/\t0\t00000000\t100\n"
                       "b\xC3\xA9" "b\xC3\xA9/abc.txt\t3\t352441c2\t" + std::to_string(second) + "\n");
    EXPECT_EQ(run.Err, "");
}

TEST(Tool, ErrorsGoToStandardErrorWithStatusOne) {
    TempDir dir;
    const ToolRun run = RunTool(dir, "list " + (dir / "none.zip").string());
    EXPECT_EQ(run.ExitStatus, 1);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, "File \"" + (dir / "none.zip").string() + "\" not found - Native error: 00012\n");
}

} // namespace
