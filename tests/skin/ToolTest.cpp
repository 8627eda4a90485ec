// The command-line tool's output is read by scripts: its format must stay as it is.
#include "tests/skin/SkinFixtures.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <fstream>
#include <iterator>

namespace skin {
namespace {

namespace fs = std::filesystem;

// Reads the whole file; a file that does not exist gives "".
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Creates the parent folders first. A backslash is an ordinary character in file names here, so
// "..\\evil.bmp" is one file inside "in".
void Write(const fs::path& path, const std::string& data) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << data;
}

struct ToolRun {
    int ExitStatus;
    std::string Out;
    std::string Err;
};

// Standard output and standard error are redirected into files in the test folder and read back. A
// run that does not end with an exit, such as one killed by a signal, reports -1. Arguments are
// joined unquoted, so paths must not contain spaces.
ToolRun RunTool(const TempDir& dir, const std::string& arguments) {
    const std::string out = dir.Path("stdout"), err = dir.Path("stderr");
    const std::string command = std::string(TARVELLO_SKIN_TOOL) + " " + arguments + " >" + out + " 2>" + err;
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Read(out), Read(err)};
}

// With no list file, entries are packed lower-cased and in name order, so "A.bmp" comes first.
// Each line of list output is the name, a tab and the size, and an empty file is kept with size 0.
TEST(SkinToolTest, PackListsAndUnpacksInNameOrder) {
    TempDir dir;
    Write(dir.Path("in/b.ini"), "[x]\r\n");
    Write(dir.Path("in/A.bmp"), "AAAA");
    Write(dir.Path("in/c.bmp"), "");
    ASSERT_EQ(RunTool(dir, "pack " + dir.Path("in") + " " + dir.Path("s.img")).ExitStatus, 0);
    const ToolRun list = RunTool(dir, "list " + dir.Path("s.img"));
    EXPECT_EQ(list.ExitStatus, 0);
    EXPECT_EQ(list.Out, "a.bmp\t4\nb.ini\t5\nc.bmp\t0\n");
    EXPECT_EQ(list.Err, "");

    ASSERT_EQ(RunTool(dir, "unpack " + dir.Path("s.img") + " " + dir.Path("out")).ExitStatus, 0);
    EXPECT_EQ(Read(dir.Path("out/a.bmp")), "AAAA");
    EXPECT_EQ(Read(dir.Path("out/b.ini")), "[x]\r\n");
    EXPECT_TRUE(fs::exists(dir.Path("out/c.bmp")));
}

// A list file orders the entries; names with folder parts unpack inside the folder, and the first
// of two entries with the same file name is the one written.
TEST(SkinToolTest, ListFileOrderAndUnpackingStaysInsideTheFolder) {
    // The list file's order is kept, and names keep their folder parts in the package. Unpacking
    // writes only the final name: "sub/x.bmp" becomes x.bmp, and the later x.bmp does not
    // overwrite it.
    TempDir dir;
    Write(dir.Path("in/sub/x.bmp"), "first");
    Write(dir.Path("in/x.bmp"), "second");
    Write(dir.Path("in/..\\evil.bmp"), "evil");
    Write(dir.Path("in/skin.lst"), "sub/x.bmp\r\nx.bmp\r\n..\\evil.bmp\r\n");
    ASSERT_EQ(RunTool(dir, "pack " + dir.Path("in") + " " + dir.Path("s.img")).ExitStatus, 0);
    EXPECT_EQ(RunTool(dir, "list " + dir.Path("s.img")).Out, "sub/x.bmp\t5\nx.bmp\t6\n..\\evil.bmp\t4\n");

    ASSERT_EQ(RunTool(dir, "unpack " + dir.Path("s.img") + " " + dir.Path("out/deep")).ExitStatus, 0);
    EXPECT_EQ(Read(dir.Path("out/deep/x.bmp")), "first");
    EXPECT_EQ(Read(dir.Path("out/deep/evil.bmp")), "evil");
    // The "..\\" prefix does not lead outside the target folder.
    EXPECT_FALSE(fs::exists(dir.Path("out/evil.bmp")));
    EXPECT_FALSE(fs::exists(dir.Path("out/deep/sub")));
}

TEST(SkinToolTest, ErrorsGoToStandardErrorWithStatusOne) {
    TempDir dir;
    // An image whose package has magic 1, which the reader refuses.
    Write(dir.Path("old.img"), std::string(reinterpret_cast<const char*>(PackSkinImage(test::RawPackage("", {}, "", 1)).data()),
                                           PackSkinImage(test::RawPackage("", {}, "", 1)).size()));
    struct Case {
        std::string arguments;
        std::string err;
    };
    // Each error case exits with status 1 and writes nothing to standard output. The refused image
    // prints the reader's message on one line, followed by the tool's own line. A missing argument
    // prints the usage text.
    const Case cases[] = {
        {test::Join("list ", dir.Path("none.img")), test::Join("Cannot read \"", dir.Path("none.img"), "\"\n")},
        {test::Join("list ", dir.Path("old.img")),
         test::Join("This is Older Skin File Please update to new version !\n\"", dir.Path("old.img"),
                    "\" holds no skin package\n")},
        {test::Join("pack ", dir.Path("nofolder"), " ", dir.Path("x.img")),
         test::Join("\"", dir.Path("nofolder"), "\" is not a folder\n")},
        {"unpack", "usage: tarvello-skin pack DIR IMAGE\n"
                   "       tarvello-skin list IMAGE\n"
                   "       tarvello-skin unpack IMAGE DIR\n"
                   "       tarvello-skin render IMAGE PNG\n"
                   "       tarvello-skin stream IMAGE VALUE\n"},
    };
    for (const Case& c : cases) {
        const ToolRun run = RunTool(dir, c.arguments);
        EXPECT_EQ(run.ExitStatus, 1) << c.arguments;
        EXPECT_EQ(run.Out, "") << c.arguments;
        EXPECT_EQ(run.Err, c.err) << c.arguments;
    }
}

// Leaves the sheet of the program's skin in the build folder for a person to look at.
TEST(SkinToolTest, RendersTheProgramsSkinAsASheet) {
    TempDir dir;
    // The sheet goes to the picture folder rather than the temporary one, so it remains after the
    // test. More than 10000 bytes is taken as a sign that a real picture was drawn.
    const std::string png = std::string(TARVELLO_SKIN_PICTURE_DIR) + "/skin-sheet.png";
    const ToolRun run = RunTool(dir, std::string("render ") + TARVELLO_SKIN_IMAGE + " " + png);
    EXPECT_EQ(run.ExitStatus, 0) << run.Err;
    EXPECT_GT(fs::file_size(png), 10000u);
}

} // namespace
} // namespace skin
