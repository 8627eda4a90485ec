/*
 * Answers the installer's questions to the system through platform helpers. DriveClass takes its
 * queries as a parameter, so the drive type and the volume size can come from whatever a caller
 * supplies.
 */
#include "app/SystemQueries.h"

#include "platform/DesktopEntry.h"
#include "platform/Drives.h"
#include "platform/FileSystem.h"
#include "platform/ShellFolders.h"

#include <array>
#include <fstream>

namespace app {

DriveQueries SystemDriveQueries() {
    return {[](const std::string& drive) { return platform::DriveTable::System().GetDriveType(drive); },
            platform::CurrentVolumeSize};
}

base::AnsiString DriveClass(const std::string& drive, const DriveQueries& queries) {
    static const std::array<const char*, 7> kWords = {"desconocido", "noexiste", "USB", "discoduro",
                                                      "red", "cdrom", "discoram"};
    // The drive name is lower-cased before the query, and the type is cut to 16 bits.
    const uint16_t type = uint16_t(queries.DriveType(base::LowerCase(drive)));
    // The platform's type number indexes the word table; 7 or above gives empty text.
    const base::AnsiString word = type < kWords.size() ? kWords[type] : "";
    // A hard disk whose current volume is under the limit is reported as USB; an unknown size (-1)
    // also counts as under it.
    if (word == "discoduro" && queries.CurrentVolumeSize() < kFixedDiskMinimumSize)
        return "USB";
    return word;
}

std::string DocumentsFolder() { return SpecialFolderPath(platform::CSIDL_PERSONAL, false); }

std::string SpecialFolderPath(int csidl, bool create) {
    std::string path;
    platform::SHGetSpecialFolderPathA(path, csidl, create);
    return path;
}

int32_t FileSizeProbe(const std::string& path) {
    const int64_t size = platform::FileSize(path);
    // A missing entry (negative size) gives 0; larger sizes keep their low 32 bits, so
    // 5,000,000,000 gives 705,032,704.
    return size < 0 ? 0 : int32_t(uint32_t(uint64_t(size)));
}

void WriteOneLineFile(const std::string& path, const base::AnsiString& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // Binary mode keeps the CR LF exactly as written on every platform.
    out << text << "\r\n";
}

void CreateDesktopShortcut(const std::string& target, const std::string& arguments, const std::string& workingFolder,
                           const std::string& shortcutName, const std::string& folder) {
    platform::WriteDesktopEntry(folder + "/" + shortcutName, target, arguments, workingFolder);
}

} // namespace app
