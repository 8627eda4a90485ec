#pragma once
// Opening test archives written to a temporary folder.
#include "base/FileStream.h"
#include "tests/zip/writer/ZipWriter.h"
#include "zip/ZADirManager.h"
#include "zip/ZipArchiver.h"

#include <memory>

namespace ziptest {

constexpr uint16_t kReadMode = base::fmOpenRead | base::fmShareDenyNone;

// A machine whose one drive is a fixed disk, whatever this machine's drives are.
inline platform::DriveTable FixedDiskMachine() {
    return platform::DriveTable({{"/", "ext4", "/dev/fixed0"}}, "/nonexistent-sysfs");
}

// An archiver named as the installer names it, over a file written from bytes.
inline std::unique_ptr<zip::TZipArchiver> MakeArchiver(const std::filesystem::path& path) {
    auto archiver = std::make_unique<zip::TZipArchiver>();
    archiver->SetName("Archiver");
    archiver->SetDriveTable(FixedDiskMachine());
    archiver->SetFileName(base::Utf8ToWide(path.string()));
    return archiver;
}

inline std::unique_ptr<zip::TZipArchiver> OpenBytes(const TempDir& dir, std::string_view bytes,
                                                    std::string_view fileName = "test.zip") {
    WriteFile(dir / fileName, bytes);
    auto archiver = MakeArchiver(dir / fileName);
    archiver->Open(kReadMode);
    return archiver;
}

inline std::vector<std::u16string> Names(zip::TZADirArray& directory) {
    std::vector<std::u16string> names;
    for (const zip::TDirItem& item : directory)
        names.push_back(item.Name);
    return names;
}

// Position of the first occurrence of a 4-byte signature in the bytes.
inline size_t FindRecord(const std::string& bytes, uint32_t signature) {
    return bytes.find(Le32(signature));
}

} // namespace ziptest
