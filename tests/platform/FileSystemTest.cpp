/*
 * Checks the platform layer's file helpers, attribute and DOS-date mapping, path splitting,
 * special-folder lookup through the XDG user-dirs file, and desktop-entry writing. Each test works
 * inside its own TempDir. HomeScope points HOME at a temporary folder and unsets XDG_CONFIG_HOME
 * for the special-folder test. On destruction it puts both variables back, so later tests see the
 * environment they started with.
 */
#include "platform/DesktopEntry.h"
#include "platform/FileSystem.h"
#include "platform/ShellFolders.h"

#include "tests/support/TempDir.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>

using namespace platform;

TEST(FileSystem, FoldersAndFiles) {
    TempDir dir;
    // CreateDir makes one level only, so "a/b" fails while "a" is missing. ForceDirectories
    // creates every missing parent and accepts a trailing slash.
    EXPECT_FALSE(CreateDir(dir.Path("a/b")));
    EXPECT_TRUE(ForceDirectories(dir.Path("a/b/c/")));
    EXPECT_TRUE(DirectoryExists(dir.Path("a/b/c")));
    // ForceDirectories still reports success when the whole path already exists.
    EXPECT_TRUE(ForceDirectories(dir.Path("a/b")));
    std::ofstream(dir.Path("a/f.txt")) << "12345";
    EXPECT_TRUE(FileExists(dir.Path("a/f.txt")));
    // FileExists is false for a folder. FileSize gives 0 for a folder and -1 for a missing path.
    EXPECT_FALSE(FileExists(dir.Path("a/b")));
    EXPECT_EQ(FileSize(dir.Path("a/f.txt")), 5);
    EXPECT_EQ(FileSize(dir.Path("a/b")), 0);
    EXPECT_EQ(FileSize(dir.Path("none")), -1);
    // A regular file in the middle of the path makes ForceDirectories fail instead of replacing
    // it.
    EXPECT_FALSE(ForceDirectories(dir.Path("a/f.txt/sub")));
    EXPECT_TRUE(RenameFile(dir.Path("a/f.txt"), dir.Path("a/g.txt")));
    EXPECT_TRUE(DeleteFile(dir.Path("a/g.txt")));
    // A second delete of the same name reports failure.
    EXPECT_FALSE(DeleteFile(dir.Path("a/g.txt")));
    EXPECT_TRUE(RemoveDir(dir.Path("a/b/c")));
}

TEST(FileSystem, AttributesMapReadOnlyAndFolders) {
    TempDir dir;
    const std::string file = dir.Path("f");
    std::ofstream(file) << "x";
    // A freshly written file reads as faArchive alone. Setting faReadOnly must clear every write
    // bit (0222) of the real mode, not only the reported attribute.
    EXPECT_EQ(FileGetAttr(file), int32_t(faArchive));
    EXPECT_TRUE(FileSetAttr(file, faReadOnly | faArchive));
    EXPECT_EQ(FileGetAttr(file), int32_t(faReadOnly | faArchive));
    struct stat st;
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0222, 0u);
    EXPECT_TRUE(FileSetAttr(file, faArchive));
    EXPECT_EQ(FileGetAttr(file), int32_t(faArchive));
    // A folder reports faDirectory alone, a name starting with a dot carries faHidden, and a
    // missing path gives -1.
    EXPECT_EQ(FileGetAttr(dir.Path()), int32_t(faDirectory));
    std::ofstream(dir.Path(".hidden")) << "x";
    EXPECT_EQ(FileGetAttr(dir.Path(".hidden")) & faHidden, int32_t(faHidden));
    EXPECT_EQ(FileGetAttr(dir.Path("none")), -1);
}

TEST(FileSystem, DosDateTimes) {
    std::tm local{};
    local.tm_year = 2018 - 1900;
    local.tm_mon = 8; // September
    local.tm_mday = 14;
    local.tm_hour = 13;
    local.tm_min = 45;
    local.tm_sec = 31; // DOS times keep even seconds
    local.tm_isdst = -1;
    const std::time_t time = std::mktime(&local);
    const uint32_t dos = DateTimeToFileDate(time);
    // Date word: (2018 - 1980) << 9 for the year, tm_mon 8 plus one gives month 9 << 5, and day
    // 14. Time word: 13 << 11, 45 << 5, and 31 / 2 = 15, which reads back as 30 seconds.
    EXPECT_EQ(dos >> 16, uint32_t((2018 - 1980) << 9 | 9 << 5 | 14));
    EXPECT_EQ(dos & 0xFFFF, uint32_t(13 << 11 | 45 << 5 | 15));
    // The halved seconds lose one second, so the round trip lands on time - 1.
    EXPECT_EQ(FileDateToDateTime(dos), time - 1);

    TempDir dir;
    const std::string file = dir.Path("dated");
    std::ofstream(file) << "x";
    ASSERT_TRUE(FileSetDate(file, dos));
    // FileGetDate returns the DOS value just stored, widened to int64_t, and -1 for a missing
    // file.
    EXPECT_EQ(FileGetDate(file), int64_t(dos));
    EXPECT_EQ(FileGetDate(dir.Path("none")), -1);
    EXPECT_TRUE(FlushFile(file));
}

