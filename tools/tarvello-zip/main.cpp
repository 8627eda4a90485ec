// tarvello-zip: the archive engine on the command line.
//   tarvello-zip list ARCHIVE
//     one line per directory item: name TAB size TAB crc-32 (8 hex digits) TAB local header offset
//   tarvello-zip extract ARCHIVE DIR [--exclude MASK]... [--password TEXT]
//     every item but the excluded ones under DIR, replacing existing files
//   tarvello-zip test ARCHIVE
//     decodes and checks every item, writing nothing
// Errors go to standard error, one line each (failed items: name, colon, message); the exit status is 1 when
// anything failed. Names and messages are printed with control characters and backslashes escaped
// ("\x1B", "\u009B", "\\"), so that no name can forge a line or send the terminal a command.
#include "base/FileStream.h"
#include "zip/ZADirManager.h"
#include "zip/ZipArchiver.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::string Escaped(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    char code[8];
    for (size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = uint8_t(utf8[i]);
        const auto next = i + 1 < utf8.size() ? uint8_t(utf8[i + 1]) : 0;
        if (byte < 0x20 || byte == 0x7F) {
            std::snprintf(code, sizeof code, "\\x%02X", byte);
            out += code;
        } else if (byte == 0xC2 && next >= 0x80 && next <= 0x9F) {
            std::snprintf(code, sizeof code, "\\u%04X", next);
            out += code;
            ++i;
        } else if (byte == '\\') {
            out += "\\\\";
        } else {
            out += char(byte);
        }
    }
    return out;
}

std::string Shown(const base::WideString& text) {
    return Escaped(base::WideToUtf8(text));
}

int Usage() {
    std::fputs("usage: tarvello-zip list ARCHIVE\n"
               "       tarvello-zip extract ARCHIVE DIR [--exclude MASK]... [--password TEXT]\n"
               "       tarvello-zip test ARCHIVE\n",
               stderr);
    return 2;
}

void Open(zip::TZipArchiver& archiver, const char* archivePath) {
    archiver.SetFileName(base::Utf8ToWide(archivePath));
    archiver.Open(base::fmOpenRead | base::fmShareDenyNone);
}

// Reports each failed item on standard error and goes on with the next one.
void ReportFailures(zip::TZipArchiver& archiver, bool& failed) {
    archiver.OnProcessFileFailure = [&failed](base::TObject*, const base::WideString& fileName,
                                              zip::TZAProcessOperation, int, int,
                                              const base::WideString& message, zip::TZAAction& action) {
        std::fprintf(stderr, "%s: %s\n", Shown(fileName).c_str(), Shown(message).c_str());
        failed = true;
        action = zip::TZAAction::fxaIgnore;
    };
    archiver.OnPassword = [&failed](base::TObject*, const base::WideString& fileName, base::AnsiString&,
                                    bool& skipFile) {
        std::fprintf(stderr, "%s: wrong or missing password, skipped\n", Shown(fileName).c_str());
        failed = true;
        skipFile = true;
    };
}

int List(const char* archivePath) {
    zip::TZipArchiver archiver;
    Open(archiver, archivePath);
    for (const zip::TDirItem& item : archiver.DirManager().Directory())
        std::printf("%s\t%" PRIu64 "\t%08" PRIx32 "\t%" PRIu64 "\n", Shown(item.Name).c_str(),
                    item.UncompressedSize(), item.Header.Crc32, item.LocalHeaderOffset());
    return 0;
}

int Extract(const char* archivePath, const char* folder, const std::vector<std::string>& options) {
    zip::TZipArchiver archiver;
    bool failed = false;
    ReportFailures(archiver, failed);
    archiver.FileMasks() = {u"*.*"};
    for (size_t i = 0; i < options.size(); i += 2) {
        if (i + 1 == options.size())
            return Usage();
        if (options[i] == "--exclude")
            archiver.ExclusionMasks().push_back(base::Utf8ToWide(options[i + 1]));
        else if (options[i] == "--password")
            archiver.SetPassword(base::Utf8ToAnsi(options[i + 1]));
        else
            return Usage();
    }
    archiver.Options().OverwriteMode = zip::TZAOverwriteMode::omAlways;
    archiver.SetBaseDir(base::Utf8ToWide(folder));
    Open(archiver, archivePath);
    archiver.ExtractUsingMasks();
    return failed ? 1 : 0;
}

int Test(const char* archivePath) {
    zip::TZipArchiver archiver;
    bool failed = false;
    ReportFailures(archiver, failed);
    Open(archiver, archivePath);
    archiver.TestMatching(u"*.*");
    return failed ? 1 : 0;
}

int Run(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "list" && argc == 3)
        return List(argv[2]);
    if (command == "extract" && argc >= 4)
        return Extract(argv[2], argv[3], std::vector<std::string>(argv + 4, argv + argc));
    if (command == "test" && argc == 3)
        return Test(argv[2]);
    return Usage();
}

} // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", Escaped(error.what()).c_str());
        return 1;
    }
}
