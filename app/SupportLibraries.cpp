/*
 * Extracts the archive appended to the program into the install folder, then loads two libraries
 * from the state's library folder; the modules are kept in the installer state and stay loaded
 * until FreeSupportLibraries resets them in the same order.
 */
#include "app/SupportLibraries.h"

#include "app/ArchiveCloser.h"
#include "base/FileStream.h"
#include "zip/ZipArchiver.h"

namespace app {
namespace {

constexpr uint32_t kDefaultSearchAttributes = 10431;

} // namespace

void ExtractSupportLibraries(zip::TZipArchiver& archiver, const std::string& program,
                             const std::string& installFolder) {
    // Set before the archive is opened, so every extracted item replaces a file of the same name
    // already in the folder.
    archiver.Options().OverwriteMode = zip::TZAOverwriteMode::omAlways;
    archiver.SetFileName(base::Utf8ToWide(program));
    archiver.Open(base::fmOpenRead | base::fmShareDenyNone);
    TArchiveCloser closer(archiver);
    archiver.SetBaseDir(base::Utf8ToWide(installFolder));
    archiver.ExtractMatching(u"*.*", kDefaultSearchAttributes, u"");
}

void LoadSupportLibraries(TInstallerState& state) {
    state.CryptoLibrary = platform::TModule(state.LibraryFolder() + "libcrypto.so.3");
    state.SslLibrary = platform::TModule(state.LibraryFolder() + "libssl.so.3");
}

void FreeSupportLibraries(TInstallerState& state) {
    state.CryptoLibrary.Reset();
    state.SslLibrary.Reset();
}

} // namespace app
