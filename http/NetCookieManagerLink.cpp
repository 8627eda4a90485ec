/*
 * Links an HTTP component to a cookie store. The store is either one the caller assigns, watched
 * through free notification, or a private one made on the first reply and owned through FImplicit.
 * Requests read from whichever store FManager points at.
 */
#include "http/NetCookieManagerLink.h"

namespace http {

void TNetCookieManagerLink::SetCookieManager(TNetCookieManager* manager) {
    if (manager == FManager)
        return;
    // A private store was never registered for notification, so only a caller's store is
    // unregistered.
    if (FImplicit)
        FImplicit.reset();
    else if (FManager)
        FManager->RemoveFreeNotification(FHolder);
    FManager = manager;
    if (FManager)
        FManager->FreeNotification(FHolder);
}

void TNetCookieManagerLink::Notification(base::TComponent& component, base::TOperation operation) {
    // Only a caller's store is forgotten here; a private store is never registered, so no removal
    // of it arrives through this path.
    if (operation == base::TOperation::opRemove && &component == FManager && !FImplicit)
        FManager = nullptr;
}

void TNetCookieManagerLink::StoreReplyCookies(bool allowCookies, const TNetHeaderList& headers,
                                              const TNetURI& uri) {
    if (!allowCookies)
        return;
    if (!FManager) {
        // The private store is made only when cookies are allowed; it needs no free notification
        // because the link owns it.
        FImplicit = std::make_unique<TNetCookieManager>();
        FManager = FImplicit.get();
    }
    FManager->AddServerCookies(headers.AllValues("Set-Cookie"), uri);
}

void TNetCookieManagerLink::AddRequestCookies(bool allowCookies, const TNetURI& uri,
                                              TNetHeaderList& headers) {
    if (allowCookies && FManager)
        FManager->GenerateClientCookies(uri, base::SameText(uri.Protocol, "https"), headers);
}

} // namespace http
