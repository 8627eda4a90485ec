#pragma once
// The proxy a component goes through; an empty server means none.
#include "http/NetAuthentication.h"
#include "http/NetHeaderList.h"

#include <memory>

namespace http {

class TNetProxyConnectionInfo {
public:
    void Clear();

    const base::AnsiString& ProxyServer() const { return FProxyServer; }
    // A different server (compared ignoring case) or port drops the authentication object.
    void SetProxyServer(const base::AnsiString& server);
    int ProxyPort() const { return FProxyPort; }
    void SetProxyPort(int port);

    TNetAuthentication* Authentication() const { return FAuthentication.get(); }
    void SetAuthentication(std::unique_ptr<TNetAuthentication> authentication);

    // Adds "Proxy-Authorization" from the attached object, or from a Basic one attached on demand
    // when BasicAuthentication is on.
    void SetHeaders(TNetHeaderList& headers);

    base::AnsiString ProxyUsername;
    base::AnsiString ProxyPassword;
    bool BasicAuthentication = false;

private:
    base::AnsiString FProxyServer;
    int FProxyPort = 0;
    std::unique_ptr<TNetAuthentication> FAuthentication;
};

} // namespace http
