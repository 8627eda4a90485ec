#pragma once
// The installer's questions to the operating system: drives, folders, files, the marker file and
// the desktop shortcut. Paths are UTF-8; results are kept as text or numbers, never reported.
#include "base/Text.h"

#include <cstdint>
#include <functional>
#include <string>

namespace app {

// Above this many bytes, the volume of the current folder counts as a hard disk.
constexpr int64_t kFixedDiskMinimumSize = 17'000'000'000;

// What the drive classification asks the system; tests describe any machine with it.
struct DriveQueries {
    std::function<unsigned(const std::string& drive)> DriveType;
    std::function<int64_t()> CurrentVolumeSize; // -1 when the size is unknown
};
DriveQueries SystemDriveQueries();

// "desconocido", "noexiste", "USB", "discoduro", "red", "cdrom", "discoram", or empty text.
base::AnsiString DriveClass(const std::string& drive, const DriveQueries& queries = SystemDriveQueries());

// The user's documents folder without a trailing "/", or empty text.
std::string DocumentsFolder();
// A special folder by number, without a trailing "/"; empty text when it cannot be had.
std::string SpecialFolderPath(int csidl, bool create);

// The low 32 bits of the size of the file or folder entry as a signed number; 0 when there is none.
int32_t FileSizeProbe(const std::string& path);

// Creates (or truncates) the file and writes text followed by CR LF; failures are silent.
void WriteOneLineFile(const std::string& path, const base::AnsiString& text);

// Places a launcher for target in folder under shortcutName; one that cannot be saved is not
// reported.
void CreateDesktopShortcut(const std::string& target, const std::string& arguments, const std::string& workingFolder,
                           const std::string& shortcutName, const std::string& folder);

} // namespace app
