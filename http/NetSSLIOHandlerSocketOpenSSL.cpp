/*
 * Runs the TLS transport. ConnectClient makes the TCP connection in pass-through, fires
 * OnBeforeConnect, builds the context and, unless pass-through stays on, runs the handshake
 * through TNetSSLSocket. The transport is its own TNetSSLCallbacks and turns library callbacks
 * into its password, status and verify events. Reads, writes and readiness checks go through the
 * session except in pass-through, and the session's result codes are mapped to socket codes or
 * exceptions. Close drops the session and, for a non-peer, the context, so the next connect builds
 * both again.
 */
#include "http/NetSSLIOHandlerSocketOpenSSL.h"

#include "base/Format.h"
#include "http/NetOpenSSLExceptions.h"
#include "http/NetURI.h"
#include "platform/Sockets.h"

#include <sys/socket.h>

#include <chrono>
#include <climits>

namespace http {
namespace {

// State-callback bits of the library, matched as exact combinations in DescribeState.
constexpr int SSL_CB_LOOP = 0x01;
constexpr int SSL_CB_EXIT = 0x02;
constexpr int SSL_ST_CONNECT = 0x1000;
constexpr int SSL_ST_ACCEPT = 0x2000;
constexpr int SSL_CB_HANDSHAKE_START = 0x10;
constexpr int SSL_CB_HANDSHAKE_DONE = 0x20;

// Session calls take int counts, so larger requests are cut to INT_MAX and the caller sees a short
// transfer.
int ClampCount(int64_t count) { return int(std::min<int64_t>(count, INT_MAX)); }

bool IsDisconnectCode(int code) {
    return code == platform::WSAECONNABORTED || code == platform::WSAECONNRESET || code == platform::WSAESHUTDOWN;
}

// The receive and send time-outs of the socket (0: none). They bound the blocking calls inside the
// handshake, which waits on the socket with no readiness check of ours before it.
void SetSocketTimeouts(platform::TSocket socket, int milliseconds) {
    // For example, 2500 ms gives 2 seconds and 500000 microseconds; 0 clears both time-outs.
    const timeval value{milliseconds / 1000, (milliseconds % 1000) * 1000};
    ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &value, sizeof value);
    ::setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &value, sizeof value);
}

// Used when ReadTimeout is below 1, so the handshake's blocking socket calls stop after 30
// seconds.
constexpr int DefaultHandshakeTimeout = 30000;

const char* ExitText(int ret) { return ret < 0 ? "Error" : ret > 0 ? "Exit" : "Failed"; }

// The type and message of a state change, as the extended status event tells them.
void DescribeState(int where, int ret, const std::string& stateMessage, std::string& type, std::string& message) {
    // Only exact combinations match; a where value with extra bits falls to default, which leaves
    // type empty and the message as the state text.
    message = stateMessage;
    // For alerts, ret carries the alert, and the message becomes the alert's description instead
    // of the state text.
    auto alert = [&](const char* format) {
        type = base::Format(format, ossl::SSL_alert_type_string_long(ret));
        message = ossl::SSL_alert_desc_string_long(ret);
    };
    switch (where) {
    case SSL_CB_HANDSHAKE_START:
        type = "Handshake Start";
        break;
    case SSL_CB_HANDSHAKE_DONE:
        type = "Handshake Done";
        break;
    case SSL_ST_CONNECT | SSL_CB_LOOP:
        type = "Connect Loop";
        break;
    case SSL_ST_CONNECT | SSL_CB_EXIT:
        type = std::string("Connect ") + ExitText(ret);
        break;
    case SSL_ST_ACCEPT | SSL_CB_LOOP:
        type = "Accept Loop";
        break;
    case SSL_ST_ACCEPT | SSL_CB_EXIT:
        type = std::string("Accept ") + ExitText(ret);
        break;
    case ossl::SSL_CB_ALERT:
        alert("%s Alert");
        break;
    case ossl::SSL_CB_ALERT | ossl::SSL_CB_READ:
        alert("%s Read Alert");
        break;
    case ossl::SSL_CB_ALERT | ossl::SSL_CB_WRITE:
        alert("%s Write Alert");
        break;
    default:
        type.clear();
        break;
    }
}

