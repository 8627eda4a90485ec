/*
 * Two libraries are appended as a zip archive behind a program image and its signature block; the
 * zip archiver reads them back by rebuilding the directory with a scan. Extraction writes them
 * into the install folder's library folder, replacing older copies, and leaves the archiver
 * closed. Loading opens them by full path, so later loads by bare name find the same handles, and
 * freeing clears those handles. A build that meets an image that reads as an archive item fails
 * and removes the program.
 */
#include "app/SupportLibraries.h"

#include "base/FileStream.h"
#include "tests/app/AppFixtures.h"
#include "tests/support/TempDir.h"
#include "zip/ZADirManager.h"
#include "zip/ZipArchiver.h"

#include <dlfcn.h>
#include <filesystem>
#include <gtest/gtest.h>

using namespace apptest;

namespace {

// Each use gets a new archiver named "Archiver".
std::unique_ptr<zip::TZipArchiver> NamedArchiver() {
    auto archiver = std::make_unique<zip::TZipArchiver>();
    archiver->SetName("Archiver");
    return archiver;
}

} // namespace

TEST(SupportLibraries, ExtractedFromTheArchiveBehindTheProgramAndItsSignatureBlock) {
    TempDir dir;
    const std::string crypto = std::string(200000, 'c') + "crypto", tls = "tls library\n";
    WriteAll(dir.Path("sources/crypto"), crypto);
    WriteAll(dir.Path("sources/tls"), tls);
    // Look-alikes that the rebuild scan passes over: a size beyond the file.
    const std::string program = dir.Path("tarvello");
    WriteAll(program, ProgramImage(LookAlikeHeader(0xFFFFFFF0) + "code" + LookAlikeHeader(90000000)));
    // AppendLibraries returns 0 on success.
    ASSERT_EQ(AppendLibraries(program, dir.Path("sources/crypto"), dir.Path("sources/tls")), 0);

    // The end record is not accepted (the signature block follows it), so the directory comes from
    // the rebuild scan, which finds exactly the two libraries.
    {
        auto archiver = NamedArchiver();
        archiver->SetFileName(base::Utf8ToWide(program));
        archiver->Open(base::fmOpenRead | base::fmShareDenyNone);
        EXPECT_EQ(archiver->DirManager().CentralDirStart(), int64_t(std::filesystem::file_size(program)));
        ASSERT_EQ(archiver->DirManager().Directory().Count(), 2);
    }

    // InstallFolder ends in "/", because library names are joined onto LibraryFolder() without a
    // separator.
    app::TInstallerState state;
    state.InstallFolder = dir.Path("ProgramaTesvira18_19") + "/";
    // An older libssl.so.3 already in place must be replaced by the extracted tls content.
    WriteAll(state.LibraryFolder() + "libssl.so.3", "an older library");
    auto archiver = NamedArchiver();
    app::ExtractSupportLibraries(*archiver, program, state.InstallFolder);
    EXPECT_FALSE(archiver->IsOpen());
    EXPECT_EQ(ReadAll(state.LibraryFolder() + "libcrypto.so.3"), crypto);
    EXPECT_EQ(ReadAll(state.LibraryFolder() + "libssl.so.3"), tls);
}

TEST(SupportLibraries, TheBuildRefusesAProgramImageThatReadsAsAnItem) {
    TempDir dir;
    WriteAll(dir.Path("lib"), "library");
    const std::string program = dir.Path("tarvello");
    // A look-alike header of size 0 makes the image read as an item, and the build must return
    // nonzero.
    WriteAll(program, ProgramImage(LookAlikeHeader(0)));
    EXPECT_NE(AppendLibraries(program, dir.Path("lib"), dir.Path("lib")), 0);
    // Removed, so that the next build links it again instead of taking it for done.
    EXPECT_FALSE(std::filesystem::exists(program));
}

TEST(SupportLibraries, LoadedByFullPathSoThatLoadsByBareNameFindThem) {
    TempDir dir;
    app::TInstallerState state;
    state.InstallFolder = dir.Path() + "/";
    std::filesystem::create_directories(state.LibraryFolder());
    // The system's files, copied without loading them here.
    std::filesystem::copy_file(TARVELLO_SYSTEM_CRYPTO, state.LibraryFolder() + "libcrypto.so.3");
    std::filesystem::copy_file(TARVELLO_SYSTEM_TLS, state.LibraryFolder() + "libssl.so.3");
    // RTLD_NOLOAD only queries; null shows that the library was not already loaded.
    ASSERT_EQ(::dlopen("libssl.so.3", RTLD_NOW | RTLD_NOLOAD), nullptr) << "loaded before the test";

    app::LoadSupportLibraries(state);
    ASSERT_NE(state.CryptoLibrary.Handle(), nullptr);
    ASSERT_NE(state.SslLibrary.Handle(), nullptr);
    // A bare-name query must return the handle loaded by full path. dladdr on SSL_new shows that
    // the loaded file sits in the library folder, and dlclose gives back the reference this query
    // took.
    void* byBareName = ::dlopen("libssl.so.3", RTLD_NOW | RTLD_NOLOAD);
    EXPECT_EQ(byBareName, state.SslLibrary.Handle());
    Dl_info info{};
    ASSERT_NE(::dladdr(::dlsym(byBareName, "SSL_new"), &info), 0);
    EXPECT_EQ(std::filesystem::path(info.dli_fname).parent_path(),
              std::filesystem::path(state.LibraryFolder()).parent_path());
    ::dlclose(byBareName);

    app::FreeSupportLibraries(state);
    EXPECT_EQ(state.CryptoLibrary.Handle(), nullptr);
    EXPECT_EQ(state.SslLibrary.Handle(), nullptr);
}

// With an empty install folder neither library loads, and both handles stay null.
TEST(SupportLibraries, ALibraryThatDoesNotLoadLeavesItsHandleEmpty) {
    TempDir dir;
    app::TInstallerState state;
    state.InstallFolder = dir.Path() + "/";
    app::LoadSupportLibraries(state);
    EXPECT_EQ(state.CryptoLibrary.Handle(), nullptr);
    EXPECT_EQ(state.SslLibrary.Handle(), nullptr);
}
