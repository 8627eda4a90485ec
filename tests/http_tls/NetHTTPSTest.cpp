/*
 * Checks fetching over HTTPS with a TNetHTTP that has no transport set, so it builds its TLS
 * transport on demand with default options. The fixture points SSL_CERT_FILE at the test CA for
 * the life of each test. Each test starts a TTlsTestServer with a certificate and a canned reply,
 * calls Get into a memory stream, and compares the bytes received and what the server recorded:
 * the request line, the handshake's server name and the handshake count. Refusals are checked by
 * catching the connect error and looking for the library's reason in its message.
 */
#include "base/MemoryStream.h"
#include "http/NetHTTP.h"
#include "http/NetOpenSSLExceptions.h"
#include "http/NetSSLIOHandlerSocketOpenSSL.h"
#include "tests/http_tls/TlsFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace http;
using namespace tlstest;

// Copies exactly Size() bytes from the start of the stream's memory, so an empty stream gives an
// empty string and any zero bytes in the body are kept.
std::string Text(base::TMemoryStream& stream) {
    return std::string(reinterpret_cast<const char*>(stream.Memory()), size_t(stream.Size()));
}

std::string Reply(const std::string& body) {
    // Builds a whole reply whose Content-Length is the body's byte count; for example, "first"
    // gives Content-Length: 5. Connection: close means the connection ends after the reply, so the
    // next Get must connect again.
    return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

// The installer's road: a TNetHTTP with nothing set up, which makes its TLS transport on demand
// with the default options, trusting the test CA through the system's trust store.
class NetHTTPS : public ::testing::Test {
protected:
    std::string URL(const TTlsTestServer& server, const std::string& path) {
        return "https://localhost:" + std::to_string(server.Port()) + path;
    }

    // Declared before FHTTP, so the variable is set before the client exists. Members are
    // destroyed in reverse order, so the client goes first and this scope ends last.
    TEnvironmentScope FTrust{"SSL_CERT_FILE", Certificates().CAFile};
    TNetHTTP FHTTP;
};

TEST_F(NetHTTPS, GetsTheBodyOverTheTransportItMadeAndNamesTheHostWithoutPort) {
    std::string body;
    // Appends numbered lines until the body passes 200000 bytes; i serves only as the line number.
    for (int i = 0; body.size() < 200000; ++i) // several records, more than one receive buffer
        body += "line " + std::to_string(i) + "\n";
    TTlsTestServer server(ServerWith(Certificates().Valid, Reply(body)));
    base::TMemoryStream stream;
    FHTTP.Get(URL(server, "/dir/file.txt"), &stream);
    EXPECT_EQ(Text(stream), body);
    // The transport that Get made for itself must be the OpenSSL one.
    EXPECT_NE(dynamic_cast<TNetSSLIOHandlerSocketOpenSSL*>(FHTTP.IOHandler()), nullptr);
    // The server name sent in the handshake is the URL's host alone, without the :port part.
    EXPECT_EQ(server.LastServerName(), "localhost");
    EXPECT_TRUE(server.LastRequest().starts_with("GET /dir/file.txt HTTP/1.1\r\n")) << server.LastRequest();
}

TEST_F(NetHTTPS, TheTransportStaysAndEachConnectionMakesAFreshSession) {
    TTlsTestServer server(ServerWith(Certificates().Valid, Reply("first")));
    base::TMemoryStream first;
    FHTTP.Get(URL(server, "/a"), &first);
    // Kept so the second Get can be shown to reuse this same transport object.
    TNetIOHandler* transport = FHTTP.IOHandler();
    base::TMemoryStream second;
    FHTTP.Get(URL(server, "/b"), &second);
    // The server gives the same canned reply to every request, so the second body is also "first".
    EXPECT_EQ(Text(second), "first");
    EXPECT_EQ(FHTTP.IOHandler(), transport);
    // Two handshakes: the transport stays, but each Get opens a new connection and a new session.
    EXPECT_EQ(server.CompletedHandshakes(), 2);
}

TEST_F(NetHTTPS, RefusesServersThatCannotBeTrustedWithTheLibrarysReason) {
    struct TCase {
        const char* Name;
        TTlsServerConfig Server;
        const char* Reason;
    };
    // The last case expects a protocol-version refusal because the default options offer only TLS
    // 1.2 and 1.3, as the NetSSLOptions defaults test shows.
    const TCase cases[] = {
        {"self-signed", ServerWith(Certificates().SelfSigned), "self-signed certificate"},
        {"expired", ServerWith(Certificates().Expired), "certificate has expired"},
        {"other host", ServerWith(Certificates().OtherHost), "hostname mismatch"},
        {"TLS 1.0 only", {Certificates().Valid, true, "", true}, "protocol version"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TTlsTestServer server(c.Server);
        base::TMemoryStream stream;
        try {
            FHTTP.Get(URL(server, "/file"), &stream);
            ADD_FAILURE() << "fetched";
        } catch (const ENetOSSLConnectError& e) {
            const std::string text = e.Message();
            EXPECT_TRUE(text.starts_with("Error connecting with SSL.\r\nerror:")) << text;
            EXPECT_NE(text.find(c.Reason), std::string::npos) << text;
        }
        // The refusal must come before any request goes out: the stream stays empty and the server
        // recorded no request.
        EXPECT_EQ(stream.Size(), 0);
        EXPECT_EQ(server.LastRequest(), "");
    }
}

} // namespace

namespace {

// A session cut without its close-notify could be a truncation attack, but only a body that runs
// until the close depends on it: a body whose length or last chunk arrived is whole.
TEST_F(NetHTTPS, CloseWithoutCloseNotifyFailsOnlyABodyReadUntilTheClose) {
    // Reply holds the raw bytes the server sends; Succeeds says whether Get must return normally.
    struct TCase {
        std::string Reply;
        bool Succeeds;
    };
    // The first body's length is known from Content-Length and the second ends at its zero-length
    // chunk. The third has neither and ends only when the connection closes, so only the third
    // depends on the missing close-notify and fails.
    const TCase cases[] = {
        {Reply("whole"), true},
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nwhole\r\n0\r\n\r\n", true},
        {"HTTP/1.1 200 OK\r\nConnection: close\r\n\r\nwhole", false},
    };
    for (const TCase& c : cases) {
        TTlsServerConfig config = ServerWith(Certificates().Valid, c.Reply);
        // The server drops the connection without sending its close-notify alert.
        config.CloseNotify = false;
        TTlsTestServer server(config);
        // A fresh client for each case, so no transport or state carries over from the previous
        // case.
        TNetHTTP http;
        base::TMemoryStream stream;
        bool succeeded = true;
        std::string error;
        try {
            http.Get(URL(server, "/f"), &stream);
        } catch (const ENetException& e) {
            succeeded = false;
            error = e.Message();
        }
        EXPECT_EQ(succeeded, c.Succeeds) << c.Reply << error;
        if (c.Succeeds) {
            EXPECT_EQ(Text(stream), "whole");
        }
    }
}

} // namespace
