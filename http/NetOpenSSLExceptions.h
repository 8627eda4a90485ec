#pragma once
// The errors of the TLS transport. Errors of the crypto library carry its error code, errors of a
// TLS session carry the session's error code and the failed call's return value; both append the
// library's reason to their message.
#include "http/NetExceptions.h"
#include "http/OpenSSLBinding.h"

namespace http {

class ENetOpenSSLError : public ENetException {
public:
    using ENetException::ENetException;
};

class ENetOpenSSLAPICryptoError : public ENetOpenSSLError {
public:
    // The message, CR LF and the library's text for the code (the next queued error when the code
    // is 0); the text alone when there is no message.
    explicit ENetOpenSSLAPICryptoError(const base::AnsiString& message, unsigned long code = 0);
    unsigned long ErrorCode() const { return FErrorCode; }

private:
    ENetOpenSSLAPICryptoError(const base::AnsiString& message, std::pair<unsigned long, std::string> reason);
    unsigned long FErrorCode;
};

class ENetOpenSSLAPISSLError : public ENetOpenSSLError {
public:
    ENetOpenSSLAPISSLError(base::AnsiString message, int errorCode, int returnCode)
        : ENetOpenSSLError(std::move(message)), FErrorCode(errorCode), FRetCode(returnCode) {}
    int ErrorCode() const { return FErrorCode; }
    int RetCode() const { return FRetCode; }

private:
    int FErrorCode;
    int FRetCode;
};

#define TARVELLO_OSSL_ERROR(Name, Text)                                                                     \
    class Name : public ENetOpenSSLError {                                                                 \
    public:                                                                                                \
        static constexpr const char* DefaultMessage = Text;                                               \
        explicit Name(base::AnsiString message = DefaultMessage) : ENetOpenSSLError(std::move(message)) {} \
    }
#define TARVELLO_OSSL_CRYPTO_ERROR(Name, Text)                                                              \
    class Name : public ENetOpenSSLAPICryptoError {                                                        \
    public:                                                                                                \
        static constexpr const char* DefaultMessage = Text;                                               \
        explicit Name(unsigned long code = 0) : ENetOpenSSLAPICryptoError(DefaultMessage, code) {}        \
    }
#define TARVELLO_OSSL_SSL_ERROR(Name, Text)                                                                 \
    class Name : public ENetOpenSSLAPISSLError {                                                           \
    public:                                                                                                \
        static constexpr const char* DefaultMessage = Text;                                               \
        explicit Name(base::AnsiString message = DefaultMessage, int errorCode = 0, int returnCode = 0)    \
            : ENetOpenSSLAPISSLError(std::move(message), errorCode, returnCode) {}                         \
    }

TARVELLO_OSSL_ERROR(ENetOSSLCouldNotLoadSSLLibrary, "Could not load SSL library.");
TARVELLO_OSSL_ERROR(ENetOSSLModeNotSet, "Mode has not been set.");
TARVELLO_OSSL_ERROR(ENetOSSLGetMethodError, "Error getting SSL method.");
TARVELLO_OSSL_ERROR(ENetOSSLCreatingSessionError, "Error creating SSL session.");
TARVELLO_OSSL_ERROR(ENetOSSLSettingCipherError, "SetCipher failed.");
TARVELLO_OSSL_CRYPTO_ERROR(ENetOSSLCreatingContextError, "Error creating SSL context.");
TARVELLO_OSSL_CRYPTO_ERROR(ENetOSSLLoadingRootCertError, "Could not load root certificate.");
TARVELLO_OSSL_CRYPTO_ERROR(ENetOSSLLoadingCertError, "Could not load certificate.");
TARVELLO_OSSL_CRYPTO_ERROR(ENetOSSLLoadingKeyError, "Could not load key, check password.");
TARVELLO_OSSL_CRYPTO_ERROR(ENetOSSLLoadingDHParamsError, "Could not load DH Parameters.");
TARVELLO_OSSL_SSL_ERROR(ENetOSSLFDSetError, "Error setting File Descriptor for SSL");
TARVELLO_OSSL_SSL_ERROR(ENetOSSLDataBindingError, "Error binding data to SSL socket.");
TARVELLO_OSSL_SSL_ERROR(ENetOSSLAcceptError, "Error accepting connection with SSL.");
TARVELLO_OSSL_SSL_ERROR(ENetOSSLConnectError, "Error connecting with SSL.");

#undef TARVELLO_OSSL_ERROR
#undef TARVELLO_OSSL_CRYPTO_ERROR
#undef TARVELLO_OSSL_SSL_ERROR

// The library's text alone.
class ENetOSSLUnderlyingCryptoError : public ENetOpenSSLAPICryptoError {
public:
    explicit ENetOSSLUnderlyingCryptoError(const base::AnsiString& message = {}, unsigned long code = 0)
        : ENetOpenSSLAPICryptoError(message, code) {}
};

// "message", CR LF, "reason"; the reason alone when there is no message.
base::AnsiString JoinReason(const base::AnsiString& message, const std::string& reason);

// Why a call on the session failed, as the library tells it; a failure of the socket under the
// session (a system call error with no queued library error) is raised as the socket error.
// systemError is errno as it was right after the call.
std::string SSLFailureReason(const ossl::SSL* ssl, int returnCode, int systemError);

// Raises E for a call on the session that returned returnCode: its message, then the library's
// reason (with detail after it when given).
template <class E>
[[noreturn]] void RaiseSSLFailure(const ossl::SSL* ssl, int returnCode, int systemError,
                                  const base::AnsiString& message, const std::string& detail = {}) {
    std::string reason = SSLFailureReason(ssl, returnCode, systemError);
    if (!detail.empty())
        reason += " (" + detail + ")";
    throw E(JoinReason(message, reason), ossl::SSL_get_error(ssl, returnCode), returnCode);
}

} // namespace http
