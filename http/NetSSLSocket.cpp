#include "http/NetSSLSocket.h"

#include "http/NetOpenSSLExceptions.h"
#include "http/NetSSLCallbackGuard.h"

#include <cerrno>
#include <csignal>
#include <ctime>

namespace http {
namespace {

// The library writes to the socket with a plain write, which raises SIGPIPE when the peer has
// gone; the signal would end the process, so it is held back for the calling thread during every
// call that may write, and one raised meanwhile is taken off again before the thread's mask comes
// back. The failure itself comes back as the call's result (EPIPE).
class TSigPipeHold {
public:
    TSigPipeHold() {
        sigemptyset(&FPipe);
        sigaddset(&FPipe, SIGPIPE);
        sigset_t oldMask;
        pthread_sigmask(SIG_BLOCK, &FPipe, &oldMask);
        // A thread that blocks the signal itself keeps what it gets.
        FHolding = sigismember(&oldMask, SIGPIPE) == 0;
    }
    ~TSigPipeHold() {
        if (FHolding)
            pthread_sigmask(SIG_UNBLOCK, &FPipe, nullptr);
    }
    TSigPipeHold(const TSigPipeHold&) = delete;
    TSigPipeHold& operator=(const TSigPipeHold&) = delete;

    // After a failed call: takes off a SIGPIPE it raised. Only a failed call can have raised one,
    // so a successful call costs no more than the two mask changes.
    void DiscardRaised() {
        if (!FHolding)
            return;
        const int savedErrno = errno;
        sigset_t pending;
        sigpending(&pending);
        if (sigismember(&pending, SIGPIPE) == 1) {
            const timespec noWait{0, 0};
            sigtimedwait(&FPipe, nullptr, &noWait);
        }
        errno = savedErrno;
    }

private:
    sigset_t FPipe;
    bool FHolding;
};

// Runs one call of the session: the thread's error queue is emptied first so that the session's
// error code speaks of this call only, and an error of an event handler that the call reached is
// raised once it has returned.
template <class Call>
int SessionCall(Call call, int& systemError) {
    ossl::ERR_clear_error();
    int result;
    {
        TSigPipeHold hold;
        errno = 0;
        result = call();
        systemError = errno;
        if (result <= 0)
            hold.DiscardRaised();
    }
    RaisePendingCallbackError();
    return result;
}

// A failed call may return 0 (an end of the connection that the session did not agree to); it is
// handed on as negative so that it is checked as the failure it is, never taken for a clean end.
int FailedResult(int result) { return result < 0 ? result : -1; }

} // namespace

TNetSSLSocket::~TNetSSLSocket() {
    if (!FSSL)
        return;
    if (FContext.StatusEvent())
        ossl::SSL_CTX_set_info_callback(FContext.Handle(), nullptr);
    {
        TSigPipeHold hold;
        if (ossl::SSL_shutdown(FSSL) < 0)
            hold.DiscardRaised();
    }
    ossl::SSL_free(FSSL);
    ossl::ERR_clear_error();
}

void TNetSSLSocket::NewSession(int socket) {
    FSSL = ossl::SSL_new(FContext.Handle());
    if (!FSSL)
        throw ENetOSSLCreatingSessionError();
    // The callbacks find the transport through the session.
    if (ossl::SSL_set_ex_data && ossl::SSL_set_ex_data(FSSL, 0, this) < 1)
        throw ENetOSSLDataBindingError();
    if (ossl::SSL_set_fd(FSSL, socket) < 1)
        throw ENetOSSLFDSetError();
}

void TNetSSLSocket::Connect(int socket, const std::string& hostName) {
    NewSession(socket);
    FHostName = hostName;
    if (!hostName.empty()) {
        ossl::SSL_ctrl(FSSL, ossl::SSL_CTRL_SET_TLSEXT_HOSTNAME, ossl::TLSEXT_NAMETYPE_host_name,
                       const_cast<char*>(hostName.c_str()));
        if (FContext.Options().VerifyMode().Contains(TNetSSLVerifyMode::sslvrfPeer))
            ossl::SSL_set1_host(FSSL, hostName.c_str());
    }
    int systemError = 0;
    const int result = SessionCall([&] { return ossl::SSL_connect(FSSL); }, systemError);
    if (result < 1) {
        const long verdict = ossl::SSL_get_verify_result(FSSL);
        RaiseSSLFailure<ENetOSSLConnectError>(
            FSSL, result, systemError, ENetOSSLConnectError::DefaultMessage,
            verdict == ossl::X509_V_OK ? std::string() : ossl::X509_verify_cert_error_string(verdict));
    }
}

void TNetSSLSocket::Accept(int socket) {
    NewSession(socket);
    int systemError = 0;
    const int result = SessionCall([&] { return ossl::SSL_accept(FSSL); }, systemError);
    if (result < 1)
        RaiseSSLFailure<ENetOSSLAcceptError>(FSSL, result, systemError, ENetOSSLAcceptError::DefaultMessage);
}

int TNetSSLSocket::Recv(void* buffer, int size) {
    for (;;) {
        const int result = SessionCall([&] { return ossl::SSL_read(FSSL, buffer, size); }, FLastSystemError);
        if (result > 0)
            return result;
        switch (ossl::SSL_get_error(FSSL, result)) {
        case ossl::SSL_ERROR_WANT_READ:
        case ossl::SSL_ERROR_WANT_WRITE:
            continue;
        case ossl::SSL_ERROR_ZERO_RETURN:
            return 0;
        default:
            return FailedResult(result);
        }
    }
}

int TNetSSLSocket::Send(const void* data, int size) {
    int written = 0;
    while (written < size) {
        const int result = SessionCall(
            [&] { return ossl::SSL_write(FSSL, static_cast<const char*>(data) + written, size - written); },
            FLastSystemError);
        if (result > 0) {
            written += result;
            continue;
        }
        switch (ossl::SSL_get_error(FSSL, result)) {
        case ossl::SSL_ERROR_WANT_READ:
        case ossl::SSL_ERROR_WANT_WRITE:
            continue;
        case ossl::SSL_ERROR_ZERO_RETURN:
            return 0;
        default:
            return FailedResult(result);
        }
    }
    return written;
}

int TNetSSLSocket::Pending() const { return ossl::SSL_pending ? ossl::SSL_pending(FSSL) : 0; }

bool TNetSSLSocket::DataArrived() {
    if (!ossl::SSL_peek)
        return true;
    // Without automatic retry the session returns once it has taken in what the socket holds,
    // instead of waiting for the data that a ticket or key update was not.
    ossl::SSL_ctrl(FSSL, ossl::SSL_CTRL_CLEAR_MODE, ossl::SSL_MODE_AUTO_RETRY, nullptr);
    char byte;
    int systemError = 0;
    const int result = SessionCall([&] { return ossl::SSL_peek(FSSL, &byte, 1); }, systemError);
    ossl::SSL_ctrl(FSSL, ossl::SSL_CTRL_MODE, ossl::SSL_MODE_AUTO_RETRY, nullptr);
    if (result > 0)
        return true;
    const int code = ossl::SSL_get_error(FSSL, result);
    // A failure or the end of the session is for the read that follows to report.
    return code != ossl::SSL_ERROR_WANT_READ && code != ossl::SSL_ERROR_WANT_WRITE;
}

int TNetSSLSocket::SSLError(int result) const { return ossl::SSL_get_error(FSSL, result); }

TNetSSLCipher& TNetSSLSocket::Cipher() {
    if (!FCipher)
        FCipher = std::make_unique<TNetSSLCipher>(FSSL);
    return *FCipher;
}

TNetX509* TNetSSLSocket::PeerCert() {
    if (!FPeerCert)
        if (ossl::X509* certificate = ossl::SSL_get_peer_certificate(FSSL))
            FPeerCert = std::make_unique<TNetX509>(certificate, true);
    return FPeerCert.get();
}

} // namespace http
