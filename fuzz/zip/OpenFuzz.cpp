// Opens any bytes as an archive and decodes every item found: the engine must raise its own error
// or succeed, never crash, hang or touch memory outside what it loaded.
#include "base/FileStream.h"
#include "zip/ZAException.h"
#include "zip/ZipArchiver.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

const std::string& ArchivePath() {
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("zip-fuzz-" + std::to_string(::getpid()) + ".zip"))
            .string();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (FILE* file = std::fopen(ArchivePath().c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    zip::TZipArchiver archiver;
    archiver.SetDriveTable(platform::DriveTable({{"/", "ext4", "/dev/fixed0"}}, "/nonexistent-sysfs"));
    archiver.SetFileName(base::Utf8ToWide(ArchivePath()));
    archiver.OnProcessFileFailure = [](base::TObject*, const base::WideString&, zip::TZAProcessOperation, int,
                                       int, const base::WideString&,
                                       zip::TZAAction& action) { action = zip::TZAAction::fxaIgnore; };
    try {
        archiver.Open(base::fmOpenRead | base::fmShareDenyNone);
        archiver.TestMatching(u"*.*");
    } catch (const zip::EZAException&) {
        // The engine's own error is an accepted outcome for damaged input.
    }
    return 0;
}
