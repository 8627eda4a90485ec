#pragma once
// The two TLS support libraries: taken out of the archive that travels behind the program, then
// loaded by full path, so that the TLS binding, which asks for them by bare name, finds them
// already loaded.
#include "platform/Modules.h"

#include <string>

namespace zip {
class TZipArchiver;
}

namespace app {

// The library subfolder of the install folder (which ends with "/").
std::string LibraryFolder(const std::string& installFolder);

// Extracts every item of the archive appended to program under installFolder, replacing what is
// there. An archive that cannot be opened raises the archive engine's error.
void ExtractSupportLibraries(zip::TZipArchiver& archiver, const std::string& program,
                             const std::string& installFolder);

class TSupportLibraries {
public:
    // Loads the crypto library, then the TLS library, from the library subfolder. A library that
    // does not load stays unloaded without a word: the binding then asks the system for it.
    void Load(const std::string& installFolder);
    // Frees the crypto library, then the TLS library.
    void Free();

    platform::HMODULE CryptoHandle() const { return FCrypto.Handle(); }
    platform::HMODULE TLSHandle() const { return FTLS.Handle(); }

private:
    platform::TModule FCrypto;
    platform::TModule FTLS;
};

} // namespace app
