/*
 * Checks the runtime binding to the OpenSSL libraries: loading by soname, which functions are
 * required and which are optional, and how failures are listed. Each test unloads first and makes
 * a fresh temporary folder, then finds where the system keeps libcrypto.so.3 and libssl.so.3.
 * Tests that need controlled failures set the library prefix to that folder and add symlinks under
 * chosen names, so only those names load. TearDown unloads and clears the prefix so later code
 * loads by bare name again.
 */
#include "http/OpenSSLBinding.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <link.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
namespace ossl = http::ossl;

// Where the loader finds a library of the system.
std::string SystemLibraryPath(const char* soname) {
    // RTLD_NOW resolves every symbol at once; a library that cannot be opened yields an empty
    // path.
    void* handle = dlopen(soname, RTLD_NOW);
    if (!handle)
        return {};
    link_map* map = nullptr;
    // The link map's l_name is the path the loader actually used for this soname.
    dlinfo(handle, RTLD_DI_LINKMAP, &map);
    // The path is copied into a string before dlclose, because the link map belongs to the handle.
    std::string path = map ? map->l_name : "";
    dlclose(handle);
    return path;
}

// Each test loads from a folder of its own making and leaves the binding unloaded, asking by bare
// name again.
class OpenSSLBinding : public ::testing::Test {
protected:
    void SetUp() override {
        ossl::UnloadOpenSSLLibrary();
        FFolder = fs::temp_directory_path() / ("tarvello-ssl-" + std::to_string(::getpid()));
        // Clears anything left from an earlier run that had the same process id.
        fs::remove_all(FFolder);
        fs::create_directories(FFolder);
        FPrefix = FFolder.string() + "/";
        FCrypto = SystemLibraryPath("libcrypto.so.3");
        FTLS = SystemLibraryPath("libssl.so.3");
        // A system without either library aborts the test here instead of failing later with a
        // less clear error.
        ASSERT_FALSE(FCrypto.empty());
        ASSERT_FALSE(FTLS.empty());
    }
    void TearDown() override {
        ossl::UnloadOpenSSLLibrary();
        ossl::SetOpenSSLLibraryPrefix("");
        fs::remove_all(FFolder);
    }
    // The symlink carries the name the binding will ask for and points at the real library.
    void Link(const std::string& target, const char* name) { fs::create_symlink(target, FFolder / name); }

    fs::path FFolder;
    std::string FPrefix;
    std::string FCrypto;
    std::string FTLS;
};

TEST_F(OpenSSLBinding, LoadsBySonameAndBindsPresentDayEquivalents) {
    ASSERT_TRUE(ossl::LoadOpenSSLLibrary());
    EXPECT_TRUE(ossl::OpenSSLLoaded());
    EXPECT_TRUE(ossl::WhichFailedToLoad().empty());
    // Names that the present library exports only under their new names.
    EXPECT_NE(ossl::SSL_get_peer_certificate, nullptr);
    EXPECT_NE(ossl::OpenSSL_version_num, nullptr);
    EXPECT_TRUE(ossl::SSLv23Methods.Available());
    EXPECT_TRUE(ossl::TLSv1_2Methods.Available());
    // Gone from the library: optional, so the load still succeeds.
    EXPECT_FALSE(ossl::SSLv2Methods.Available());
    // The top four bits of OpenSSL_version_num hold the major version, which must be 3.
    EXPECT_EQ(ossl::OpenSSL_version_num() >> 28, 3u);

    ossl::UnloadOpenSSLLibrary();
    EXPECT_FALSE(ossl::OpenSSLLoaded());
    // Unloading resets the bound function pointers to null, so stale addresses cannot be called.
    EXPECT_EQ(ossl::SSL_new, nullptr);
    EXPECT_EQ(ossl::ERR_get_error, nullptr);
}

TEST_F(OpenSSLBinding, NeitherLibraryLoadableNamesTheCryptoLibrary) {
    ossl::SetOpenSSLLibraryPrefix(FPrefix);
    EXPECT_FALSE(ossl::LoadOpenSSLLibrary());
    EXPECT_FALSE(ossl::OpenSSLLoaded());
    // Neither library is in the folder, yet only libcrypto is named, because its failure stops the
    // load before libssl is tried.
    EXPECT_EQ(ossl::WhichFailedToLoad(), std::vector<std::string>{"Failed to load " + FPrefix + "libcrypto.so.3."});
}

TEST_F(OpenSSLBinding, MissingTLSLibraryNamesItsFirstNameAndAFallBackNameIsUsed) {
    Link(FCrypto, "libcrypto.so.3");
    ossl::SetOpenSSLLibraryPrefix(FPrefix);
    // Only the first name tried for the TLS library is reported when it is missing.
    EXPECT_FALSE(ossl::LoadOpenSSLLibrary());
    EXPECT_EQ(ossl::WhichFailedToLoad(), std::vector<std::string>{"Failed to load " + FPrefix + "libssl.so.3."});

    // The fallback name points at the present library, which proves that the second name is tried.
    Link(FTLS, "libssl.so.1.1");
    ASSERT_TRUE(ossl::LoadOpenSSLLibrary());
    // A successful load clears the failures recorded by the earlier attempt.
    EXPECT_TRUE(ossl::WhichFailedToLoad().empty());
    EXPECT_NE(ossl::SSL_connect, nullptr);
}

TEST_F(OpenSSLBinding, MissingRequiredFunctionsAreListedAndFailTheLoad) {
    Link(FCrypto, "libcrypto.so.3");
    Link(FCrypto, "libssl.so.3"); // a library, but without any TLS function
    ossl::SetOpenSSLLibraryPrefix(FPrefix);
    EXPECT_FALSE(ossl::LoadOpenSSLLibrary());
    const std::vector<std::string> failures = ossl::WhichFailedToLoad();
    // Missing functions are listed by bare function name, unlike the "Failed to load" lines for
    // libraries.
    for (const char* name : {"SSL_CTX_new", "SSL_connect", "SSL_read", "OPENSSL_init_ssl"})
        EXPECT_NE(std::find(failures.begin(), failures.end(), name), failures.end()) << name;
    // Optional functions are not failures.
    EXPECT_EQ(std::find(failures.begin(), failures.end(), "SSL_pending"), failures.end());
    // A missing required function leaves the binding unloaded even though both libraries opened.
    EXPECT_FALSE(ossl::OpenSSLLoaded());
}

} // namespace
