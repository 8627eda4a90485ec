/*
 * Parses a server's "Set-Cookie" value into a TNetCookie and decides which later requests a cookie
 * goes with. ParseServerCookie splits off the name=value pair and feeds each later ";"-separated
 * attribute to TCookieAttributes::Read. It then settles expiry, domain and path against the URI
 * the reply came from. IsAllowed tests a request with DomainMatches, PathMatches and IsHTTPScheme,
 * and SameCookie gives the identity a store uses to replace a cookie.
 */
#include "http/NetCookie.h"

#include "base/Text.h"

#include <arpa/inet.h>

#include <charconv>
#include <optional>

namespace http {

namespace {

// A quoted value loses its opening quote and ends at the next one.
std::string CookieValue(std::string_view text) {
    // Only the trimmed text is examined; without a leading quote the value is returned as is,
    // quotes inside it included.
    std::string value = base::Trim(text);
    if (value.empty() || value[0] != '"')
        return value;
    // Example: "abc"x gives abc; an unclosed "abc gives abc, because npos makes substr run to the
    // end.
    const size_t close = value.find('"', 1);
    return value.substr(1, close == std::string::npos ? std::string::npos : close - 1);
}

bool IsIPAddress(const std::string& host) {
    // Sixteen bytes hold either address form; the converted bytes are discarded, only inet_pton's
    // success matters.
    unsigned char address[16];
    return inet_pton(AF_INET, host.c_str(), address) == 1 || inet_pton(AF_INET6, host.c_str(), address) == 1;
}

std::optional<int64_t> ParseSeconds(std::string_view text) {
    int64_t value = 0;
    // from_chars takes a leading '-' but no '+' or spaces. Text such as "10s" fails because end
    // must reach the end of the text, and an out-of-range number fails through the error code.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Zero counts as past too: "Max-Age=0" is how servers delete a cookie, and "now + 0" would let it
// live on until the clock ticks.
TNetDateTime ExpiryAfter(int64_t seconds) {
    // A negative count also gives CookieLongPast; only a positive count reaches SecondsFromNow.
    return seconds <= 0 ? CookieLongPast : SecondsFromNow(seconds);
}

// The attributes of a "Set-Cookie" value; each keeps its last valid occurrence.
struct TCookieAttributes {
    std::optional<TNetDateTime> MaxAge;
    std::optional<TNetDateTime> Expires;
    std::optional<std::string> Domain;
    std::optional<std::string> Path;
    bool Secure = false;
    bool HttpOnly = false;

    void Read(std::string_view name, std::string_view value);
};

// Names compare case-insensitively and unknown ones are ignored. A Max-Age or Expires that cannot
// be read leaves an earlier value in place, so a bad later occurrence does not erase a good one.
void TCookieAttributes::Read(std::string_view name, std::string_view value) {
    if (base::SameText(name, "Max-Age")) {
        if (const std::optional<int64_t> seconds = ParseSeconds(value))
            MaxAge = ExpiryAfter(*seconds);
    } else if (base::SameText(name, "Expires")) {
        // A bare number in Expires is taken as seconds from now before a date is tried.
        if (const std::optional<int64_t> seconds = ParseSeconds(value))
            Expires = ExpiryAfter(*seconds);
        else if (const std::optional<TNetDateTime> date = ParseHTTPDate(value))
            Expires = *date;
    } else if (base::SameText(name, "Domain")) {
        // An empty Domain is skipped as if absent; the cookie stays host-only unless an earlier
        // Domain was read.
        if (value.empty())
            return;
        if (value[0] == '.')
            value.remove_prefix(1);
        // Example: ".Example.com:8080" gives "example.com"; only one leading dot is removed.
        Domain = base::LowerCase(value.substr(0, value.find(':')));
    } else if (base::SameText(name, "Path")) {
        // Any text is kept here; whether it starts with '/' is checked once all attributes are
        // read.
        Path = std::string(value);
    } else if (base::SameText(name, "Secure")) {
        // Flag attributes ignore any value written after them.
        Secure = true;
    } else if (base::SameText(name, "HttpOnly")) {
        HttpOnly = true;
    }
}

} // namespace

bool TNetCookie::ParseServerCookie(std::string_view text, const TNetURI& uri) {
    std::string_view rest = text;
    const size_t semicolon = rest.find(';');
    const std::string_view pair = rest.substr(0, semicolon);
    // With no ';' the rest is empty, so the attribute loop never runs.
    rest = semicolon == std::string_view::npos ? std::string_view() : rest.substr(semicolon + 1);
    const size_t equals = pair.find('=');
    // A pair without '=' rejects the cookie. An empty value ("a=") is allowed, an empty name is
    // not.
    if (equals == std::string_view::npos)
        return false;
    Name = base::Trim(pair.substr(0, equals));
    Value = CookieValue(pair.substr(equals + 1));
    if (Name.empty())
        return false;

    TCookieAttributes attributes;
    while (!rest.empty()) {
        const size_t next = rest.find(';');
        const std::string_view attribute = rest.substr(0, next);
        rest = next == std::string_view::npos ? std::string_view() : rest.substr(next + 1);
        const size_t attributeEquals = attribute.find('=');
        // An attribute without '=' gets an empty value; trimming lets " Secure" match.
        const std::string name = base::Trim(attribute.substr(0, attributeEquals));
        const std::string value = attributeEquals == std::string_view::npos
                                      ? std::string()
                                      : CookieValue(attribute.substr(attributeEquals + 1));
        attributes.Read(name, value);
    }

    // Max-Age wins over Expires whatever their order. Example: "a=1; Max-Age=0" is persistent and
    // expires at CookieLongPast.
    Persistent = attributes.MaxAge || attributes.Expires;
    if (attributes.MaxAge)
        Expires = *attributes.MaxAge;
    else if (attributes.Expires)
        Expires = *attributes.Expires;
    else
        Expires = CookieNeverExpires;

    // Without Domain the request host becomes the domain. A Domain the host does not match rejects
    // the cookie, e.g. host a.example.com with Domain other.com.
    HostOnly = !attributes.Domain;
    if (HostOnly)
        Domain = uri.Host;
    else if (DomainMatches(uri.Host, *attributes.Domain))
        Domain = *attributes.Domain;
    else
        return false;

    // A Path not starting with '/' counts as absent and the URI's default is used.
    const bool validPath = attributes.Path && !attributes.Path->empty() && (*attributes.Path)[0] == '/';
    Path = validPath ? *attributes.Path : DefaultCookiePath(uri);
    Secure = attributes.Secure;
    HttpOnly = attributes.HttpOnly;
    CreationTime = std::chrono::system_clock::now();
    LastAccessTime = CreationTime;
    // The fields are already filled when false is returned; an HttpOnly cookie is refused unless
    // it came over http or https.
    return !HttpOnly || IsHTTPScheme(uri.Protocol);
}

bool TNetCookie::IsAllowed(const TNetURI& uri, bool secure) const {
    // A host-only cookie needs the exact host, ignoring case; otherwise subdomains of Domain match
    // too.
    const bool hostMatches = HostOnly ? base::SameText(uri.Host, Domain) : DomainMatches(uri.Host, Domain);
    return hostMatches && PathMatches(uri.Path, Path) && (!Secure || secure) &&
           (!HttpOnly || IsHTTPScheme(uri.Protocol));
}

bool TNetCookie::SameCookie(const TNetCookie& other) const {
    // Value, expiry and flags play no part, so a newer cookie with other attributes still counts
    // as the same.
    return base::SameText(Name, other.Name) && base::SameText(Domain, other.Domain) &&
           base::SameText(Path, other.Path);
}

bool DomainMatches(std::string_view host, std::string_view domain) {
    if (host.empty() || domain.empty())
        return false;
    if (base::SameText(host, domain))
        return true;
    return host.size() > domain.size() && base::SameText(host.substr(host.size() - domain.size()), domain) &&
           host[host.size() - domain.size() - 1] == '.' && !IsIPAddress(std::string(host));
}

// Example: cookie path "/docs" matches "/docs/a" (next character '/') but not "/docsx"; "/docs/"
// matches "/docs/a" by its own final '/'. The index is in range because a longer uriPath is the
// only way past the equality test.
bool PathMatches(std::string_view uriPath, std::string_view cookiePath) {
    if (uriPath == cookiePath)
        return true;
    return uriPath.starts_with(cookiePath) && !cookiePath.empty() &&
           (cookiePath.back() == '/' || uriPath[cookiePath.size()] == '/');
}

// Only a single trailing '/' is dropped. Examples: "/a/b/" gives "/a/b", "/a/b" stays "/a/b", and
// "/", "" or "a/b" give "/".
std::string DefaultCookiePath(const TNetURI& uri) {
    std::string path = uri.Path;
    if (!path.empty() && path.back() == '/')
        path.pop_back();
    return path.size() > 1 && path[0] == '/' ? path : std::string("/");
}

bool IsHTTPScheme(std::string_view protocol) {
    // The scheme is compared ignoring case, so "HTTPS" qualifies.
    return base::SameText(protocol, "http") || base::SameText(protocol, "https");
}

} // namespace http
