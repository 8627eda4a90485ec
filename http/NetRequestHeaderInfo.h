#pragma once
// The request's header fields, the merge of a request target into the connection's current URI,
// and the request head as it goes on the wire.
#include "http/NetAuthentication.h"
#include "http/NetEntityHeaderInfo.h"
#include "http/NetEntityRange.h"
#include "http/NetURI.h"

#include <memory>

namespace http {

enum class TNetHTTPProtocolVersion { pv1_0, pv1_1 };

class ENetUnknownProtocol : public ENetException {
public:
    ENetUnknownProtocol() : ENetException("Unknown Protocol") {}
};

// What a request needs besides its header fields.
struct TNetRequestLine {
    base::AnsiString Method;
    // The URL (or redirect location) on the way in, the request-line target on the way out.
    base::AnsiString RequestTarget;
    // Size of the body to upload, -1 without one.
    int64_t BodySize = -1;
    TNetHTTPProtocolVersion ProtocolVersion = TNetHTTPProtocolVersion::pv1_1;
};

inline constexpr const char* DefaultAccept = "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8";
inline constexpr const char* DefaultUserAgent = "Mozilla/3.0 (compatible; Tarvello)";

class TNetRequestHeaderInfo : public TNetEntityHeaderInfo {
public:
    TNetRequestHeaderInfo();

    // Resets Accept, UserAgent, AcceptCharSet, BasicAuthentication, Ranges and MethodOverride,
    // then the entity fields; the other request fields keep their values.
    void Clear() override;

    // Merges the request's target into the current URI (a relative target resolves against it),
    // replaces the target by the path and query, and sets Host, ContentLength and the
    // credentials. Returns the IP version of the target. Raises ENetUnknownProtocol for a scheme
    // without a known port, ENetException for a method that needs HTTP/1.1 under 1.0.
    TNetIPVersion Prepare(TNetRequestLine& line, TNetURI& current);

    // Empties the raw list and writes the fields into it in their fixed order.
    void SetHeaders();
    // The request line, every non-empty raw line, and the empty line, each ending in CR LF.
    base::AnsiString RequestHead(const TNetRequestLine& line) const;

    base::AnsiString Accept;
    base::AnsiString AcceptCharSet;
    base::AnsiString AcceptEncoding;
    base::AnsiString AcceptLanguage;
    base::AnsiString From;
    base::AnsiString Host;
    base::AnsiString Username;
    base::AnsiString Password;
    bool BasicAuthentication = false;
    base::AnsiString Referer;
    base::AnsiString UserAgent;
    base::AnsiString ProxyConnection;
    TNetEntityRanges Ranges;
    base::AnsiString MethodOverride;
    // Produces "Authorization"; a Basic object is attached on demand by SetHeaders.
    std::unique_ptr<TNetAuthentication> Authentication;
};

} // namespace http
