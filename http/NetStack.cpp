/*
 * Implements TNetStack on top of platform::Sockets: each method maps the IP version to an address
 * family and turns a failure code into a raised socket error through RaiseSocketError or
 * CheckForSocketError.
 */
#include "http/NetStack.h"

#include "http/NetExceptions.h"

namespace http {

using namespace platform;

TNetStack& TNetStack::Instance() {
    // A function-local static: built on the first call, its construction is thread-safe, and it is
    // destroyed at program exit.
    static TNetStack stack;
    return stack;
}

TAddressFamily TNetStack::Family(TNetIPVersion ipVersion) {
    switch (ipVersion) {
    case TNetIPVersion::Net_IPv4: return TAddressFamily::afIPv4;
    case TNetIPVersion::Net_IPv6: return TAddressFamily::afIPv6;
    }
    // Reached only for a value outside the two enumerators, e.g. one cast from an integer.
    throw ENetIPVersionUnsupported();
}

std::string TNetStack::ResolveHost(const std::string& host, TNetIPVersion ipVersion) {
    int error = 0;
    std::string address = Sockets::Resolve(host, Family(ipVersion), error);
    // Resolve reports failure through error rather than the returned text, so a nonzero code
    // raises whatever text came back.
    if (error != 0)
        RaiseSocketError(error);
    return address;
}

bool TNetStack::IsIP(const std::string& text, TNetIPVersion ipVersion) const {
    return Sockets::IsAddress(text, Family(ipVersion));
}

TSocket TNetStack::NewSocketHandle(TNetIPVersion ipVersion) {
    int error = 0;
    const TSocket socket = Sockets::Create(Family(ipVersion), error);
    // The error code is consulted only when no socket was created.
    if (socket == InvalidSocket)
        RaiseSocketError(error);
    return socket;
}

void TNetStack::Bind(TSocket socket, TNetIPVersion ipVersion, const std::string& address, uint16_t port,
                     bool reuseAddress) {
    CheckForSocketError(Sockets::Bind(socket, Family(ipVersion), address, port, reuseAddress));
}

void TNetStack::SetNagle(TSocket socket, bool useNagle) {
    CheckForSocketError(Sockets::SetNoDelay(socket, !useNagle));
}

void TNetStack::Connect(TSocket socket, TNetIPVersion ipVersion, const std::string& address, uint16_t port) {
    CheckForSocketError(Sockets::Connect(socket, Family(ipVersion), address, port));
}

int64_t TNetStack::CheckForSocketError(int64_t result) {
    // A failure arrives as a negated code: a result of -5 raises socket error 5.
    if (result < 0)
        RaiseSocketError(int(-result));
    return result;
}

} // namespace http
