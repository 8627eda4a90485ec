#pragma once
// What the installer keeps while it runs: where it installs, what it was started from and with,
// the support libraries it loaded and whether the full package is wanted. Made empty at start,
// released at exit.
#include "base/Text.h"
#include "platform/Modules.h"

#include <string>

namespace app {

inline constexpr const char* kInstallFolderName = "ProgramaTesvira18_19";
inline constexpr const char* kLibraryFolderName = "tesvira18_19";

struct TInstallerState {
    std::string DocumentsFolder; // ends with "/"
    std::string InstallFolder;   // DocumentsFolder + kInstallFolderName + "/"
    base::AnsiString StartDriveClass;
    base::AnsiString ControlFileName = "inicio";
    base::AnsiString MarkerValue;
    bool CommandLineMode = false; // a non-empty first argument: libraries loaded, nothing fetched
    platform::TModule CryptoLibrary; // stands for "libeay32.dll"
    platform::TModule SslLibrary;    // stands for "ssleay32.dll"
    bool FullPackage = false;
    base::AnsiString ShortcutName = "TesviraWindows18_19.lnk";
    base::AnsiString ProgramFileName = "TesviraWindows18_19.exe";

    // The folder of the support libraries and the marker file, ending with "/".
    std::string LibraryFolder() const { return InstallFolder + kLibraryFolderName + "/"; }
};

} // namespace app
