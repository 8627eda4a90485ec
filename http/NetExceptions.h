#pragma once
// The transport's error classes. Every error of the HTTP client derives from ENetException.
#include "base/Exception.h"

namespace http {

class ENetException : public base::Exception {
public:
    using base::Exception::Exception;
};

// Errors that mark an expected end rather than a fault.
class ENetSilentException : public ENetException {
public:
    using ENetException::ENetException;
};

#define TARVELLO_NET_EXCEPTION(Name, Base, Text)                                                            \
    class Name : public Base {                                                                             \
    public:                                                                                                \
        static constexpr const char* DefaultMessage = Text;                                               \
        explicit Name(base::AnsiString message = DefaultMessage) : Base(std::move(message)) {}            \
    }

TARVELLO_NET_EXCEPTION(ENetConnClosedGracefully, ENetSilentException, "Connection Closed Gracefully.");
TARVELLO_NET_EXCEPTION(ENetReadTimeout, ENetException, "Read timed out.");
TARVELLO_NET_EXCEPTION(ENetConnectTimeout, ENetException, "Connect timed out.");
TARVELLO_NET_EXCEPTION(ENetConnectException, ENetException, "");
TARVELLO_NET_EXCEPTION(ENetNotConnected, ENetException, "Not Connected");
TARVELLO_NET_EXCEPTION(ENetAlreadyConnected, ENetException, "Already connected.");
TARVELLO_NET_EXCEPTION(ENetHostRequired, ENetException, "A Host is required");
TARVELLO_NET_EXCEPTION(ENetPortRequired, ENetException, "A Port is required");
TARVELLO_NET_EXCEPTION(ENetReadLnMaxLineLengthExceeded, ENetException, "Max line length exceeded.");
TARVELLO_NET_EXCEPTION(ENetIOHandlerStreamDataTooLarge, ENetException, "Data is too large for stream");
TARVELLO_NET_EXCEPTION(ENetIPVersionUnsupported, ENetException,
                       "The requested IPVersion / Address family is not supported.");
TARVELLO_NET_EXCEPTION(ENetIOHandlerPropInvalid, ENetException, "IOHandler value is not valid");
TARVELLO_NET_EXCEPTION(ENetNoDataToRead, ENetException, "No data to read.");
TARVELLO_NET_EXCEPTION(ENetAntiFreezeOnlyOne, ENetException,
                       "Only one TNetAntiFreeze can exist per application.");
TARVELLO_NET_EXCEPTION(ENetUnknownProtocol, ENetException, "Unknown Protocol");
TARVELLO_NET_EXCEPTION(ENetURIException, ENetException, "");
TARVELLO_NET_EXCEPTION(ENetHTTPVersionRequired, ENetException, "Request method requires HTTP version 1.1");
// A body that ended before its declared length or its last chunk: the data cannot be used.
TARVELLO_NET_EXCEPTION(ENetHTTPBodyTruncated, ENetException, "Connection closed before the whole body arrived.");
// A reply whose framing contradicts itself or cannot be read.
TARVELLO_NET_EXCEPTION(ENetHTTPMalformedReply, ENetException, "Malformed reply.");

#undef TARVELLO_NET_EXCEPTION

// A failed socket call: "Socket Error # <code>", CR LF, and the code's text.
class ENetSocketError : public ENetException {
public:
    explicit ENetSocketError(int code);
    int LastError() const { return FLastError; }

private:
    int FLastError;
};

// Code 10038, a call on something that is not a socket.
class ENetNotASocket : public ENetSocketError {
public:
    ENetNotASocket();
};

// Errors of a reply that the exchange reports.
class ENetReplyError : public ENetException {
public:
    using ENetException::ENetException;
};
class ENetReplyRFCError : public ENetReplyError {
public:
    using ENetReplyError::ENetReplyError;
};

// A final reply the caller did not accept: the message is the status line as received.
class ENetHTTPProtocolException : public ENetReplyRFCError {
public:
    ENetHTTPProtocolException(base::AnsiString statusLine, int statusCode, base::AnsiString errorContent)
        : ENetReplyRFCError(std::move(statusLine)), FStatusCode(statusCode), FErrorContent(std::move(errorContent)) {}
    int StatusCode() const { return FStatusCode; }
    // The reply's body as text.
    const base::AnsiString& ErrorContent() const { return FErrorContent; }

private:
    int FStatusCode;
    base::AnsiString FErrorContent;
};

// The text of a Winsock code; empty for codes without one.
const char* SocketErrorText(int code);
// Raises ENetNotASocket for 10038 and ENetSocketError for every other code.
[[noreturn]] void RaiseSocketError(int code);

} // namespace http
