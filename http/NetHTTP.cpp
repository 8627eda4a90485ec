/*
 * Runs HTTP/1.x exchanges over a TCP client. PerformRequest loops: PrepareRequest resolves the URL
 * against FURI and fills the request, ConnectToHost picks a direct, proxy or tunnel target,
 * (re)connects and sends the head and body, ReadReplyHead reads the status line and headers past
 * interim replies, and ProcessResponse decides between done, a redirect and an authentication
 * retry, reading or discarding the body. FProtocol's request and response and FURI carry state
 * from one round to the next, and the retry counters are reset at each PerformRequest. Body
 * reading is chosen by the reply's framing: length, chunked, multipart or until close.
 */
#include "http/NetHTTP.h"

#include "base/Format.h"
#include "base/Text.h"
#include "http/NetBodyScanStream.h"
#include "http/NetExceptions.h"
#include "http/NetIOHandlerRegistry.h"
#include "http/NetSSLIOHandlerSocketBase.h"

#include <algorithm>
#include <charconv>

namespace http {
namespace {

// Exact, case-sensitive comparison: "get" matches no "GET" entry.
bool OneOf(const std::string& method, std::initializer_list<const char*> names) {
    return std::any_of(names.begin(), names.end(), [&](const char* name) { return method == name; });
}

// A chunk-size line: hexadecimal digits before any ";" extension. A size that is not a number or
// does not fit 64 bits makes the body unreadable, so it raises rather than ending the body early.
int64_t ParseChunkSize(const std::string& line) {
    // Extensions and spaces are cut before parsing: "1a ; name=x" yields 26.
    const std::string digits = base::Trim(std::string_view(line).substr(0, line.find(';')));
    uint64_t size = 0;
    // In base 16 from_chars takes no "0x" prefix, so "0x1a" stops at "x" and the end check raises.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), size, 16);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
        size > uint64_t(INT64_MAX))
        throw ENetHTTPMalformedReply("Invalid chunk size.");
    return int64_t(size);
}

// Takes in the first bytes of an error body. The body only explains the error, and the length the
// server declares must not decide how much memory is set aside for it (the reader sizes its target
// to that length before reading).
class TErrorContentStream : public base::TStream {
public:
    // 1 << 20 is 1048576 bytes of error text at most.
    static constexpr size_t Limit = 1 << 20;

    // The stream only collects; nothing reads it back.
    int64_t Read(void*, int64_t) override { return 0; }
    int64_t Write(const void* buffer, int64_t count) override {
        // Text is kept only for writes at its end while under Limit: with 1048000 bytes held, a
        // 1000-byte write keeps 576. Position and size still advance by the full count, so the
        // writer sees every byte taken.
        if (FPosition == int64_t(FText.size()) && FText.size() < Limit)
            FText.append(static_cast<const char*>(buffer), size_t(std::min<int64_t>(count, int64_t(Limit - FText.size()))));
        FPosition += count;
        FSize = std::max(FSize, FPosition);
        return count;
    }
    int64_t Seek(int64_t offset, base::TSeekOrigin origin) override {
        // Offsets from soBeginning count from 0.
        FPosition = offset + (origin == base::TSeekOrigin::soCurrent ? FPosition : origin == base::TSeekOrigin::soEnd ? FSize : 0);
        return FPosition;
    }
    // Growing only records the size and sets aside no memory; shrinking cuts the kept text to
    // match.
    void SetSize(int64_t size) override {
        FSize = size;
        if (size < int64_t(FText.size()))
            FText.resize(size_t(size));
    }
    int64_t Size() override { return FSize; }
    const std::string& Text() const { return FText; }

private:
    std::string FText;
    int64_t FPosition = 0;
    int64_t FSize = 0;
};

// A server that keeps answering "100 Continue" must not keep the client reading for ever.
constexpr int kMaxInterimReplies = 20;

// A length is one decimal number of 0 or more that fits 64 bits; anything else cannot frame a body.
bool IsContentLength(const std::string& value) {
    // from_chars already refuses "+", but both signs are refused explicitly; the end test refuses
    // "10 " or "1e3", and a value past 64 bits is an error.
    int64_t length = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), length);
    return !value.empty() && value[0] != '-' && value[0] != '+' && error == std::errc() &&
           end == value.data() + value.size();
}

// The status line of an HTTP/1.x reply: the version, a space, then the rest.
bool IsStatusLineOfVersion1(const std::string& line) {
    // At least one character must follow the space: "HTTP/1.1 200" passes, "HTTP/2 200" and
    // "HTTP/1.1" do not. The prefix is matched without case.
    return line.size() > 9 && base::SameText(line.substr(0, 7), "HTTP/1.") && line[7] >= '0' && line[7] <= '9' &&
           line[8] == ' ';
}

} // namespace

TNetCustomHTTP::TNetCustomHTTP() = default;

TNetCustomHTTP::~TNetCustomHTTP() {
    if (IOHandler() && IOHandler()->Opened())
        IOHandler()->Close();
}

