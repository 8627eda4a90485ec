#pragma once
// The cookie store of one or more HTTP components: takes the cookies that replies set and
// composes the "Cookie" header of later requests. It lives in memory only.
#include "base/Component.h"
#include "http/NetCookies.h"
#include "http/NetHeaderList.h"

#include <functional>
#include <string>
#include <vector>

namespace http {

class TNetCookieManager;

using TOnCookieManagerEvent = std::function<void(TNetCookieManager* ASender, TNetCookies& ACookieCollection)>;
using TOnNewCookieEvent = std::function<void(TNetCookieManager* ASender, TNetCookie& ACookie, bool& VAccept)>;

class TNetCookieManager : public base::TComponent {
public:
    ~TNetCookieManager() override;

    // Fires OnCreate once the stored settings (and so the handlers) are in place.
    void Loaded() override;

    // Stores the cookies of "Set-Cookie" values received for uri; malformed or foreign ones
    // are dropped, and one that has already expired deletes its stored namesake.
    void AddServerCookies(const std::vector<std::string>& cookieTexts, const TNetURI& uri);
    void AddServerCookie(std::string_view cookieText, const TNetURI& uri);
    // Drops expired cookies, then sets the "Cookie" line of headers from the cookies that go with
    // a request for uri: longer paths first, older first among equal paths. Adds nothing when
    // none goes.
    void GenerateClientCookies(const TNetURI& uri, bool secure, TNetHeaderList& headers);

    TNetCookies& CookieCollection() { return FCookieCollection; }

    TOnCookieManagerEvent OnCreate;
    TOnCookieManagerEvent OnDestroy;
    TOnNewCookieEvent OnNewCookie;

private:
    void StoreCookie(std::unique_ptr<TNetCookie> cookie, const TNetURI& uri);

    TNetCookies FCookieCollection;
};

} // namespace http
