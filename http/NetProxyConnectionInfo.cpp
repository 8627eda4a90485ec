/*
 * Keeps the proxy address and builds its Proxy-Authorization value from the stored credentials.
 */
#include "http/NetProxyConnectionInfo.h"

#include "base/Text.h"

namespace http {

void TNetProxyConnectionInfo::SetProxyServer(const std::string& server) {
    // Server names compare case-insensitively, so a change of case alone keeps the credentials.
    if (!base::SameText(server, FProxyServer))
        Authentication.reset();
    FProxyServer = server;
}

void TNetProxyConnectionInfo::SetProxyPort(uint16_t port) {
    if (port != FProxyPort)
        Authentication.reset();
    FProxyPort = port;
}

std::string TNetProxyConnectionInfo::AuthorizationHeader() {
    if (!BasicAuthentication && !Authentication)
        return {};
    if (!Authentication)
        Authentication = std::make_unique<TNetBasicAuthentication>();
    // Credentials are copied on every call, so later changes to ProxyUsername or ProxyPassword
    // take effect.
    Authentication->Username = ProxyUsername;
    Authentication->Password = ProxyPassword;
    return Authentication->Authentication();
}

} // namespace http