// Throws rather than returning null, so callers can hold a reference.
TNetIOHandler& TNetCustomHTTP::IO() {
    if (!IOHandler())
        throw ENetNotConnected();
    return *IOHandler();
}

void TNetCustomHTTP::Notification(base::TComponent& component, base::TOperation operation) {
    TNetTCPClientCustom::Notification(component, operation);
    // The cookie manager is told too, so it can drop a component that goes away.
    FCookies.Notification(component, operation);
}

bool TNetCustomHTTP::IsProxyKind() const {
    const TNetHTTPConnectionType kind = FProtocol.Request.ConnectionKind;
    return kind == TNetHTTPConnectionType::ckProxy || kind == TNetHTTPConnectionType::ckTlsViaProxy;
}

void TNetCustomHTTP::Get(const std::string& url, base::TStream* stream, const std::set<int>& ignoredCodes) {
    PerformRequest("GET", url, nullptr, stream, ignoredCodes);
}

void TNetCustomHTTP::PerformRequest(const std::string& method, const std::string& url, base::TStream* bodySource,
                                    base::TStream* stream, const std::set<int>& ignoredCodes) {
    // Counters restart for each call, so redirect and retry limits apply per request.
    RedirectsTaken = AuthAttempts = ProxyAuthAttempts = 0;
    // Kept so a redirect can rewind the caller's stream to where it started.
    const int64_t startPosition = stream ? stream->Position() : 0;
    TNetHTTPRequest& request = FProtocol.Request;
    request.RequestTarget = url;
    request.Method = method;
    request.BodySource = bodySource;
    FProtocol.Response.BodyStream = stream;
    try {
        for (;;) {
            PrepareRequest();
            if (auto* tls = dynamic_cast<TNetSSLIOHandlerSocketBase*>(IOHandler()))
                tls->URIToCheck = URIToCheck();
            ConnectToHost();
            ReadReplyHead();
            const TNetHTTPWhatsNext next = ProcessResponse(ignoredCodes);
            if (next == TNetHTTPWhatsNext::nsDone)
                break;
            if (next == TNetHTTPWhatsNext::nsFollowRedirect) {
                if (stream) {
                    // Anything a redirect's body wrote is cut off, so the final stream holds only
                    // the last reply's body.
                    stream->SetPosition(startPosition);
                    stream->SetSize(startPosition);
                }
                // A new location starts a fresh authentication count; RedirectsTaken keeps
                // counting.
                AuthAttempts = ProxyAuthAttempts = 0;
            } else {
                // PrepareRequest and ConnectToHost rewrite RequestTarget into a path or full URI,
                // so an authentication retry starts again from the original URL.
                request.RequestTarget = url;
            }
        }
    } catch (const std::bad_alloc&) {
        // The reply is left part-read, so the connection is dropped rather than judged for reuse.
        Disconnect();
        throw ENetException("Not enough memory for the reply.");
    } catch (...) {
        // On any other error the connection is kept only when ReuseConnection allows it.
        if (!ReuseConnection())
            Disconnect();
        throw;
    }
    if (!ReuseConnection())
        Disconnect();
}

// The URL that a TLS transport checks the server's certificate against; without a host there is
// nothing to check, and the connect refuses it with its own error.
std::string TNetCustomHTTP::URIToCheck() const {
    return FURI.Host.empty() ? std::string() : FURI.GetFullURI(false, false);
}

