/*
 * Keeps the cookies that replies set and builds the "Cookie" header of later requests.
 * AddServerCookie parses a value and offers it to OnNewCookie. StoreCookie then replaces any
 * stored cookie with the same name, domain and path under the write lock. GenerateClientCookies
 * takes the same lock, purges expired cookies and orders the matching ones into one header value.
 * OnCreate fires from Loaded and OnDestroy from the destructor, each with the collection.
 */
#include "http/NetCookieManager.h"

#include <algorithm>

namespace http {

TNetCookieManager::~TNetCookieManager() {
    base::Fire(OnDestroy, this, FCookieCollection);
}

void TNetCookieManager::Loaded() {
    base::TComponent::Loaded();
    base::Fire(OnCreate, this, FCookieCollection);
}

void TNetCookieManager::AddServerCookies(const std::vector<std::string>& cookieTexts, const TNetURI& uri) {
    for (const std::string& text : cookieTexts)
        AddServerCookie(text, uri);
}

void TNetCookieManager::AddServerCookie(std::string_view cookieText, const TNetURI& uri) {
    auto cookie = std::make_unique<TNetCookie>();
    // A value that fails to parse is dropped without notice.
    if (!cookie->ParseServerCookie(cookieText, uri))
        return;
    // accept starts true; a handler may clear it, or change the cookie before it is stored.
    bool accept = true;
    base::Fire(OnNewCookie, this, *cookie, accept);
    if (accept)
        StoreCookie(std::move(cookie), uri);
}

void TNetCookieManager::StoreCookie(std::unique_ptr<TNetCookie> cookie, const TNetURI& uri) {
    auto lock = FCookieCollection.LockForWriting();
    // Lookup and replacement happen under one lock, so no other thread can slip a namesake in
    // between.
    const int stored = FCookieCollection.IndexOf(*cookie);
    if (stored >= 0) {
        // Only an http(s) reply may replace an HttpOnly cookie.
        if (FCookieCollection[stored].HttpOnly && !IsHTTPScheme(uri.Protocol))
            return;
        // The replacement inherits the original creation time, so its place among equal paths in
        // the header order is kept.
        cookie->CreationTime = FCookieCollection[stored].CreationTime;
        FCookieCollection.Delete(stored);
    }
    // An already expired cookie is not added, so a reply with Max-Age=0 only deletes the namesake
    // found above.
    if (!cookie->IsExpired(std::chrono::system_clock::now()))
        FCookieCollection.Add(std::move(cookie));
}

void TNetCookieManager::GenerateClientCookies(const TNetURI& uri, bool secure, TNetHeaderList& headers) {
    // Exclusive: expired cookies go, and the ones sent get a new access time.
    auto lock = FCookieCollection.LockForWriting();
    const TNetDateTime now = std::chrono::system_clock::now();
    std::vector<TNetCookie*> selected;
    // Deleting from the back keeps the indices still to be visited valid.
    for (int i = FCookieCollection.Count() - 1; i >= 0; --i)
        if (FCookieCollection[i].IsExpired(now))
            FCookieCollection.Delete(i);
    // Pointers into the collection stay valid: the lock is held and nothing is deleted after this
    // point.
    for (int i = 0; i < FCookieCollection.Count(); ++i)
        if (FCookieCollection[i].IsAllowed(uri, secure))
            selected.push_back(&FCookieCollection[i]);
    if (selected.empty())
        return;
    // Example: paths "/a/b" and "/a" give "/a/b" first; for equal lengths the older CreationTime
    // comes first, and stable_sort keeps list order on full ties.
    std::stable_sort(selected.begin(), selected.end(), [](const TNetCookie* a, const TNetCookie* b) {
        if (a->Path.size() != b->Path.size())
            return a->Path.size() > b->Path.size();
        return a->CreationTime < b->CreationTime;
    });
    std::string value;
    for (TNetCookie* cookie : selected) {
        cookie->LastAccessTime = now;
        // Example: cookies a=1 and b=2 give "a=1; b=2".
        value += (value.empty() ? "" : "; ") + cookie->Name + "=" + cookie->Value;
    }
    headers.SetValue("Cookie", value);
}

} // namespace http