TEST(FileSystem, PathParts) {
    EXPECT_EQ(ExtractFilePath("/home/u/tarvello"), "/home/u/");
    EXPECT_EQ(ExtractFileName("/home/u/tarvello"), "tarvello");
    EXPECT_EQ(ExtractFilePath("name"), "");
    EXPECT_EQ(IncludeTrailingPathDelimiter("/a"), "/a/");
    EXPECT_EQ(IncludeTrailingPathDelimiter("/a/"), "/a/");
    // ExecutablePath must resolve to the running test binary.
    EXPECT_EQ(ExtractFileName(ExecutablePath()), "platform_tests");
}

namespace {

// Points HOME and XDG_CONFIG_HOME at a test folder for the life of the object.
class HomeScope {
public:
    // The previous values are captured in the initializer list, before setenv and unsetenv change
    // them.
    explicit HomeScope(const std::string& home) : FHome(Get("HOME")), FConfig(Get("XDG_CONFIG_HOME")) {
        ::setenv("HOME", home.c_str(), 1);
        ::unsetenv("XDG_CONFIG_HOME");
    }
    ~HomeScope() {
        Restore("HOME", FHome);
        Restore("XDG_CONFIG_HOME", FConfig);
    }

private:
    // The bool records whether the variable existed, which an empty string alone could not tell
    // apart from a set-but-empty value.
    static std::pair<bool, std::string> Get(const char* name) {
        const char* value = std::getenv(name);
        return {value != nullptr, value ? value : ""};
    }
    // A variable that was absent is unset again rather than restored as an empty string.
    static void Restore(const char* name, const std::pair<bool, std::string>& value) {
        if (value.first)
            ::setenv(name, value.second.c_str(), 1);
        else
            ::unsetenv(name);
    }
    std::pair<bool, std::string> FHome, FConfig;
};

} // namespace

TEST(ShellFolders, UserDirsThenDefaultsThenCreation) {
    TempDir home;
    HomeScope scope(home.Path());
    std::string path;
    // With no user-dirs file, CSIDL_PERSONAL falls back to $HOME/Documents. Passing false leaves
    // the folder uncreated.
    ASSERT_TRUE(SHGetSpecialFolderPathA(path, CSIDL_PERSONAL, false));
    EXPECT_EQ(path, home.Path("Documents"));
    EXPECT_FALSE(DirectoryExists(path));

    // The scope unset XDG_CONFIG_HOME, so the lookup must find user-dirs.dirs under $HOME/.config.
    std::filesystem::create_directories(home.Path(".config"));
    std::ofstream(home.Path(".config/user-dirs.dirs")) << "# written by the desktop\n"
                                                          "XDG_DESKTOP_DIR=\"$HOME/Escritorio\"\n"
                                                          "XDG_DOCUMENTS_DIR=\"$HOME/Mis documentos/\"\n";
    ASSERT_TRUE(SHGetSpecialFolderPathA(path, CSIDL_DESKTOP, false));
    EXPECT_EQ(path, home.Path("Escritorio"));
    ASSERT_TRUE(SHGetSpecialFolderPathA(path, CSIDL_PERSONAL, true));
    // $HOME in the file is replaced and the trailing slash dropped. Passing true creates the
    // folder.
    EXPECT_EQ(path, home.Path("Mis documentos"));
    EXPECT_TRUE(DirectoryExists(path));
    // An unknown folder id fails and clears the output string.
    EXPECT_FALSE(SHGetSpecialFolderPathA(path, 0x1234, false));
    EXPECT_EQ(path, "");

    ::setenv("HOME", "", 1);
    EXPECT_FALSE(SHGetSpecialFolderPathA(path, CSIDL_PERSONAL, false));
    EXPECT_EQ(path, "");
}

TEST(DesktopEntry, WritesALaunchableEntry) {
    TempDir dir;
    const std::string target = dir.Path("Program \"Tesvira\"/run$.exe");
    // The ".lnk" name is written as a ".desktop" file beside it, and no ".lnk" file is created.
    ASSERT_TRUE(WriteDesktopEntry(dir.Path("Launch.lnk"), target, "", dir.Path("Program/")));
    EXPECT_FALSE(FileExists(dir.Path("Launch.lnk")));
    const std::string path = dir.Path("Launch.desktop");
    // The ".lnk" extension is matched regardless of letter case; other extensions are left as they
    // are.
    EXPECT_EQ(DesktopEntryPath(dir.Path("Launch.LNK")), path);
    EXPECT_EQ(DesktopEntryPath(dir.Path("Other.txt")), dir.Path("Other.txt"));
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    // Name comes from the file stem. In Exec, each quote and dollar in the target is written with
    // two backslashes before it, and the whole target is quoted. Path is written unquoted.
    EXPECT_EQ(text.str(), "[Desktop Entry]\nType=Application\nName=Launch\n"
                          "Exec=\"" + dir.Path("Program \\\\\"Tesvira\\\\\"/run\\\\$.exe") + "\"\n"
                          "Path=" + dir.Path("Program/") + "\nTerminal=false\n");
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The entry must be executable: mode 0755.
    EXPECT_EQ(st.st_mode & 0777, 0755u);
    // A missing parent folder makes the write fail.
    EXPECT_FALSE(WriteDesktopEntry(dir.Path("missing/Launch.lnk"), target, "", dir.Path()));
}
