#pragma once
// The HTTP/1.1 client: one GET of an absolute URL into a caller's stream, with connection reuse,
// interim replies, redirects, credentials, every body framing, and the errors of final replies.
#include "base/Set.h"
#include "base/Stream.h"
#include "http/NetCookieManagerLink.h"
#include "http/NetHTTPProtocol.h"
#include "http/NetMarkupScan.h"
#include "http/NetTCPClient.h"
#include "http/NetURI.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace http {

enum class TNetHTTPOption {
    hoInProcessAuth,
    hoKeepOrigProtocol,
    hoForceEncodeParams,
    hoNonSSLProxyUseConnectVerb,
    hoNoParseMetaHTTPEquiv,
    hoWaitForUnexpectedData,
    hoTreat302Like303,
    hoNoProtocolErrorException,
    hoNoReadMultipartMIME,
    hoNoParseXmlCharset,
    hoWantProtocolErrorContent,
    hoNoReadChunked
};
using TNetHTTPOptions = base::Set<TNetHTTPOption>;

using TNetHTTPOnHeadersAvailable = std::function<void(base::TObject* Sender, const TNetHeaderList& AHeaders, bool& VContinue)>;
using TNetHTTPOnRedirectEvent = std::function<void(base::TObject* Sender, std::string& dest, int& NumRedirect, bool& Handled,
                                                   std::string& VMethod)>;
using TNetOnSelectAuthorization = std::function<void(base::TObject* Sender, const TNetAuthenticationClass*& AuthenticationClass,
                                                     const TNetHeaderList& AuthInfo)>;
using TNetOnAuthorization = std::function<void(base::TObject* Sender, TNetAuthentication& Authentication, bool& Handled)>;
using TNetOnChunkReceived = std::function<void(base::TObject* Sender, std::vector<uint8_t>& Chunk)>;

class TNetCustomHTTP : public TNetTCPClientCustom {
public:
    TNetCustomHTTP();
    ~TNetCustomHTTP() override;

    // GETs the absolute URL into the stream (none: the body is read and dropped). Final replies
    // outside 2xx raise ENetHTTPProtocolException unless their code is ignored.
    void Get(const std::string& url, base::TStream* stream, const std::set<int>& ignoredCodes = {});
    void PerformRequest(const std::string& method, const std::string& url, base::TStream* bodySource,
                        base::TStream* stream, const std::set<int>& ignoredCodes);

    TNetHTTPRequest& Request() { return FProtocol.Request; }
    TNetHTTPResponse& Response() { return FProtocol.Response; }
    int ResponseCode() const { return FProtocol.Response.StatusCode(); }
    const TNetURI& URL() const { return FURI; }
    // Whether the connection may carry the next request.
    bool ReuseConnection();

    TNetCookieManager* CookieManager() const { return FCookies.CookieManager(); }
    // Links a store the caller owns (none: unlinks); a store the component made itself is freed.
    void SetCookieManager(TNetCookieManager* manager) { FCookies.SetCookieManager(manager); }

    bool AllowCookies = true;
    bool HandleRedirects = false;
    int RedirectMaximum = 15;
    int MaxAuthRetries = 3;
    TNetHTTPProtocolVersion ProtocolVersion = TNetHTTPProtocolVersion::pv1_1;
    TNetHTTPOptions HTTPOptions{TNetHTTPOption::hoForceEncodeParams};
    TNetProxyConnectionInfo ProxyParams;
    // More header lines than this make the reply untrustworthy: it raises and the connection closes.
    int HeaderLineLimit = 255;
    int RedirectsTaken = 0;
    int AuthAttempts = 0;
    int ProxyAuthAttempts = 0;

    TNetHTTPOnHeadersAvailable OnHeadersAvailable;
    TNetHTTPOnRedirectEvent OnRedirect;
    TNetOnSelectAuthorization OnSelectAuthorization;
    TNetOnSelectAuthorization OnSelectProxyAuthorization;
    TNetOnAuthorization OnAuthorization;
    TNetOnAuthorization OnProxyAuthorization;
    TNetOnChunkReceived OnChunkReceived;

protected:
    void Notification(base::TComponent& component, base::TOperation operation) override;

private:
    bool IsProxyKind() const;
    std::string URIToCheck() const;
    void PrepareRequest();
    void ConnectToHost();
    void MakeTunnel();
    void EnsureConnected();
    void SendRequest(TNetHTTPRequest& request);
    void ReadReplyHead();
    void RetrieveHeaders();
    TNetHTTPWhatsNext ProcessResponse(const std::set<int>& ignoredCodes);
    bool ProduceCredentials(bool proxy);
    void RaiseProtocolError(const std::set<int>& ignoredCodes);
    bool BodyExpected();
    void ReadBody(base::TStream* target);
    // The body into BodyStream, scanned for what an HTML or XML document declares.
    void ReadBodyToStream();
    void ProcessBodyDeclarations(TNetBodyScan scan, const std::string& head);
    void ReadChunked(base::TStream* target);
    void ReadMultipart(base::TStream* target, const std::string& boundary);
    void DiscardBody() { ReadBody(nullptr); }
    TNetIOHandler& IO();

    TNetHTTPProtocol FProtocol;
    TNetURI FURI;
    TNetCookieManagerLink FCookies{*this};
};

class TNetHTTP : public TNetCustomHTTP {};

} // namespace http
