/*
 * Checks the app's system queries: how a drive is classed from its type and volume size, how a
 * file's size is probed, how one-line files are written, and how a desktop shortcut is made. The
 * drive queries are passed in as a DriveQueries pair of callables, so each test picks the drive
 * type and volume size without real hardware. File tests run in a TempDir and read results back
 * byte for byte.
 */
#include "app/SystemQueries.h"

#include "platform/Drives.h"
#include "platform/FileSystem.h"
#include "tests/support/TempDir.h"

#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace app;

namespace {

// Reads in binary mode so the bytes, CR LF pairs included, come back exactly as written.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Builds the two queries from fixed answers. The lambdas capture by value, so the asked pointer is
// copied in, and the type query stores the drive text it receives through that pointer when one is
// given.
DriveQueries Machine(unsigned driveType, int64_t volumeSize, std::string* asked = nullptr) {
    return {[=](const std::string& drive) {
                if (asked)
                    *asked = drive;
                return driveType;
            },
            [=] { return volumeSize; }};
}

} // namespace

// Only type 3 depends on size. At 17,000,000,000 bytes or more it is "discoduro", and one byte
// less is "USB". A failed query (-1) also falls below the limit. Every other type ignores the
// size; for example, type 5 is "cdrom" at both sizes and type 7 yields empty text.
TEST(DriveClass, WordsAndTheSizeRule) {
    const struct {
        unsigned type;
        int64_t volumeSize;
        const char* word;
    } cases[] = {
        {0, 0, "desconocido"},
        {1, 0, "noexiste"},
        {2, 900'000'000'000, "USB"},
        {3, 17'000'000'000, "discoduro"},
        {3, 16'999'999'999, "USB"},
        {3, 500'000'000'000, "discoduro"},
        {3, -1, "USB"}, // the size query failed
        {4, 1, "red"},
        {5, 900'000'000'000, "cdrom"},
        {5, 1, "cdrom"},
        {6, 1, "discoram"},
        {7, 1, ""},
        {0x10003, 500'000'000'000, "discoduro"}, // read as an unsigned 16-bit value
    };
    // The streamed type and size name the failing row.
    for (const auto& c : cases)
        EXPECT_EQ(DriveClass("C:", Machine(c.type, c.volumeSize)), c.word) << c.type << " " << c.volumeSize;
}

// The drive text reaches the type query in lower case: "C:" arrives as "c:".
TEST(DriveClass, DriveTextIsLowerCasedFirst) {
    std::string asked;
    EXPECT_EQ(DriveClass("C:", Machine(3, 20'000'000'000, &asked)), "discoduro");
    EXPECT_EQ(asked, "c:");
}

// DriveTable takes mount entries (mount point, file system type, device) and a system folder. Here
// the iso9660 mount classes as "cdrom", the ext4 root with 17e9 bytes as "discoduro", and an
// unlisted mount point as "noexiste".
TEST(DriveClass, ThroughAnInjectedMountTable) {
    TempDir sys;
    const platform::DriveTable table({{"/", "ext4", "/dev/vda"}, {"/media/CDROM", "iso9660", "/dev/sr0"}}, sys.Path());
    const DriveQueries queries{[&](const std::string& drive) { return table.GetDriveType(drive); },
                               [] { return int64_t(17'000'000'000); }};
    EXPECT_EQ(DriveClass("/media/CDROM", queries), "cdrom");
    EXPECT_EQ(DriveClass("/", queries), "discoduro");
    EXPECT_EQ(DriveClass("/media/missing", queries), "noexiste");
}

TEST(FileSizeProbe, LowThirtyTwoBitsAsASignedNumber) {
    TempDir dir;
    // ftruncate sets the size without writing data, so gibibyte-sized files take little disk.
    auto sparse = [&](const char* name, off_t size) {
        const std::string path = dir.Path(name);
        const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY, 0644);
        EXPECT_EQ(::ftruncate(fd, size), 0);
        ::close(fd);
        return path;
    };
    EXPECT_EQ(FileSizeProbe(sparse("empty", 0)), 0);
    // A missing file gives 0, the same as an empty one.
    EXPECT_EQ(FileSizeProbe(dir.Path("missing")), 0);
    EXPECT_EQ(FileSizeProbe(sparse("small", 1234)), 1234);
    // 4 << 30 is 0x100000000, whose low 32 bits are all zero, so the probe reports 0.
    EXPECT_EQ(FileSizeProbe(sparse("four-gib", off_t(4) << 30)), 0);
    // 3 << 30 is 0xC0000000; read as a signed 32-bit number this is -1073741824, which is -(1 <<
    // 30).
    EXPECT_EQ(FileSizeProbe(sparse("three-gib", off_t(3) << 30)), -(int32_t(1) << 30));
}

// The text is written unchanged, with "\r\n" added after it. A second write replaces the file
// rather than appending. A missing parent folder gives no file and no error.
TEST(OneLineFile, TextThenCrLfAndSilentFailure) {
    TempDir dir;
    WriteOneLineFile(dir.Path("empty"), "");
    EXPECT_EQ(ReadAll(dir.Path("empty")), "\r\n");
    WriteOneLineFile(dir.Path("marker"), "clave 29\x80");
    EXPECT_EQ(ReadAll(dir.Path("marker")), "clave 29\x80\r\n");
    WriteOneLineFile(dir.Path("marker"), "x");
    EXPECT_EQ(ReadAll(dir.Path("marker")), "x\r\n");
    WriteOneLineFile(dir.Path("missing/marker"), "x");
    EXPECT_FALSE(platform::FileExists(dir.Path("missing/marker")));
}

// The ".lnk" name becomes a ".desktop" entry in the given folder. Its Exec holds the quoted
// target, and its Path holds the install folder.
TEST(DesktopShortcut, LaunchesTheProgramInTheInstallFolder) {
    TempDir dir;
    const std::string install = dir.Path("Documents/ProgramaTesvira18_19/");
    const std::string desktop = dir.Path("Desktop");
    platform::ForceDirectories(desktop);
    CreateDesktopShortcut(install + "TesviraWindows18_19.exe", "", install, "TesviraWindows18_19.lnk", desktop);
    const std::string entry = desktop + "/TesviraWindows18_19.desktop";
    EXPECT_EQ(ReadAll(entry), "[Desktop Entry]\nType=Application\nName=TesviraWindows18_19\n"
                              "Exec=\"" + install + "TesviraWindows18_19.exe\"\nPath=" + install + "\nTerminal=false\n");
    struct stat st;
    ASSERT_EQ(::stat(entry.c_str(), &st), 0);
    // Only the permission bits are compared. The entry must be executable for its owner and
    // readable by all.
    EXPECT_EQ(st.st_mode & 0777, 0755u);
    // A desktop folder that is missing is not reported.
    EXPECT_NO_THROW(CreateDesktopShortcut(install + "x.exe", "", install, "x.lnk", dir.Path("nowhere")));
}
