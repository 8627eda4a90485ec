#pragma once
// Where requests go when they go through a proxy, and the credentials for it.
#include "http/NetAuthentication.h"

#include <cstdint>
#include <memory>
#include <string>

namespace http {

class TNetProxyConnectionInfo {
public:
    const std::string& ProxyServer() const { return FProxyServer; }
    uint16_t ProxyPort() const { return FProxyPort; }
    // A different server or port drops the credentials made for the old one.
    void SetProxyServer(const std::string& server);
    void SetProxyPort(uint16_t port);

    // "Proxy-Authorization" with Basic credentials, when asked for; empty otherwise.
    std::string AuthorizationHeader();

    std::string ProxyUsername;
    std::string ProxyPassword;
    bool BasicAuthentication = false;
    std::unique_ptr<TNetAuthentication> Authentication;

private:
    std::string FProxyServer;
    uint16_t FProxyPort = 0;
};

} // namespace http
