#pragma once
// The two TLS support libraries: taken out of the archive that travels behind the program, then
// loaded by full path, so that the TLS binding, which asks for them by bare name, finds them
// already loaded.
#include "app/InstallerState.h"

#include <string>

namespace zip {
class TZipArchiver;
}

namespace app {

// Extracts every item of the archive appended to program under installFolder, replacing what is
// there. An archive that cannot be opened raises the archive engine's error.
void ExtractSupportLibraries(zip::TZipArchiver& archiver, const std::string& program,
                             const std::string& installFolder);

// Loads the crypto library, then the TLS library, from the library subfolder. A library that does
// not load stays unloaded without a word: the binding then asks the system for it.
void LoadSupportLibraries(TInstallerState& state);
// Frees the crypto library, then the TLS library.
void FreeSupportLibraries(TInstallerState& state);

} // namespace app