// Sets a flag for the life of the scope and puts the old value back, also when an error leaves.
class TFlagScope {
public:
    TFlagScope(bool& flag, bool value) : FFlag(flag), FSaved(flag) { flag = value; }
    ~TFlagScope() { FFlag = FSaved; }
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;

private:
    bool& FFlag;
    bool FSaved;
};

} // namespace

// The session is dropped before the context it was made from; a peer keeps its context for the
// next session.
void TNetSSLIOHandlerSocketOpenSSL::Close() {
    FSSLSocket.reset();
    if (!FIsPeer)
        FSSLContext.reset();
    TNetSSLIOHandlerSocketBase::Close();
}

// Turning pass-through on clears the handshake time-outs on an open socket. Turning it off on an
// open socket runs the handshake first, and if that throws the flag stays on. Without an open
// socket only the flag changes, and ConnectClient does the handshake later.
void TNetSSLIOHandlerSocketOpenSSL::SetPassThrough(bool value) {
    if (value == FPassThrough)
        return;
    if (value && Binding() && Binding()->HandleAllocated())
        SetSocketTimeouts(Binding()->Handle(), 0);
    if (!value && Binding() && Binding()->HandleAllocated()) {
        // No context here means CreateContext could not load the library during an earlier plain
        // connect.
        if (!FSSLContext)
            throw ENetOSSLCouldNotLoadSSLLibrary();
        OpenEncodedConnection();
    }
    FPassThrough = value;
}

void TNetSSLIOHandlerSocketOpenSSL::ConnectClient() {
    {
        // The TCP connect runs with pass-through forced on, and the scope puts the caller's
        // setting back afterwards, also when the connect throws.
        TFlagScope plain(FPassThrough, true);
        TNetSSLIOHandlerSocketBase::ConnectClient();
    }
    // OnBeforeConnect runs before the context is created, so changes it makes to SSLOptions or
    // pass-through still take effect.
    base::Fire(OnBeforeConnect, *this);
    if (!FSSLContext) {
        try {
            CreateContext();
        } catch (const ENetOSSLCouldNotLoadSSLLibrary&) {
            // A plain connection does not need the library.
            if (!FPassThrough)
                throw;
        }
    }
    if (!FPassThrough)
        OpenEncodedConnection();
}

void TNetSSLIOHandlerSocketOpenSSL::CreateContext() {
    // Whether the events are set is fixed at creation. OnVerifyPeer decides whether VerifyCallback
    // is installed, and either status event decides whether the info callback is.
    auto context = std::make_unique<TNetSSLContext>(Callbacks(), FSSLOptions, bool(OnVerifyPeer),
                                                    OnStatusInfo || OnStatusInfoEx);
    context->InitContext(FIsPeer);
    // The context is stored only after InitContext succeeds, so a failure leaves no context
    // behind.
    FSSLContext = std::move(context);
}

void TNetSSLIOHandlerSocketOpenSSL::OpenEncodedConnection() {
    if (!FSSLSocket)
        FSSLSocket = std::make_unique<TNetSSLSocket>(Callbacks(), *FSSLContext);
    // Both socket time-outs bound the handshake; SetPassThrough(true) clears them again.
    SetSocketTimeouts(Binding()->Handle(), ReadTimeout < 1 ? DefaultHandshakeTimeout : ReadTimeout);
    const TNetSSLMode mode = FSSLContext->Mode();
    // sslmServer always accepts, sslmClient always connects, and any other mode accepts only on a
    // peer; for example, sslmBoth with FIsPeer true accepts.
    const bool server = mode == TNetSSLMode::sslmServer || (mode != TNetSSLMode::sslmClient && FIsPeer);
    if (server)
        FSSLSocket->Accept(Binding()->Handle());
    else
        FSSLSocket->Connect(Binding()->Handle(), HandshakeHostName());
    base::Fire(OnStatusInfo, FSSLSocket->Cipher().StatusLine());
    FPassThrough = false;
}

std::string TNetSSLIOHandlerSocketOpenSSL::HandshakeHostName() const {
    // The host of URIToCheck is used, falling back to the Host property when it has none, such as
    // when URIToCheck is empty.
    std::string host = TNetURI(URIToCheck).Host;
    return host.empty() ? Host : host;
}

