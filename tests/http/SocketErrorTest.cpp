/*
 * Checks that each errno in the table maps to its Winsock-style code, and that an ENetSocketError
 * built from that code formats its message as "Socket Error # <code>", a CRLF, then the text.
 * Resolver failures are mapped too, and with EAI_SYSTEM the errno passed alongside decides the
 * code. A second test shows that RaiseSocketError picks ENetNotASocket for 10038 and gives an
 * empty text for a code with no entry.
 */
#include "http/NetExceptions.h"
#include "platform/Sockets.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <netdb.h>
#include <string>

namespace {

TEST(SocketErrors, SystemErrorsMapToTheCodesTheirMessagesAreKeyedOn) {
    struct Case {
        int Errno, Code;
        const char* Text;
    };
    const Case cases[] = {
        {ECONNRESET, 10054, "Connection reset by peer."},
        {ECONNABORTED, 10053, "Software caused connection abort."},
        {EPIPE, 10058, "Cannot send or receive after socket is closed."},
        {ESHUTDOWN, 10058, "Cannot send or receive after socket is closed."},
        {ETIMEDOUT, 10060, "Connection timed out."},
        {ECONNREFUSED, 10061, "Connection refused."},
        {EHOSTUNREACH, 10065, "No route to host."},
        {ENETUNREACH, 10051, "Network is unreachable."},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(platform::WinsockErrorFromErrno(k.Errno), k.Code);
        EXPECT_EQ(http::ENetSocketError(k.Code).Message(), "Socket Error # " + std::to_string(k.Code) + "\r\n" + k.Text);
    }
    EXPECT_EQ(platform::WinsockErrorFromResolver(EAI_NONAME, 0), 11001);
    // With EAI_SYSTEM the second argument decides: ECONNREFUSED yields 10061, the same code the
    // errno table gives it.
    EXPECT_EQ(platform::WinsockErrorFromResolver(EAI_SYSTEM, ECONNREFUSED), 10061);
}

TEST(SocketErrors, NotASocketHasItsOwnClassAndUnlistedCodesAnEmptyText) {
    EXPECT_THROW(http::RaiseSocketError(10038), http::ENetNotASocket);
    try {
        http::RaiseSocketError(11002);
    } catch (const http::ENetSocketError& e) {
        // The message keeps its CRLF even when no text follows, so 11002 yields exactly "Socket
        // Error # 11002\r\n".
        EXPECT_EQ(e.Message(), "Socket Error # 11002\r\n");
    }
}

} // namespace
