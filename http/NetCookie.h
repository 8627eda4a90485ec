#pragma once
// One cookie as a server set it, with the rules that decide where it may be sent.
#include "http/NetDateTime.h"
#include "http/NetURI.h"

namespace http {

class TNetCookie {
public:
    // Fills the cookie from a "Set-Cookie" value received for uri; false when the value is
    // malformed or the cookie is not allowed for that URI.
    bool ParseServerCookie(std::string_view text, const TNetURI& uri);

    bool IsExpired(TDateTime now) const { return Expires != 0 && now > Expires; }
    // Whether the cookie goes with a request for uri (secure: the request is encrypted).
    bool IsAllowed(const TNetURI& uri, bool secure) const;
    // Same name, domain and path, ignoring case: the newer one replaces the older.
    bool SameCookie(const TNetCookie& other) const;

    base::AnsiString Name;
    base::AnsiString Value;
    base::AnsiString Domain;
    base::AnsiString Path;
    TDateTime Expires = 0;
    bool Secure = false;
    bool HttpOnly = false;
    bool HostOnly = false;
    bool Persistent = false;
    TDateTime CreationTime = 0;
    TDateTime LastAccessTime = 0;
};

// The host is the domain, or a name under it (never an IP address).
bool DomainMatches(std::string_view host, std::string_view domain);
// The URI's directory path is the cookie path or lies beneath it.
bool PathMatches(std::string_view uriPath, std::string_view cookiePath);
// The path a cookie gets without a Path attribute: the URI's directory without its final "/".
base::AnsiString DefaultCookiePath(const TNetURI& uri);
// Only http and https URIs may carry HttpOnly cookies.
bool IsHTTPScheme(std::string_view protocol);

} // namespace http
