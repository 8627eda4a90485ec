/*
 * Merges each request target into the connection's current URI and derives Host, Content-Length
 * and credentials from it. It then writes the header fields and the request head in a fixed order.
 * Prepare fills Host before SetHeaders reads it, and SetHeaders fills the raw list that
 * RequestHead reads.
 */
#include "http/NetRequestHeaderInfo.h"

#include <arpa/inet.h>

#include <array>

namespace http {

using base::AnsiString;

namespace {

bool IsIPv6Address(const AnsiString& host) {
    in6_addr address;
    return inet_pton(AF_INET6, host.c_str(), &address) == 1;
}

bool IsDefaultPort(std::string_view protocol, std::string_view port) {
    return (base::SameText(protocol, "http") && port == "80") || (base::SameText(protocol, "https") && port == "443");
}

} // namespace

TNetRequestHeaderInfo::TNetRequestHeaderInfo() {
    Clear();
}

void TNetRequestHeaderInfo::Clear() {
    Accept = DefaultAccept;
    UserAgent = DefaultUserAgent;
    AcceptCharSet.clear();
    BasicAuthentication = false;
    Ranges.Clear();
    MethodOverride.clear();
    TNetEntityHeaderInfo::Clear();
}

TNetIPVersion TNetRequestHeaderInfo::Prepare(TNetRequestLine& line, TNetURI& current) {
    const TNetURI target(line.RequestTarget);
    // Credentials in the target replace the stored ones; a target without them keeps the earlier
    // Username and Password.
    if (!target.Username.empty()) {
        Username = target.Username;
        Password = target.Password;
    }
    current.Username = Username;
    current.Password = Password;

    current.Path = TNetURI::ResolvePath(current.Path, target.Path);
    current.Resource = target.Resource;
    current.Query = target.Query;
    // A relative target stays on the host it came from, with that host's address family.
    if (!target.Host.empty()) {
        current.Host = target.Host;
        current.IPVersion = target.IPVersion;
    }
    // A relative target keeps an https connection on https; any other current scheme becomes http.
    if (!target.Protocol.empty())
        current.Protocol = target.Protocol;
    else
        current.Protocol = base::SameText(current.Protocol, "https") ? "https" : "http";
    // The port is the target's own, else the default for an http or https target, else the current
    // port. For example, "/next" on a connection to port 8080 keeps 8080; with no port anywhere
    // the scheme counts as unknown.
    if (!target.Port.empty())
        current.Port = target.Port;
    else if (base::SameText(target.Protocol, "http") || base::SameText(target.Protocol, "https"))
        current.Port = AnsiString(TNetURI::DefaultPort(target.Protocol));
    else if (current.Port.empty())
        throw ENetUnknownProtocol();

    auto methodIs = [&](std::string_view name) {
        return base::SameText(line.Method, name) || base::SameText(MethodOverride, name);
    };
    // OPTIONS with resource "*" sends the asterisk form; every other request sends path and query.
    line.RequestTarget = methodIs("OPTIONS") && target.Resource == "*" ? AnsiString("*") : current.PathAndQuery();

    static constexpr std::array<const char*, 5> Methods11 = {"TRACE", "PUT", "OPTIONS", "DELETE", "PATCH"};
    // An override counts too, so a POST overridden to PUT still needs HTTP/1.1.
    if (line.ProtocolVersion != TNetHTTPProtocolVersion::pv1_1)
        for (const char* method : Methods11)
            if (methodIs(method))
                throw ENetException("Request method requires HTTP version 1.1");

    // Without a body, POST and PUT still get length 0 while other methods get -1; only the real
    // method is checked here, not the override.
    if (line.BodySize >= 0)
        ContentLength = line.BodySize;
    else
        ContentLength = base::SameText(line.Method, "POST") || base::SameText(line.Method, "PUT") ? 0 : -1;

    // Only an IPv6 literal is bracketed, and only a non-default port is appended. For example,
    // "::1" on port 8080 gives "[::1]:8080", while https on "443" gives the bare host.
    const bool bracketed = current.IPVersion == TNetIPVersion::Net_IPv6 && IsIPv6Address(current.Host);
    Host = bracketed ? "[" + current.Host + "]" : current.Host;
    if (!IsDefaultPort(current.Protocol, current.Port))
        Host += ":" + current.Port;
    return current.IPVersion;
}

void TNetRequestHeaderInfo::SetHeaders() {
    FRawHeaders.Clear();
    SetEntityHeaders();
    TNetHeaderList& raw = FRawHeaders;
    raw.SetNonEmpty("Proxy-Connection", ProxyConnection);
    raw.SetNonEmpty("Host", Host);
    raw.SetNonEmpty("Accept", Accept);
    raw.SetNonEmpty("Accept-Charset", AcceptCharSet);
    raw.SetNonEmpty("Accept-Encoding", AcceptEncoding);
    raw.SetNonEmpty("Accept-Language", AcceptLanguage);
    raw.SetNonEmpty("From", From);
    raw.SetNonEmpty("Referer", Referer);
    raw.SetNonEmpty("User-Agent", UserAgent);
    raw.SetNonEmpty("Range", Ranges.Text());
    // If-Modified-Since is sent only when LastModified is positive.
    if (LastModified > 0)
        raw.SetValue("If-Modified-Since", DateTimeToHTTPDate(LastModified));
    raw.SetNonEmpty("Authorization", AuthorizationValue(Authentication, BasicAuthentication, Username, Password));
    raw.SetNonEmpty("X-HTTP-Method-Override", MethodOverride);
}

AnsiString TNetRequestHeaderInfo::RequestHead(const TNetRequestLine& line) const {
    AnsiString head = line.Method + " " + line.RequestTarget + " HTTP/" +
                      (line.ProtocolVersion == TNetHTTPProtocolVersion::pv1_0 ? "1.0" : "1.1") + "\r\n";
    // Empty folded lines are skipped so no blank line ends the head early.
    for (const AnsiString& header : FRawHeaders.FoldedLines())
        if (!header.empty())
            head += header + "\r\n";
    return head + "\r\n";
}

} // namespace http
