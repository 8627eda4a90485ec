/*
 * Builds the text of TLS errors. Crypto errors join the message with the library's reason for a
 * code, and session failures are described according to the session's error code and errno.
 */
#include "http/NetOpenSSLExceptions.h"

#include "platform/Sockets.h"

#include <cerrno>

namespace http {
namespace {

std::pair<unsigned long, std::string> CryptoReason(unsigned long code) {
    // Code 0 means the caller has no code, so the next queued library error is taken, provided
    // ERR_get_error is bound.
    if (code == 0 && ossl::ERR_get_error)
        code = ossl::ERR_get_error();
    return {code, ossl::OpenSSLErrorString(code)};
}

} // namespace

base::AnsiString JoinReason(const base::AnsiString& message, const std::string& reason) {
    if (message.empty())
        return reason;
    if (reason.empty())
        return message;
    return message + "\r\n" + reason;
}

ENetOpenSSLAPICryptoError::ENetOpenSSLAPICryptoError(const base::AnsiString& message, unsigned long code)
    : ENetOpenSSLAPICryptoError(message, CryptoReason(code)) {}

ENetOpenSSLAPICryptoError::ENetOpenSSLAPICryptoError(const base::AnsiString& message,
                                                     std::pair<unsigned long, std::string> reason)
    : ENetOpenSSLError(JoinReason(message, reason.second)), FErrorCode(reason.first) {}

std::string SSLFailureReason(const ossl::SSL* ssl, int returnCode, int systemError) {
    const int code = ossl::SSL_get_error(ssl, returnCode);
    // SSL_ERROR_SSL leaves its cause in the library's error queue.
    if (code == ossl::SSL_ERROR_SSL)
        return CryptoReason(0).second;
    // On a blocking socket a call only wants more when the socket's own time-out has passed.
    if ((code == ossl::SSL_ERROR_WANT_READ || code == ossl::SSL_ERROR_WANT_WRITE) &&
        (systemError == EAGAIN || systemError == EWOULDBLOCK))
        return SocketErrorText(platform::WSAETIMEDOUT);
    // A system call failure is described by a queued library error first, then as an end of file
    // when the call returned 0; otherwise it is raised as the socket error from errno and no text
    // returns.
    if (code == ossl::SSL_ERROR_SYSCALL) {
        if (const unsigned long queued = ossl::ERR_get_error())
            return ossl::OpenSSLErrorString(queued);
        if (returnCode == 0)
            return "EOF was observed that violates the protocol";
        RaiseSocketError(platform::WinsockErrorFromErrno(systemError));
    }
    return ossl::OpenSSLErrorString(code);
}

} // namespace http
