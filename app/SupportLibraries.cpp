#include "app/SupportLibraries.h"

#include "app/ArchiveCloser.h"
#include "base/FileStream.h"
#include "zip/ZipArchiver.h"

namespace app {
namespace {

constexpr uint32_t kDefaultSearchAttributes = 10431;

} // namespace

std::string LibraryFolder(const std::string& installFolder) { return installFolder + "tesvira18_19/"; }

void ExtractSupportLibraries(zip::TZipArchiver& archiver, const std::string& program,
                             const std::string& installFolder) {
    archiver.Options().OverwriteMode = zip::TZAOverwriteMode::omAlways;
    archiver.SetFileName(base::Utf8ToWide(program));
    archiver.Open(base::fmOpenRead | base::fmShareDenyNone);
    TArchiveCloser closer(archiver);
    archiver.SetBaseDir(base::Utf8ToWide(installFolder));
    archiver.ExtractMatching(u"*.*", kDefaultSearchAttributes, u"");
}

void TSupportLibraries::Load(const std::string& installFolder) {
    FCrypto = platform::TModule(LibraryFolder(installFolder) + "libcrypto.so.3");
    FTLS = platform::TModule(LibraryFolder(installFolder) + "libssl.so.3");
}

void TSupportLibraries::Free() {
    FCrypto.Reset();
    FTLS.Reset();
}

} // namespace app
