#pragma once
// What the library's callbacks ask of the transport that owns a context or session.
#include "http/NetX509.h"

#include <string>

namespace http {

class TNetSSLCallbacks {
public:
    virtual ~TNetSSLCallbacks() = default;
    // A key file needs its password.
    virtual std::string GetPassword(bool isWrite) = 0;
    // A state change of the session, with the library's texts.
    virtual void StatusInfo(const ossl::SSL* ssl, int where, int ret, const std::string& message) = 0;
    // The verdict on one certificate of the server's chain.
    virtual bool VerifyPeer(TNetX509& certificate, bool ok, int depth, int error) = 0;
};

} // namespace http
