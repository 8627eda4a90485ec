#include "http/NetSSLIOHandlerSocketBase.h"

#include "http/NetIOHandlerRegistry.h"
#include "http/NetSSLIOHandlerSocketOpenSSL.h"

namespace http {
namespace {

// The system's one TLS transport registers at start-up from here: the HTTP client looks for this
// base class, so linking the client brings the registration along.
const bool Registered = [] {
    TNetIOHandlerRegistry::Register<TNetSSLIOHandlerSocketOpenSSL>();
    return true;
}();

} // namespace

TNetSSLIOHandlerSocketBase::~TNetSSLIOHandlerSocketBase() = default;

int64_t TNetSSLIOHandlerSocketBase::ReadDataFromSource(uint8_t* buffer, int64_t count) {
    return FPassThrough ? TNetIOHandlerStack::ReadDataFromSource(buffer, count) : RecvEnc(buffer, count);
}

int64_t TNetSSLIOHandlerSocketBase::WriteDataToTarget(const uint8_t* buffer, int64_t count) {
    return FPassThrough ? TNetIOHandlerStack::WriteDataToTarget(buffer, count) : SendEnc(buffer, count);
}

} // namespace http
