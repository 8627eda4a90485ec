#pragma once
// The base of TLS transports: bytes go through TLS unless the transport is in pass-through mode,
// and the request's URI tells the handshake which server it talks to.
#include "http/NetIOHandlerStack.h"

#include <string>

namespace http {

class TNetSSLIOHandlerSocketBase : public TNetIOHandlerStack {
public:
    bool PassThrough() const { return FPassThrough; }
    // Leaving pass-through on an open connection starts TLS over it.
    virtual void SetPassThrough(bool value) { FPassThrough = value; }

    std::string URIToCheck;

protected:
    bool FPassThrough = false;
};

} // namespace http
