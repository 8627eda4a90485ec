#pragma once
// The request and reply records of one HTTP exchange, owned for the component by its protocol
// object and reused for every call.
#include "base/Stream.h"
#include "http/NetHeaderInfo.h"
#include "http/NetMetaHTTPEquiv.h"
#include "http/NetProxyConnectionInfo.h"

#include <string>

namespace http {

enum class TNetHTTPProtocolVersion { pv1_0, pv1_1 };
enum class TNetHTTPConnectionType { ckPlain, ckTls, ckProxy, ckTlsViaProxy };
enum class TNetHTTPWhatsNext { nsFollowRedirect, nsDone, nsRetryAuth };
// How a reply body is delimited, in the order of precedence.
enum class TNetBodyFraming { bfChunked, bfLength, bfMultipart, bfUntilClose };

class TNetHTTPRequest : public TNetRequestHeaderInfo {
public:
    std::string Method;
    // The URL given to the call (or a redirect's location), then the path and query to send.
    std::string RequestTarget;
    base::TStream* BodySource = nullptr;
    TNetHTTPConnectionType ConnectionKind = TNetHTTPConnectionType::ckPlain;
    std::string TunnelTarget;
    TNetIPVersion IPVersion = TNetIPVersion::Net_IPv4;

    // The method that the server acts on: the override when there is one.
    const std::string& EffectiveMethod() const { return MethodOverride.empty() ? Method : MethodOverride; }
};

class TNetHTTPResponse : public TNetResponseHeaderInfo {
public:
    // Also forgets what the previous body declared.
    void Clear() override;
    const std::string& StatusLine() const { return FStatusLine; }
    // Resets the code and takes the version from "HTTP/x.y".
    void SetStatusLine(std::string line);
    // The second word of the status line up to a ".", as a number; -1 when it is none.
    int StatusCode() const;
    TNetHTTPProtocolVersion ResponseVersion() const { return FResponseVersion; }
    TNetBodyFraming Framing() const;

    base::TStream* BodyStream = nullptr;
    // What the head of an HTML body declares with META HTTP-EQUIV.
    TNetMetaHTTPEquiv MetaHTTPEquiv;

private:
    std::string FStatusLine;
    mutable int FStatusCode = -1;
    TNetHTTPProtocolVersion FResponseVersion = TNetHTTPProtocolVersion::pv1_0;
};

class TNetHTTPProtocol {
public:
    TNetHTTPRequest Request;
    TNetHTTPResponse Response;
};

} // namespace http
