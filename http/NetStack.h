#pragma once
// The process-wide socket stack: name resolution, address tests and socket calls, with every
// failure raised as the socket error of its code.
#include "platform/Sockets.h"

#include <cstdint>
#include <string>

namespace http {

enum class TNetIPVersion { Net_IPv4, Net_IPv6 };
enum class TNetReuseSocket { rsOSDependent, rsTrue, rsFalse };

class TNetStack {
public:
    // Created on first use; lives until the program ends.
    static TNetStack& Instance();

    // The address family of an IP version; raises ENetIPVersionUnsupported for any other.
    static platform::TAddressFamily Family(TNetIPVersion ipVersion);

    // The first address of the version for the host, as text.
    std::string ResolveHost(const std::string& host, TNetIPVersion ipVersion);
    bool IsIP(const std::string& text, TNetIPVersion ipVersion) const;

    platform::TSocket NewSocketHandle(TNetIPVersion ipVersion);
    void Bind(platform::TSocket socket, TNetIPVersion ipVersion, const std::string& address, uint16_t port,
              bool reuseAddress);
    void SetNagle(platform::TSocket socket, bool useNagle);
    void Connect(platform::TSocket socket, TNetIPVersion ipVersion, const std::string& address, uint16_t port);

    // Raises the socket error of a failed call's result (a negative code); returns the result otherwise.
    static int64_t CheckForSocketError(int64_t result);

private:
    TNetStack() = default;
};

} // namespace http
