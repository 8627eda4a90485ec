#include "http/NetProxyConnectionInfo.h"

namespace http {

void TNetProxyConnectionInfo::Clear() {
    FProxyServer.clear();
    FProxyPort = 0;
    ProxyUsername.clear();
    ProxyPassword.clear();
    BasicAuthentication = false;
    FAuthentication.reset();
}

void TNetProxyConnectionInfo::SetProxyServer(const base::AnsiString& server) {
    if (!base::SameText(server, FProxyServer))
        FAuthentication.reset();
    FProxyServer = server;
}

void TNetProxyConnectionInfo::SetProxyPort(int port) {
    if (port != FProxyPort)
        FAuthentication.reset();
    FProxyPort = port;
}

void TNetProxyConnectionInfo::SetAuthentication(std::unique_ptr<TNetAuthentication> authentication) {
    FAuthentication = std::move(authentication);
}

void TNetProxyConnectionInfo::SetHeaders(TNetHeaderList& headers) {
    headers.SetNonEmpty("Proxy-Authorization",
                        AuthorizationValue(FAuthentication, BasicAuthentication, ProxyUsername, ProxyPassword));
}

} // namespace http
