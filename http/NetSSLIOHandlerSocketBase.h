#pragma once
// The base of the TLS transports: a socket transport whose bytes go through TLS, or straight to
// the socket while in pass-through (a plain request, or a proxy tunnel before its handshake).
#include "http/NetIOHandlerStack.h"

#include <string>

namespace http {

class TNetSSLIOHandlerSocketBase : public TNetIOHandlerStack {
public:
    ~TNetSSLIOHandlerSocketBase() override;

    bool PassThrough() const { return FPassThrough; }
    // Leaving pass-through on an open connection starts TLS on it.
    virtual void SetPassThrough(bool value) { FPassThrough = value; }

    // The full URI of the request, handed over before connecting; its host is the server's name.
    std::string URIToCheck;

protected:
    int64_t ReadDataFromSource(uint8_t* buffer, int64_t count) override;
    int64_t WriteDataToTarget(const uint8_t* buffer, int64_t count) override;
    // The TLS receive and send, which a derived transport supplies.
    virtual int64_t RecvEnc(uint8_t* buffer, int64_t count) = 0;
    virtual int64_t SendEnc(const uint8_t* buffer, int64_t count) = 0;

    bool FPassThrough = false;
};

} // namespace http