bool TNetSSLIOHandlerSocketOpenSSL::Readable(int milliseconds) {
    if (FPassThrough || !FSSLSocket)
        return TNetSSLIOHandlerSocketBase::Readable(milliseconds);
    if (FSSLSocket->Pending() > 0)
        return true;
    // Records that carry no data (session tickets, key updates) make the socket readable too; the
    // wait goes on until data comes or the time is up, so that a read never blocks on them.
    const bool unlimited = milliseconds < 0;
    // A negative wait means no limit: the deadline is then unused, and remaining stays negative
    // for each base wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(unlimited ? 0 : milliseconds);
    int remaining = milliseconds;
    for (;;) {
        if (!TNetSSLIOHandlerSocketBase::Readable(remaining))
            return false;
        // False means the bytes that came carried no data, so the loop waits again.
        if (FSSLSocket->DataArrived())
            return true;
        if (!unlimited) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                return false;
            // The next wait uses only the time left; for example, a 1000 ms wait after 400 ms
            // spent continues with 600.
            remaining = int(left.count());
        }
    }
}

int64_t TNetSSLIOHandlerSocketOpenSSL::RecvEnc(uint8_t* buffer, int64_t count) {
    return FSSLSocket->Recv(buffer, ClampCount(count));
}

int64_t TNetSSLIOHandlerSocketOpenSSL::SendEnc(const uint8_t* buffer, int64_t count) {
    return FSSLSocket->Send(buffer, ClampCount(count));
}

int TNetSSLIOHandlerSocketOpenSSL::CheckForError(int64_t result) {
    if (FPassThrough || !FSSLSocket)
        return TNetSSLIOHandlerSocketBase::CheckForError(result);
    // Turns a session call's result into a code: 0 for no error, the socket's errno as a Winsock
    // code for a system-call failure, ENetOSSLUnderlyingCryptoError for a protocol failure, and
    // ENetOpenSSLAPISSLError with the library's text for any other code.
    const int code = FSSLSocket->SSLError(int(result));
    switch (code) {
    case ossl::SSL_ERROR_NONE:
        return 0;
    case ossl::SSL_ERROR_SYSCALL:
        // A failure of the socket under the session: the socket's own code.
        return platform::WinsockErrorFromErrno(FSSLSocket->LastSystemError());
    case ossl::SSL_ERROR_SSL:
        throw ENetOSSLUnderlyingCryptoError();
    default:
        throw ENetOpenSSLAPISSLError(ossl::OpenSSLErrorString(code), code, int(result));
    }
}

void TNetSSLIOHandlerSocketOpenSSL::RaiseError(int code) {
    // Plain connections and disconnect codes are raised by the base as socket errors; every other
    // code is raised as a session failure together with the last system error.
    if (FPassThrough || !FSSLSocket || IsDisconnectCode(code))
        TNetSSLIOHandlerSocketBase::RaiseError(code);
    RaiseSSLFailure<ENetOpenSSLAPISSLError>(FSSLSocket->Handle(), code, FSSLSocket->LastSystemError(), {});
}

std::string TNetSSLIOHandlerSocketOpenSSL::GetPassword(bool isWrite) {
    std::string password;
    // OnGetPasswordEx is asked first, and OnGetPassword only when it left the password empty; if
    // neither sets one, the result is empty.
    base::Fire(OnGetPasswordEx, this, password, isWrite);
    if (password.empty())
        base::Fire(OnGetPassword, password);
    return password;
}

void TNetSSLIOHandlerSocketOpenSSL::StatusInfo(const ossl::SSL* ssl, int where, int ret, const std::string& message) {
    // OnStatusInfo always gets the plain message; OnStatusInfoEx also gets the type and message
    // that DescribeState derives.
    base::Fire(OnStatusInfo, message);
    if (!OnStatusInfoEx)
        return;
    std::string type;
    std::string exMessage;
    DescribeState(where, ret, message, type, exMessage);
    OnStatusInfoEx(this, ssl, where, ret, type, exMessage);
}

bool TNetSSLIOHandlerSocketOpenSSL::VerifyPeer(TNetX509& certificate, bool ok, int depth, int error) {
    // Without OnVerifyPeer, every certificate is accepted whatever ok says.
    return OnVerifyPeer ? OnVerifyPeer(certificate, ok, depth, error) : true;
}

} // namespace http
