// The command-line tool's output is read by scripts: its format must stay as it is.
#include "tests/zip/ArchiveFixture.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

using namespace ziptest;

namespace {

// ExitStatus is -1 when the process did not exit normally. Out and Err hold the whole text of each
// stream.
struct ToolRun {
    int ExitStatus;
    std::string Out;
    std::string Err;
};

// prelude: shell commands run before the tool, such as limits.
ToolRun RunTool(const TempDir& dir, const std::string& arguments, const std::string& prelude = {}) {
    // Both streams go to files in dir, overwritten on each run. exec makes the tool's own status
    // the status of the shell.
    const std::filesystem::path out = dir / "stdout", err = dir / "stderr";
    // The arguments sit inside a double-quoted bash -c string, so single-quoted words such as
    // '*.dll' reach the tool unexpanded.
    const std::string command = "bash -c \"" + prelude + "exec " + std::string(TARVELLO_ZIP_TOOL) + " " + arguments +
                                " >" + out.string() + " 2>" + err.string() + "\"";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(out), ReadFile(err)};
}

TEST(Tool, ListPrintsNameSizeCrcAndOffsetPerItem) {
    TempDir dir;
    const std::vector<TestEntry> entries = {
        {.Name = "b\x82"
                 "b\x82/",
         .ExternalAttributes = 0x10},
        {.Name = "b\x82"
                 "b\x82/abc.txt",
         .Data = "abc",
         .Deflate = true},
    };
    const std::string stub(100, 'S');
    WriteFile(dir / "p.zip", BuildZip(entries, {.Prefix = stub}));
    const ToolRun run = RunTool(dir, "list " + (dir / "p.zip").string());
    EXPECT_EQ(run.ExitStatus, 0);
    // Offsets count from the file start, so the first entry is at 100. The second follows its
    // 30-byte fixed local header and 5-byte name with no data: 100 + 30 + 5 = 135.
    const size_t second = stub.size() + 30 + entries[0].Name.size();
    // Each line is the name, the size, the CRC-32 as eight lowercase hex digits and the offset,
    // separated by tabs. The stored non-UTF-8 name bytes appear converted to UTF-8.
    EXPECT_EQ(run.Out, "b\xC3\xA9"
                       "b\xC3\xA9/\t0\t00000000\t100\n"
                       "b\xC3\xA9"
                       "b\xC3\xA9/abc.txt\t3\t352441c2\t" +
                           std::to_string(second) + "\n");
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

namespace {

TEST(Tool, ExtractReportsEachFailedItemAndGoesOn) {
    TempDir dir;
    WriteFile(dir / "p.zip", BuildZip({{.Name = "keep/a.txt", .Data = "a"},
                                       {.Name = "skip.dll", .Data = "dll"},
                                       {.Name = "bad.txt", .Data = "bad", .Crc = 9},
                                       {.Name = "s.txt", .Data = "secret", .Password = "pw"}}));
    const std::string out = (dir / "out").string();
    const std::string extract = "extract " + (dir / "p.zip").string() + " " + out + " --exclude '*.dll'";
    const ToolRun failing = RunTool(dir, extract);
    EXPECT_EQ(failing.ExitStatus, 1);
    EXPECT_EQ(failing.Err,
              "bad.txt: Invalid size or check sum of file or unsupported compression format - Native error: "
              "00008\ns.txt: wrong or missing password, skipped\n");
    EXPECT_EQ(ReadFile(dir / "out" / "keep" / "a.txt"), "a");
    EXPECT_FALSE(std::filesystem::exists(dir / "out" / "skip.dll"));
    EXPECT_FALSE(std::filesystem::exists(dir / "out" / "bad.txt"));

    // Same output folder again. With bad.txt excluded and the password given, nothing fails, so
    // the status is 0.
    const ToolRun withPassword = RunTool(dir, extract + " --exclude bad.txt --password pw");
    EXPECT_EQ(withPassword.ExitStatus, 0) << withPassword.Err;
    EXPECT_EQ(ReadFile(dir / "out" / "s.txt"), "secret");
}

TEST(Tool, TestChecksEveryItemWithoutWriting) {
    TempDir dir;
    WriteFile(dir / "good.zip",
              BuildZip({{.Name = "a.txt", .Data = std::string(900, 'a'), .Deflate = true}}));
    WriteFile(dir / "bad.zip",
              BuildZip({{.Name = "a.txt", .Data = "a", .Crc = 1}, {.Name = "b.txt", .Data = "b"}}));
    EXPECT_EQ(RunTool(dir, "test " + (dir / "good.zip").string()).ExitStatus, 0);
    // Only a.txt, whose stored CRC is wrong, is reported; b.txt checks out. An unknown command
    // gives status 2, kept apart from the status 1 of failed items.
    const ToolRun bad = RunTool(dir, "test " + (dir / "bad.zip").string());
    EXPECT_EQ(bad.ExitStatus, 1);
    EXPECT_EQ(
        bad.Err,
        "a.txt: Invalid size or check sum of file or unsupported compression format - Native error: 00008\n");
    EXPECT_EQ(RunTool(dir, "frobnicate").ExitStatus, 2);
}

} // namespace

namespace {

TEST(Tool, NamesAreEscapedSoThatTheyCannotForgeLinesOrDriveTheTerminal) {
    TempDir dir;
    const std::string hostile = "a\x1B[2J\nfake\t0\t00000000\t0\rb\\c\xC2\x9B.txt";
    WriteFile(dir / "p.zip", BuildZip({{.Name = hostile, .Data = "x", .Flags = 0x800, .Crc = 7}}));
    const std::string shown = "a\\x1B[2J\\x0Afake\\x090\\x0900000000\\x090\\x0Db\\\\c\\u009B.txt";
    const ToolRun list = RunTool(dir, "list " + (dir / "p.zip").string());
    // Size 1, the stored CRC 7 padded to eight digits, and offset 0.
    EXPECT_EQ(list.Out, shown + "\t1\t00000007\t0\n");
    const ToolRun test = RunTool(dir, "test " + (dir / "p.zip").string());
    // Failed items are named with "/" separators.
    EXPECT_EQ(test.Err, "a\\x1B[2J\\x0Afake\\x090\\x0900000000\\x090\\x0Db/c\\u009B.txt"
                        ": Invalid size or check sum of file or unsupported compression format - Native error: "
                            "00008\n");
}

// The installer must never take a run that filled the disk for a success.
TEST(Tool, FullDiskFailsTheRunWithTheWriteError) {
    TempDir dir;
    WriteFile(dir / "p.zip", BuildZip({{.Name = "first.txt", .Data = "first"},
                                       {.Name = "big.bin", .Data = RandomBytes(300000, 5), .Deflate = true},
                                       {.Name = "later.txt", .Data = "later"}}));
    // A file-size limit of 64 KiB; the signal it raises is ignored, so the write fails with EFBIG.
    const ToolRun run = RunTool(dir, "extract " + (dir / "p.zip").string() + " " + (dir / "out").string());
    // An unlimited run first shows that the archive itself extracts, so the later failure comes
    // from the limit alone.
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    const ToolRun limited = RunTool(dir, "extract " + (dir / "p.zip").string() + " " + (dir / "limited").string(),
                                    "ulimit -f 64; trap '' XFSZ; ");
    EXPECT_EQ(limited.ExitStatus, 1);
    EXPECT_EQ(limited.Err, "Write to stream error \"big.bin\": File too large - Native error: 00046\n");
    EXPECT_EQ(ReadFile(dir / "limited" / "first.txt"), "first");
    // Unlike a bad CRC, a write error stops the run, so later.txt is never extracted.
    EXPECT_FALSE(std::filesystem::exists(dir / "limited" / "later.txt"));
    std::vector<std::string> left;
    // Only first.txt may remain, which means no partial big.bin is left behind.
    for (const auto& entry : std::filesystem::directory_iterator(dir / "limited"))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"first.txt"});
}

} // namespace
