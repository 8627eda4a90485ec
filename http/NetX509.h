#pragma once
#include "http/OpenSSLBinding.h"

#include <string>

namespace http {

// A certificate as the verify event sees it. The certificate is borrowed from the library for the
// time of the event unless the object was made to own it.
class TNetX509 {
public:
    TNetX509(ossl::X509* certificate, bool owned) : FCertificate(certificate), FOwned(owned) {}
    ~TNetX509();
    TNetX509(const TNetX509&) = delete;
    TNetX509& operator=(const TNetX509&) = delete;

    // The names in one line, "/CN=localhost" style.
    std::string Subject() const;
    std::string Issuer() const;
    ossl::X509* Certificate() const { return FCertificate; }

private:
    ossl::X509* FCertificate;
    bool FOwned;
};

} // namespace http
