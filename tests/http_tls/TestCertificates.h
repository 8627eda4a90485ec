#pragma once
// Certificates made by the tests themselves: a CA and server certificates of every kind the client
// must accept or refuse, written as PEM files into one folder.
#include <string>

namespace tlstest {

struct TCertificatePair {
    std::string CertFile;
    std::string KeyFile;
};

struct TTestCertificates {
    std::string Folder;
    std::string CAFile;             // the test CA, to trust
    TCertificatePair Valid;         // "localhost", signed by the CA
    TCertificatePair SelfSigned;    // "localhost", signed by itself
    TCertificatePair Expired;       // "localhost", signed by the CA, expired yesterday
    TCertificatePair OtherHost;     // "other.invalid", signed by the CA
    std::string EncryptedKeyFile;   // the key of Valid, encrypted with KeyPassword
    std::string KeyPassword;
};

// Makes every certificate into folder (which must exist).
TTestCertificates MakeTestCertificates(const std::string& folder);

} // namespace tlstest
