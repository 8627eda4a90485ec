/*
 * Makes the test certificates once per process in a temporary folder that is deleted at exit.
 * TEnvironmentScope sets an environment variable and puts back its earlier value, or its absence,
 * when the scope ends.
 */
#include "tests/http_tls/TlsFixture.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace tlstest {
namespace {

namespace fs = std::filesystem;

// Removes the folder when the test program ends.
struct TCertificateFolder {
    // The process id in the folder name keeps test processes that run at the same time from
    // sharing certificates.
    TCertificateFolder() : Path(fs::temp_directory_path() / ("tarvello-tls-certs-" + std::to_string(::getpid()))) {
        fs::create_directories(Path);
        Made = MakeTestCertificates(Path.string());
    }
    ~TCertificateFolder() { fs::remove_all(Path); }
    fs::path Path;
    TTestCertificates Made;
};

} // namespace

const TTestCertificates& Certificates() {
    // The function-local static is built on the first call and destroyed at program exit, and its
    // destructor removes the folder.
    static TCertificateFolder folder;
    return folder.Made;
}

TEnvironmentScope::TEnvironmentScope(const char* name, const std::string& value) : FName(name) {
    // A null FSaved records that the variable was unset, so the destructor removes it instead of
    // setting it to an empty value.
    if (const char* saved = std::getenv(name))
        FSaved = std::make_unique<std::string>(saved);
    ::setenv(name, value.c_str(), 1);
}

TEnvironmentScope::~TEnvironmentScope() {
    if (FSaved)
        ::setenv(FName.c_str(), FSaved->c_str(), 1);
    else
        ::unsetenv(FName.c_str());
}

} // namespace tlstest