void TNetCustomHTTP::PrepareRequest() {
    TNetHTTPRequest& request = FProtocol.Request;
    // A CR or LF would end the request line early and let the rest be sent as header lines.
    if (request.RequestTarget.find_first_of("\r\n") != std::string::npos)
        throw ENetURIException("The URL holds a line break.");
    TNetURI uri(request.RequestTarget);
    // The NUL is added as std::string(1, '\0') because inside the literal it would end the string.
    if (uri.Host.find_first_of(std::string(" \t\x7F") + std::string(1, '\0')) != std::string::npos ||
        std::any_of(uri.Host.begin(), uri.Host.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
        throw ENetURIException("The host name holds a space or a control character.");
    uri.Path = TNetURI::EncodeForWire(uri.Path);
    uri.Resource = TNetURI::EncodeForWire(uri.Resource);
    uri.Query = TNetURI::EncodeForWire(uri.Query);
    // Credentials in the URL replace the request's only when the URL names a user.
    if (!uri.Username.empty()) {
        request.Username = uri.Username;
        request.Password = uri.Password;
    }
    FURI.Username = request.Username;
    FURI.Password = request.Password;
    // The new path is resolved against the previous one, so a relative redirect location lands
    // beside the page that gave it.
    FURI.Path = TNetURI::ResolvePath(FURI.Path, uri.Path);
    FURI.Resource = uri.Resource;
    FURI.Query = uri.Query;
    if (!uri.Host.empty()) {
        FURI.Host = uri.Host;
        // A relative location keeps the host, and with it the host's IP version.
        FURI.IPVersion = uri.IPVersion;
    }
    // With no scheme in the URL, an earlier https is kept and anything else becomes http.
    if (!uri.Protocol.empty())
        FURI.Protocol = uri.Protocol;
    else
        FURI.Protocol = base::SameText(FURI.Protocol, "https") ? "https" : "http";
    if (!uri.Port.empty())
        FURI.Port = uri.Port;
    else if (base::SameText(uri.Protocol, "http"))
        FURI.Port = "80";
    else if (base::SameText(uri.Protocol, "https"))
        FURI.Port = "443";
    else if (FURI.Port.empty())
        throw ENetUnknownProtocol();

    const std::string& method = request.EffectiveMethod();
    // "OPTIONS *" keeps the asterisk form instead of a path.
    request.RequestTarget = method == "OPTIONS" && uri.Resource == "*" ? "*" : FURI.GetPathAndParams();
    request.IPVersion = FURI.IPVersion;
    if (OneOf(method, {"TRACE", "PUT", "OPTIONS", "DELETE", "PATCH"}) && ProtocolVersion != TNetHTTPProtocolVersion::pv1_1)
        throw ENetHTTPVersionRequired();
    // POST and PUT without a body send length 0; other methods without one get -1, which
    // HasContentLength treats as no length.
    if (request.BodySource)
        request.ContentLength = request.BodySource->Size();
    else
        request.ContentLength = request.Method == "POST" || request.Method == "PUT" ? 0 : -1;

    // An IPv6 literal is bracketed in Host: "::1" becomes "[::1]".
    const bool bracketed = FURI.IPVersion == TNetIPVersion::Net_IPv6 && TNetStack::Instance().IsIP(FURI.Host, TNetIPVersion::Net_IPv6);
    request.Host = bracketed ? "[" + FURI.Host + "]" : FURI.Host;
    const bool defaultPort = (base::SameText(FURI.Protocol, "http") && FURI.Port == "80") ||
                             (base::SameText(FURI.Protocol, "https") && FURI.Port == "443");
    if (!defaultPort)
        request.Host += ":" + FURI.Port;
}

void TNetCustomHTTP::ConnectToHost() {
    TNetHTTPRequest& request = FProtocol.Request;
    // The CONNECT target is always host:port, even for a default port.
    const std::string tunnelTarget = FURI.Host + ":" + FURI.Port;
    const bool secure = base::SameText(FURI.Protocol, "https");
    std::string targetHost;
    uint16_t targetPort;
    TNetHTTPConnectionType kind;
    if (ProxyParams.ProxyServer().empty()) {
        // A socket of another IP version cannot serve the new host.
        if (Connected() && Socket() && Socket()->Binding() && Socket()->Binding()->IPVersion != FURI.IPVersion)
            Disconnect();
        targetHost = FURI.Host;
        unsigned port = 0;
        const auto [end, error] = std::from_chars(FURI.Port.data(), FURI.Port.data() + FURI.Port.size(), port);
        targetPort = error == std::errc() && end == FURI.Port.data() + FURI.Port.size() && port <= 65535 ? uint16_t(port) : 80;
        kind = secure ? TNetHTTPConnectionType::ckTls : TNetHTTPConnectionType::ckPlain;
    } else {
        targetHost = ProxyParams.ProxyServer();
        targetPort = ProxyParams.ProxyPort();
        kind = secure ? TNetHTTPConnectionType::ckTlsViaProxy : TNetHTTPConnectionType::ckProxy;
    }
    // An open connection is reused only for the same endpoint, the same connection kind and,
    // through a tunnel, the same tunnel target.
    if ((!base::SameText(targetHost, Host) || targetPort != Port) && Connected())
        Disconnect();
    Host = targetHost;
    Port = targetPort;
    if (kind != request.ConnectionKind && Connected())
        Disconnect();
    if (kind == TNetHTTPConnectionType::ckTlsViaProxy && tunnelTarget != request.TunnelTarget && Connected())
        Disconnect();
    request.TunnelTarget = tunnelTarget;
    request.ConnectionKind = kind;

    // HTTP/1.0 closes by default, so keep-alive must be asked for; a Connection value the caller
    // set is left alone.
    const bool keepAlive10 = ProtocolVersion == TNetHTTPProtocolVersion::pv1_0 && request.Connection.empty();
    bool tunnel = false;
    switch (kind) {
    case TNetHTTPConnectionType::ckPlain:
    case TNetHTTPConnectionType::ckTls:
        if (keepAlive10)
            request.Connection = "keep-alive";
        break;
    case TNetHTTPConnectionType::ckProxy:
        // A plain proxy needs the absolute URI as the request target.
        request.RequestTarget = FURI.GetFullURI(false, false);
        if (keepAlive10)
            request.ProxyConnection = "keep-alive";
        // An open connection to the proxy already carries any tunnel made earlier, so CONNECT is
        // only sent on a new one.
        tunnel = HTTPOptions.Contains(TNetHTTPOption::hoNonSSLProxyUseConnectVerb) && !Connected();
        break;
    case TNetHTTPConnectionType::ckTlsViaProxy:
        tunnel = !Connected();
        break;
    }
    // "gzip" becomes "gzip, identity", so an unencoded reply stays acceptable; an empty value is
    // left empty.
    if (!request.AcceptEncoding.empty() && request.AcceptEncoding.find("identity") == std::string::npos)
        request.AcceptEncoding += ", identity";
    // The tunnel is made first; the real request then goes through it.
    if (tunnel)
        MakeTunnel();
    else
        EnsureConnected();
    SendRequest(request);
}

void TNetCustomHTTP::MakeTunnel() {
    const TNetHTTPRequest& request = FProtocol.Request;
    // CONNECT is built as its own request from a few of the real one's fields; the real request's
    // body and headers are not sent to the proxy.
    TNetHTTPRequest connect;
    connect.UserAgent = request.UserAgent;
    connect.Host = request.Host;
    connect.Pragma = "no-cache";
    connect.RequestTarget = request.TunnelTarget;
    connect.Method = "CONNECT";
    connect.ProxyConnection = "keep-alive";
    connect.ConnectionKind = request.ConnectionKind;
    TNetHTTPResponse& response = FProtocol.Response;
    for (;;) {
        EnsureConnected();
        SendRequest(connect);
        const std::string statusLine = IO().ReadLn();
        // A proxy that said nothing in time confirmed no tunnel.
        if (IO().ReadLnTimedOut())
            throw ENetReadTimeout();
        if (statusLine.empty()) {
            response.Clear();
            response.SetStatusLine("HTTP/1.0 200 OK");
            response.Connection = "close";
        } else {
            response.SetStatusLine(statusLine);
            RetrieveHeaders();
            FCookies.StoreReplyCookies(AllowCookies, response.RawHeaders, FURI);
        }
        // Any 2xx confirms the tunnel.
        if (response.StatusCode() / 100 == 2)
            break;
        // When ProcessResponse returns instead of raising, as after a 407 for which credentials
        // were produced, CONNECT is sent again on the next round.
        ProcessResponse({});
    }
    auto* tls = dynamic_cast<TNetSSLIOHandlerSocketBase*>(IOHandler());
    // With the tunnel up, pass-through is turned off so TLS starts over it.
    if (request.ConnectionKind == TNetHTTPConnectionType::ckTlsViaProxy && tls)
        tls->SetPassThrough(false);
}

void TNetCustomHTTP::EnsureConnected() {
    if (!ReuseConnection())
        Disconnect();
    // Bytes left from an earlier reply must not be read as part of this one.
    if (IOHandler())
        IOHandler()->InputBuffer().Clear();
    // Notices a close by the peer, so Connected below reflects it.
    CheckForGracefulDisconnect(false);
    if (Connected())
        return;
    // Through a proxy the socket goes to the proxy, whatever the target's address family.
    if (!IsProxyKind())
        IPVersion = FURI.IPVersion;
    const TNetHTTPConnectionType kind = FProtocol.Request.ConnectionKind;
    const std::string uri = URIToCheck();
    if (kind == TNetHTTPConnectionType::ckTls || kind == TNetHTTPConnectionType::ckTlsViaProxy) {
        // When no handler is set, the registry supplies a TLS one; if it has none, the cast below
        // fails and raises.
        if (!IOHandler())
            if (std::unique_ptr<TNetSSLIOHandlerSocketBase> tls = TNetIOHandlerRegistry::MakeOf<TNetSSLIOHandlerSocketBase>())
                SetManagedIOHandler(std::move(tls));
        auto* tls = dynamic_cast<TNetSSLIOHandlerSocketBase*>(IOHandler());
        if (!tls)
            throw ENetIOHandlerPropInvalid();
        tls->URIToCheck = uri;
        // Through a proxy, pass-through stays on until MakeTunnel has the tunnel up.
        tls->SetPassThrough(kind == TNetHTTPConnectionType::ckTlsViaProxy);
    } else if (auto* tls = dynamic_cast<TNetSSLIOHandlerSocketBase*>(IOHandler())) {
        tls->SetPassThrough(true);
        tls->URIToCheck = uri;
    }
    Connect();
}

void TNetCustomHTTP::SendRequest(TNetHTTPRequest& request) {
    // The authentication object is given this request's method and target before the headers are
    // built from it.
    if (request.Authentication) {
        request.Authentication->Method = request.Method;
        request.Authentication->Uri = request.RequestTarget;
    }
    request.SetHeaders();
    // Proxy authorization and cookies are added after SetHeaders so they sit in the raw lines that
    // are written.
    const std::string proxyAuthorization = ProxyParams.AuthorizationHeader();
    if (!proxyAuthorization.empty())
        request.RawHeaders.SetValue("Proxy-Authorization", proxyAuthorization);
    FCookies.AddRequestCookies(AllowCookies, FURI, request.RawHeaders);
    TNetIOHandler& io = IO();
    // Only a buffer opened here is closed or cancelled here, so an outer caller's buffering is
    // left as it was.
    const bool ownBuffer = !io.WriteBufferingActive();
    if (ownBuffer)
        io.WriteBufferOpen();
    try {
        io.WriteLn(request.Method + " " + request.RequestTarget + " HTTP/" +
                   (ProtocolVersion == TNetHTTPProtocolVersion::pv1_0 ? "1.0" : "1.1"));
        // An empty line would end the head early, so none is written from the list.
        for (const std::string& line : request.RawHeaders.Lines())
            if (!line.empty())
                io.WriteLn(line);
        io.WriteLn("");
        if (ownBuffer)
            io.WriteBufferClose();
    } catch (...) {
        // A failed head is dropped rather than sent in part.
        if (ownBuffer)
            io.WriteBufferCancel();
        throw;
    }
    // The body follows only after the buffered head has been flushed.
    if (request.BodySource)
        io.Write(*request.BodySource, 0);
}

void TNetCustomHTTP::ReadReplyHead() {
    TNetHTTPResponse& response = FProtocol.Response;
    for (int interim = 0;; ++interim) {
        // Up to 20 interim replies pass; a 21st raises before the next line is read.
        if (interim > kMaxInterimReplies)
            throw ENetHTTPMalformedReply(base::Format("More than %d interim replies.", kMaxInterimReplies));
        const std::string line = IO().ReadLn();
        if (IO().ReadLnTimedOut())
            throw ENetReadTimeout();
        if (line.empty())
            throw ENetHTTPMalformedReply("Empty status line.");
        if (!IsStatusLineOfVersion1(line))
            throw ENetHTTPMalformedReply("Not an HTTP/1.x status line.");
        response.SetStatusLine(line);
        RetrieveHeaders();
        FCookies.StoreReplyCookies(AllowCookies, response.RawHeaders, FURI);
        // 1xx replies have their headers and cookies taken, then the next status line is read.
        if (response.StatusCode() / 100 != 1)
            return;
    }
}

void TNetCustomHTTP::RetrieveHeaders() {
    TNetHTTPResponse& response = FProtocol.Response;
    response.Clear();
    TNetIOHandler& io = IO();
    try {
        for (int count = 0;; ++count) {
            const std::string line = io.ReadLn();
            if (io.ReadLnTimedOut())
                throw ENetReadTimeout();
            if (line.empty())
                break;
            // Checked only for header lines, so exactly HeaderLineLimit of them are allowed and
            // the next raises.
            if (count == HeaderLineLimit)
                throw ENetHTTPMalformedReply(base::Format("More than %d header lines.", HeaderLineLimit));
            response.RawHeaders.Add(line);
        }
    } catch (const ENetConnClosedGracefully&) {
        // A head cut off before its empty line cannot frame a body: what follows could be the
        // rest of a header line taken for content.
        io.Close();
        throw ENetHTTPMalformedReply("Connection closed inside the reply head.");
    } catch (...) {
        // After any failure mid-head the stream position is unknown, so the connection cannot
        // serve another reply.
        io.Close();
        throw;
    }
    response.ProcessHeaders();
    // Two lengths for one body: either may be the lie, so the body cannot be framed.
    const std::vector<std::string> lengths = response.RawHeaders.AllValues("Content-Length");
    // Identical repeats such as "10" and "10" pass; "10" and "12" raise.
    if (std::any_of(lengths.begin(), lengths.end(), [&](const std::string& v) { return v != lengths.front(); })) {
        io.Close();
        throw ENetHTTPMalformedReply("Conflicting Content-Length values.");
    }
    // The agreed value must still be a plain decimal: "-1", "+5" and "1e3" are refused.
    if (!lengths.empty() && !IsContentLength(lengths.front())) {
        io.Close();
        throw ENetHTTPMalformedReply("Invalid Content-Length value.");
    }
}

TNetHTTPWhatsNext TNetCustomHTTP::ProcessResponse(const std::set<int>& ignoredCodes) {
    TNetHTTPRequest& request = FProtocol.Request;
    TNetHTTPResponse& response = FProtocol.Response;
    if (OnHeadersAvailable) {
        bool proceed = true;
        OnHeadersAvailable(this, response.RawHeaders, proceed);
        if (!proceed) {
            // The body is left unread, so the connection is marked to close rather than be reused.
            response.Connection = "close";
            return TNetHTTPWhatsNext::nsDone;
        }
    }
    const int code = response.StatusCode();
    // 304 is no redirect; a 3xx without Location cannot be followed and is reported as an error.
    if (code / 100 == 3 && code != 304) {
        if (response.Location.empty()) {
            RaiseProtocolError(ignoredCodes);
            return TNetHTTPWhatsNext::nsDone;
        }
        // Counted before the event, so the first redirect is number 1; the event may change the
        // location, the method and whether it is handled.
        ++RedirectsTaken;
        std::string location = response.Location;
        std::string method = request.Method;
        int number = RedirectsTaken;
        bool handled = HandleRedirects;
        base::Fire(OnRedirect, this, location, number, handled, method);
        if (!handled) {
            RaiseProtocolError(ignoredCodes);
            return TNetHTTPWhatsNext::nsDone;
        }
        TNetHTTPWhatsNext next = TNetHTTPWhatsNext::nsDone;
        // The redirect that brings RedirectsTaken up to RedirectMaximum is not followed: with a
        // maximum of 5, four are followed and the fifth ends the request with its Location kept.
        if (HandleRedirects && RedirectsTaken < RedirectMaximum) {
            next = TNetHTTPWhatsNext::nsFollowRedirect;
            request.RequestTarget = location;
            // 303, and 302 when so configured, repeat as a GET without a body; other codes keep
            // the method the event left.
            if (code == 303 || (code == 302 && HTTPOptions.Contains(TNetHTTPOption::hoTreat302Like303))) {
                request.BodySource = nullptr;
                request.Method = "GET";
            } else {
                request.Method = method;
            }
            request.MethodOverride.clear();
        } else {
            response.Location = location;
        }
        // The redirect's body is drained so the connection can carry the next request.
        if (Connected() && BodyExpected())
            DiscardBody();
        return next;
    }
    bool retry = false;
    if (code / 100 != 2) {
        if (code == 401 || code == 407) {
            const bool proxy = code == 407;
            // A spent retry limit or no usable credentials ends in the protocol error, with the
            // stale authentication dropped so the next request starts afresh.
            if ((proxy ? ProxyAuthAttempts : AuthAttempts) >= MaxAuthRetries || !ProduceCredentials(proxy)) {
                (proxy ? ProxyParams.Authentication : request.Authentication).reset();
                RaiseProtocolError(ignoredCodes);
                return TNetHTTPWhatsNext::nsDone;
            }
            // Without hoInProcessAuth the 401 or 407 falls through below and its body is read as
            // the result.
            retry = HTTPOptions.Contains(TNetHTTPOption::hoInProcessAuth);
        } else {
            RaiseProtocolError(ignoredCodes);
            return TNetHTTPWhatsNext::nsDone;
        }
    }
    if (retry) {
        if (BodyExpected())
            DiscardBody();
        return TNetHTTPWhatsNext::nsRetryAuth;
    }
    if (BodyExpected()) {
        // HEAD and 204 bodies are drained even when data arrived, never handed to the caller.
        if (request.EffectiveMethod() == "HEAD" || code == 204)
            DiscardBody();
        else
            ReadBodyToStream();
    }
    return TNetHTTPWhatsNext::nsDone;
}

bool TNetCustomHTTP::ProduceCredentials(bool proxy) {
    TNetHTTPResponse& response = FProtocol.Response;
    // Counted before anything can fail, so failed attempts also use up the limit.
    ++(proxy ? ProxyAuthAttempts : AuthAttempts);
    std::unique_ptr<TNetAuthentication>& authentication = proxy ? ProxyParams.Authentication : FProtocol.Request.Authentication;
    if (!authentication) {
        const TNetHeaderList& challenges = proxy ? response.ProxyAuthenticate : response.WWWAuthenticate;
        const TNetAuthenticationClass* chosen = nullptr;
        // The first challenge, in header order, whose scheme (the text before the first space) has
        // a known class wins.
        for (const std::string& challenge : challenges.Lines()) {
            chosen = FindAuthClass(challenge.substr(0, challenge.find(' ')));
            if (chosen)
                break;
        }
        // The event sees the challenges and may change the chosen class, including to none.
        base::Fire(proxy ? OnSelectProxyAuthorization : OnSelectAuthorization, this, chosen, challenges);
        if (!chosen)
            return false;
        authentication = chosen->Create();
        authentication->Username = proxy ? ProxyParams.ProxyUsername : FProtocol.Request.Username;
        authentication->Password = proxy ? ProxyParams.ProxyPassword : FProtocol.Request.Password;
    }
    const TNetOnAuthorization& event = proxy ? OnProxyAuthorization : OnAuthorization;
    // Once the event has run, credentials are taken back from the authentication object and a
    // retry is allowed.
    if (event) {
        bool handled = false;
        event(this, *authentication, handled);
        if (proxy) {
            ProxyParams.ProxyUsername = authentication->Username;
            ProxyParams.ProxyPassword = authentication->Password;
        } else {
            FProtocol.Request.Username = authentication->Username;
            FProtocol.Request.Password = authentication->Password;
        }
        return true;
    }
    // Without an event, a retry needs a password that is not blank after trimming.
    return !base::Trim(authentication->Password).empty();
}

void TNetCustomHTTP::RaiseProtocolError(const std::set<int>& ignoredCodes) {
    TNetHTTPResponse& response = FProtocol.Response;
    const int code = response.StatusCode();
    // Suppressed codes raise nothing; the body goes to the caller's stream only when asked for,
    // otherwise it is drained.
    if (HTTPOptions.Contains(TNetHTTPOption::hoNoProtocolErrorException) || ignoredCodes.count(code)) {
        if (!BodyExpected())
            return;
        if (HTTPOptions.Contains(TNetHTTPOption::hoWantProtocolErrorContent))
            ReadBodyToStream();
        else
            DiscardBody();
        return;
    }
    // The error body is read into a stream that keeps at most Limit bytes, whatever length the
    // server declares.
    TErrorContentStream content;
    try {
        if (BodyExpected())
            ReadBody(&content);
    } catch (const ENetConnClosedGracefully&) {
        Disconnect();
    } catch (const ENetHTTPBodyTruncated&) {
        Disconnect(); // the status line is the error; a cut-off text still explains it
    } catch (...) {
        Disconnect();
        throw;
    }
    std::string text = content.Text();
    // UTF-8 text is converted so the exception carries ANSI text like its other fields.
    if (base::SameText(response.CharSet, "utf-8"))
        text = base::Utf8ToAnsi(text);
    throw ENetHTTPProtocolException(response.StatusLine(), code, text);
}

bool TNetCustomHTTP::BodyExpected() {
    TNetHTTPResponse& response = FProtocol.Response;
    const TNetHTTPRequest& request = FProtocol.Request;
    bool expected = true;
    switch (response.Framing()) {
    case TNetBodyFraming::bfChunked:
        expected = !HTTPOptions.Contains(TNetHTTPOption::hoNoReadChunked);
        break;
    case TNetBodyFraming::bfLength:
        // A declared length of 0 means no body to read.
        expected = response.ContentLength > 0;
        break;
    case TNetBodyFraming::bfMultipart:
        expected = !HTTPOptions.Contains(TNetHTTPOption::hoNoReadMultipartMIME);
        break;
    case TNetBodyFraming::bfUntilClose:
        break;
    }
    if (!expected || !IOHandler())
        return false;
    const int code = response.StatusCode();
    const std::string& method = request.EffectiveMethod();
    TNetIOHandler& io = IO();
    // HEAD, 1xx, 204 and 304 carry no body; only hoWaitForUnexpectedData makes a short check (100)
    // for stray bytes.
    if (method == "HEAD" || code / 100 == 1 || code == 204 || code == 304)
        return HTTPOptions.Contains(TNetHTTPOption::hoWaitForUnexpectedData) &&
               (!io.InputBufferIsEmpty() || io.CheckForDataOnSource(100));
    // A redirect may or may not send a body, so it waits longer (5000) for data before draining.
    if (code / 100 == 3)
        return !io.InputBufferIsEmpty() || io.CheckForDataOnSource(5000);
    return true;
}

void TNetCustomHTTP::ReadBody(base::TStream* target) {
    TNetHTTPResponse& response = FProtocol.Response;
    TNetIOHandler& io = IO();
    switch (response.Framing()) {
    case TNetBodyFraming::bfChunked:
        ReadChunked(target);
        break;
    case TNetBodyFraming::bfLength:
        try {
            io.ReadStream(target, response.ContentLength);
        } catch (const ENetConnClosedGracefully&) {
            // A close before the declared length is reached leaves the body unusable.
            throw ENetHTTPBodyTruncated();
        }
        break;
    case TNetBodyFraming::bfMultipart:
        ReadMultipart(target, ExtractHeaderSubItem(response.ContentType, "boundary"));
        break;
    case TNetBodyFraming::bfUntilClose:
        // With no framing, the body is all data up to the close.
        io.ReadStream(target, -1, true);
        break;
    }
}

void TNetCustomHTTP::ReadBodyToStream() {
    TNetHTTPResponse& response = FProtocol.Response;
    // Only a body headed for the caller's stream is scanned for charset declarations, and options
    // can turn either scan off.
    TNetBodyScan scan = response.BodyStream ? BodyScanFor(response.ContentType) : TNetBodyScan::bsNone;
    if ((scan == TNetBodyScan::bsHTML && HTTPOptions.Contains(TNetHTTPOption::hoNoParseMetaHTTPEquiv)) ||
        (scan == TNetBodyScan::bsXML && HTTPOptions.Contains(TNetHTTPOption::hoNoParseXmlCharset)))
        scan = TNetBodyScan::bsNone;
    if (scan == TNetBodyScan::bsNone) {
        ReadBody(response.BodyStream);
        return;
    }
    // The scanning stream passes bytes on to the caller's stream and keeps the start, which is
    // read once the body is complete.
    TNetBodyScanStream scanned(*response.BodyStream);
    ReadBody(&scanned);
    ProcessBodyDeclarations(scan, scanned.Head());
}

// The reply's own charset outranks what the document says of itself; a declaration only fills
// in a charset the reply left out.
void TNetCustomHTTP::ProcessBodyDeclarations(TNetBodyScan scan, const std::string& head) {
    TNetHTTPResponse& response = FProtocol.Response;
    std::string declared;
    if (scan == TNetBodyScan::bsHTML) {
        response.MetaHTTPEquiv.ProcessMetaHTTPEquiv(head);
        // Meta http-equiv tags can set cookies like reply headers.
        FCookies.StoreReplyCookies(AllowCookies, response.MetaHTTPEquiv.RawHeaders, FURI);
        declared = response.MetaHTTPEquiv.CharSet;
    } else {
        declared = ScanXmlEncoding(head);
    }
    if (response.CharSet.empty())
        response.CharSet = declared;
}

void TNetCustomHTTP::ReadChunked(base::TStream* target) {
    TNetIOHandler& io = IO();
    DoStatus(TNetStatus::hsStatusText, "Chunk Started");
    TNetWorkScope work(*this, TWorkMode::wmRead, 0);
    try {
        for (;;) {
            const int64_t size = ParseChunkSize(io.ReadLn());
            // Size 0 is the last chunk; trailer lines follow it.
            if (size == 0)
                break;
            if (OnChunkReceived) {
                // With a handler, each chunk is read into memory and handed over first, and only
                // what remains in it afterwards is written to the target.
                std::vector<uint8_t> chunk = io.ReadBytes(size);
                OnChunkReceived(this, chunk);
                if (target && !chunk.empty())
                    target->WriteBuffer(chunk.data(), int64_t(chunk.size()));
            } else {
                io.ReadStream(target, size);
            }
            // Consumes the line end that follows each chunk's data.
            io.ReadLn();
        }
        for (std::string trailer = io.ReadLn(); !trailer.empty(); trailer = io.ReadLn())
            FProtocol.Response.RawHeaders.Add(trailer);
    } catch (const ENetConnClosedGracefully&) {
        throw ENetHTTPBodyTruncated("Connection closed before the last chunk.");
    }
}

// The body runs up to the closing boundary line. What cannot hold the start of the boundary goes
// to the target as it arrives, so the buffer stays small and each byte is searched once.
void TNetCustomHTTP::ReadMultipart(base::TStream* target, const std::string& boundary) {
    TNetIOHandler& io = IO();
    TNetBuffer& buffer = io.InputBuffer();
    const std::string closing = "--" + boundary + "--";
    // The last keep bytes could hold the start of a boundary split across reads; for boundary
    // "xyz" the closing text "--xyz--" is 7 bytes, so 6 are held back.
    const int64_t keep = int64_t(closing.size()) - 1;
    // A close by the peer raises ENetConnClosedGracefully, also with bytes still buffered.
    const auto receive = [&io] {
        if (io.ReadFromSource(false) <= 0)
            io.CheckForDisconnect(true, true);
    };
    TNetWorkScope work(*this, TWorkMode::wmRead, 0);
    bool closingRead = false;
    try {
        int64_t found;
        while ((found = buffer.IndexOf(closing)) < 0) {
            if (buffer.Size() > keep)
                buffer.ExtractToStream(target, buffer.Size() - keep);
            receive();
        }
        // Everything up to and including the closing boundary belongs to the body.
        buffer.ExtractToStream(target, found + int64_t(closing.size()));
        closingRead = true;
        // The rest of the closing boundary's line, through "\n", is taken too.
        while ((found = buffer.IndexOf("\n")) < 0) {
            buffer.ExtractToStream(target, buffer.Size());
            receive();
        }
        buffer.ExtractToStream(target, found + 1);
    } catch (const ENetConnClosedGracefully&) {
        buffer.ExtractToStream(target, buffer.Size());
        if (!closingRead)
            throw ENetHTTPBodyTruncated("Connection closed before the closing boundary.");
    }
}

bool TNetCustomHTTP::ReuseConnection() {
    bool reuse = false;
    if (Connected()) {
        // Notices a close by the peer before reuse is judged.
        CheckForGracefulDisconnect(false);
        reuse = Connected();
    }
    const TNetHTTPRequest& request = FProtocol.Request;
    const TNetHTTPResponse& response = FProtocol.Response;
    const bool proxy = IsProxyKind();
    // A close asked for by the request, or for the proxy through a proxy, rules out reuse.
    if (base::SameText(base::Trim(request.Connection), "close") ||
        (proxy && base::SameText(base::Trim(request.ProxyConnection), "close")))
        reuse = false;
    // HTTP/1.1 keeps the connection unless the reply says close.
    if (ProtocolVersion == TNetHTTPProtocolVersion::pv1_1) {
        if (base::SameText(response.Connection, "close") || (proxy && base::SameText(response.ProxyConnection, "close")))
            reuse = false;
    } else {
        // HTTP/1.0 keeps it only when the reply says keep-alive, and through a proxy when the
        // proxy says so as well.
        reuse = reuse && base::SameText(response.Connection, "keep-alive") &&
                (!proxy || base::SameText(response.ProxyConnection, "keep-alive"));
    }
    return reuse;
}

} // namespace http
