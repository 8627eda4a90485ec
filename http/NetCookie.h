#pragma once
// One cookie as a server set it, with the rules that decide where it may be sent.
#include "http/NetDate.h"
#include "http/NetURI.h"

#include <string>
#include <string_view>

namespace http {

// A cookie without an expiry lasts as long as the program; one given a past expiry is due at once.
inline constexpr TNetDateTime CookieNeverExpires = TNetDateTime::max();
inline constexpr TNetDateTime CookieLongPast = TNetDateTime::min();

class TNetCookie {
public:
    // Fills the cookie from a "Set-Cookie" value received for uri; false when the value is
    // malformed or the cookie is not allowed for that URI.
    bool ParseServerCookie(std::string_view text, const TNetURI& uri);

    // Every cookie has an expiry (a session cookie the last moment there is), so that an expiry of
    // exactly 1970-01-01, the clock's zero, still counts as past.
    bool IsExpired(TNetDateTime now) const { return now > Expires; }
    // Whether the cookie goes with a request for uri (secure: the request is encrypted).
    bool IsAllowed(const TNetURI& uri, bool secure) const;
    // Same name, domain and path, ignoring case: the newer one replaces the older.
    bool SameCookie(const TNetCookie& other) const;

    std::string Name;
    std::string Value;
    std::string Domain;
    std::string Path;
    TNetDateTime Expires = CookieNeverExpires;
    bool Secure = false;
    bool HttpOnly = false;
    bool HostOnly = false;
    bool Persistent = false;
    TNetDateTime CreationTime = NetDateAbsent;
    TNetDateTime LastAccessTime = NetDateAbsent;
};

// The host is the domain, or a name under it (never an IP address).
bool DomainMatches(std::string_view host, std::string_view domain);
// The URI's directory path is the cookie path or lies beneath it.
bool PathMatches(std::string_view uriPath, std::string_view cookiePath);
// The path a cookie gets without a Path attribute: the URI's directory without its final "/".
std::string DefaultCookiePath(const TNetURI& uri);
// Only http and https URIs may carry HttpOnly cookies.
bool IsHTTPScheme(std::string_view protocol);

} // namespace http
