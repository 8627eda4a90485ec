#pragma once
// An HTTP component's hold on its cookie store. A store the caller assigns is only referenced
// (and forgotten when it is destroyed); without one, the first reply head makes a private store
// that the link owns until another store is assigned.
#include "http/NetCookieManager.h"

#include <memory>

namespace http {

class TNetCookieManagerLink {
public:
    // holder is the HTTP component; it must pass its Notification calls on to this link.
    explicit TNetCookieManagerLink(base::TComponent& holder) : FHolder(holder) {}
    TNetCookieManagerLink(const TNetCookieManagerLink&) = delete;
    TNetCookieManagerLink& operator=(const TNetCookieManagerLink&) = delete;

    TNetCookieManager* CookieManager() const { return FManager; }
    // Frees a private store; nullptr unlinks.
    void SetCookieManager(TNetCookieManager* manager);
    bool IsImplicit() const { return FImplicit != nullptr; }
    void Notification(base::TComponent& component, base::TOperation operation);

    // After a reply head (or with the META HTTP-EQUIV lines of a body): makes the private store
    // when cookies are allowed and none is linked, then stores every "Set-Cookie" value.
    void StoreReplyCookies(bool allowCookies, const TNetHeaderList& headers, const TNetURI& uri);
    // While the request head is built: the "Cookie" line for uri, secure cookies for https only.
    void AddRequestCookies(bool allowCookies, const TNetURI& uri, TNetHeaderList& headers);

private:
    base::TComponent& FHolder;
    TNetCookieManager* FManager = nullptr;
    std::unique_ptr<TNetCookieManager> FImplicit;
};

} // namespace http
