/*
 * Drives TNetHTTP against ScriptedServer scripts and checks what reaches the wire and what comes
 * back. It covers the exact request head, Host and request lines through a proxy or tunnel,
 * refused schemes, redirects and their limit, and status codes that raise with the body kept as
 * error content. It also covers every body framing, connection reuse and truncated bodies. The
 * work events come from the InstallerClient used in many tests; PlainTls lets the https path run
 * without real encryption.
 */
#include "HTTPTestSupport.h"
#include "http/NetExceptions.h"
#include "http/NetIOHandlerStack.h"
#include "http/NetSSLIOHandlerSocketBase.h"

#include <gtest/gtest.h>

using namespace http;
using namespace http_test;

namespace {

// Checks the full head an InstallerClient sends, header order included, and that a 5-byte body
// gives one begin of 5 and an end.
TEST(HTTPExchange, InstallersRequestHeadGoesOutByteForByte) {
    ScriptedServer server({{ReadRequest(), Send(Reply("HTTP/1.1 200 OK", {"Content-Length: 5"}, "hello")), Close()}});
    InstallerClient c;
    base::TMemoryStream stream;
    c.HTTP.Get(Url(server, "/files/inicio?v=2"), &stream);
    c.HTTP.Disconnect();
    server.Finish();
    EXPECT_EQ(server.Requests().at(0),
              "GET /files/inicio?v=2 HTTP/1.1\r\n"
              "Cache-control: no-cache\r\n"
              "Pragma: no-cache\r\n"
              "Host: 127.0.0.1:" + std::to_string(server.Port()) + "\r\n"
              "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8\r\n"
              "User-Agent: Mozilla/3.0 (compatible; Tarvello)\r\n"
              "\r\n");
    EXPECT_EQ(Content(stream), "hello");
    EXPECT_EQ(c.Events, (std::vector<std::string>{"begin 5", "end"}));
    EXPECT_EQ(c.LastCount, 5);
}

TEST(HTTPExchange, HostAndTargetThroughAProxyFollowTheURL) {
    // Through a plain proxy the request line carries the absolute URL, so the scripted server can
    // show the Host value of any URL.
    struct Case {
        const char* Url;
        const char* RequestLine;
        const char* Host;
    };
    // Backslashes become slashes in the path but not in the query, and an explicit port is kept as
    // written, even "080". An IPv6 host keeps its brackets. User info is dropped, and an empty
    // path becomes "/".
    const Case cases[] = {
        {"http://example.com/a\\b\\c.txt?x=\\y", "GET http://example.com/a/b/c.txt?x=\\y HTTP/1.1", "example.com"},
        {"http://example.com:8080/", "GET http://example.com:8080/ HTTP/1.1", "example.com:8080"},
        {"http://example.com:080/", "GET http://example.com:080/ HTTP/1.1", "example.com:080"},
        {"http://[2001:db8::1]:8080/x", "GET http://[2001:db8::1]:8080/x HTTP/1.1", "[2001:db8::1]:8080"},
        {"http://user:pw@example.com", "GET http://example.com/ HTTP/1.1", "example.com"},
    };
    for (const Case& k : cases) {
        ScriptedServer server({{ReadRequest(), Send(Reply("HTTP/1.1 204 No Content", {})), Close()}});
        TNetHTTP http;
        // A plain proxy at the scripted server's address makes the client send the absolute URL to
        // it.
        http.ProxyParams.SetProxyServer("127.0.0.1");
        http.ProxyParams.SetProxyPort(server.Port());
        http.Get(k.Url, nullptr);
        http.Disconnect();
        server.Finish();
        const std::string request = server.Requests().at(0);
        EXPECT_EQ(request.substr(0, request.find("\r\n")), k.RequestLine);
        EXPECT_NE(request.find(std::string("\r\nHost: ") + k.Host + "\r\n"), std::string::npos) << request;
    }
}

namespace {

// Stands in for TLS: the "encrypted" bytes travel unchanged.
class PlainTls : public TNetSSLIOHandlerSocketBase {
protected:
    // Reads straight from the stack's source, so the "encrypted" bytes are what arrived.
    int64_t RecvEnc(uint8_t* buffer, int64_t count) override { return TNetIOHandlerStack::ReadDataFromSource(buffer, count); }
    int64_t SendEnc(const uint8_t* buffer, int64_t count) override {
        // Writes straight to the stack's target without change.
        return TNetIOHandlerStack::WriteDataToTarget(buffer, count);
    }
};

} // namespace

TEST(HTTPExchange, HttpsHostLeavesOutOnlyItsDefaultPort) {
    // A tunnel through the proxy carries the https request; a transport that passes bytes through
    // stands in for TLS.
    struct Case {
        const char* Url;
        const char* Connect;
        const char* Host;
    };
    // CONNECT always names the port, but Host leaves out 443 and keeps 8443.
    const Case cases[] = {
        {"https://example.com:443/f", "CONNECT example.com:443 HTTP/1.1", "example.com"},
        {"https://example.com:8443/f", "CONNECT example.com:8443 HTTP/1.1", "example.com:8443"},
    };
    for (const Case& k : cases) {
        // The first reply confirms the tunnel, and the second request travels through it as an
        // origin-form GET.
        ScriptedServer server({{ReadRequest(), Send(Reply("HTTP/1.1 200 Connection established", {})), ReadRequest(),
                                Send(Reply("HTTP/1.1 200 OK", {"Content-Length: 2"}, "ok")), Close()}});
        TNetHTTP http;
        PlainTls tls;
        http.SetIOHandler(&tls);
        http.ProxyParams.SetProxyServer("127.0.0.1");
        http.ProxyParams.SetProxyPort(server.Port());
        base::TMemoryStream stream;
        http.Get(k.Url, &stream);
        // PassThrough false shows the TLS layer was switched on for the https request.
        EXPECT_FALSE(tls.PassThrough());
        http.Disconnect();
        server.Finish();
        const auto requests = server.Requests();
        ASSERT_EQ(requests.size(), 2u);
        EXPECT_EQ(requests[0].substr(0, requests[0].find("\r\n")), k.Connect);
        EXPECT_EQ(requests[1].substr(0, requests[1].find("\r\n")), "GET /f HTTP/1.1");
        EXPECT_NE(requests[1].find(std::string("\r\nHost: ") + k.Host + "\r\n"), std::string::npos) << requests[1];
        EXPECT_EQ(Content(stream), "ok");
    }
}

// A plain TNetIOHandlerStack cannot carry https, so Get raises before any connection. Port 1 is
// never reached.
TEST(HTTPExchange, HttpsWithoutATlsTransportIsRefused) {
    TNetHTTP http;
    TNetIOHandlerStack plain;
    http.SetIOHandler(&plain);
    try {
        http.Get("https://127.0.0.1:1/", nullptr);
        FAIL();
    } catch (const ENetIOHandlerPropInvalid& e) {
        EXPECT_EQ(e.Message(), "IOHandler value is not valid");
    }
    // A fresh component with no handler set rejects an unknown scheme.
    TNetHTTP fresh;
    try {
        fresh.Get("gopher://127.0.0.1/", nullptr);
        FAIL();
    } catch (const ENetUnknownProtocol& e) {
        EXPECT_EQ(e.Message(), "Unknown Protocol");
    }
}

TEST(HTTPExchange, RelativeRedirectResolvesAgainstThePreviousRequest) {
    // Relative to /x/y/a.txt, "../b/c.txt" resolves to /x/b/c.txt. The 302's own three-byte body
    // must not reach the stream.
    ScriptedServer server({{ReadRequest(), Send(Reply("HTTP/1.1 302 Found", {"Location: ../b/c.txt", "Content-Length: 3"}, "old")),
                            ReadRequest(), Send(Reply("HTTP/1.1 200 OK", {"Content-Length: 3"}, "new")), Close()}});
    InstallerClient c;
    c.HTTP.HandleRedirects = true;
    base::TMemoryStream stream;
    c.HTTP.Get(Url(server, "/x/y/a.txt"), &stream);
    c.HTTP.Disconnect();
    server.Finish();
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].substr(0, requests[1].find("\r\n")), "GET /x/b/c.txt HTTP/1.1");
    EXPECT_EQ(Content(stream), "new"); // the redirect's own body was not stored
    // After the redirect, URL() describes the new target split into directory and resource.
    EXPECT_EQ(c.HTTP.URL().Path, "/x/b/");
    EXPECT_EQ(c.HTTP.URL().Resource, "c.txt");
}

TEST(HTTPExchange, RedirectsStopAtTheMaximumWithTheLocationKept) {
    Script script;
    // Builds fifteen 302 replies, each pointing to the next hop, and no final 200.
    for (int i = 1; i <= 15; ++i) {
        script.push_back(ReadRequest());
        script.push_back(Send(Reply("HTTP/1.1 302 Found", {"Location: /hop" + std::to_string(i), "Content-Length: 0"})));
    }
    script.push_back(Close());
    ScriptedServer server({script});
    TNetHTTP http;
    http.HandleRedirects = true;
    int redirects = 0;
    // Every redirect arrives numbered from 1, with handled already true.
    http.OnRedirect = [&](base::TObject*, std::string&, int& number, bool& handled, std::string&) {
        EXPECT_EQ(number, ++redirects);
        EXPECT_TRUE(handled);
    };
    http.Get(Url(server, "/start"), nullptr);
    http.Disconnect();
    server.Finish();
    // The client stops after the fifteenth 302 without a sixteenth request and keeps that reply's
    // Location.
    EXPECT_EQ(server.Requests().size(), 15u);
    EXPECT_EQ(http.RedirectsTaken, 15);
    EXPECT_EQ(http.Response().Location, "/hop15");
}

TEST(HTTPExchange, FinalRepliesThatRaiseAndThoseThatReturn) {
    struct Case {
        std::string Reply;
        bool Raises;
        int Code;
    };
    // A code of 200.5 is read as 200 and returns. "OK 200" gives -1, and the codes 2, 999 and -200
    // raise with the code as read. A 100 before a 200 is passed over.
    const Case cases[] = {
        {Reply("HTTP/1.1 301 Moved Permanently", {"Location: /new", "Content-Length: 4"}, "gone"), true, 301},
        {Reply("HTTP/1.1 302 Found", {"Location: /new", "Content-Length: 0"}), true, 302},
        {Reply("HTTP/1.1 304 Not Modified", {}), true, 304},
        {Reply("HTTP/1.1 404 Not Found", {"Content-Length: 9"}, "not found"), true, 404},
        {Reply("HTTP/1.1 401 Unauthorized", {"WWW-Authenticate: Basic realm=\"x\"", "Content-Length: 0"}), true, 401},
        {Reply("HTTP/1.1 200.5 OK", {"Content-Length: 2"}, "ok"), false, 200},
        {Reply("HTTP/1.1 OK 200", {"Content-Length: 0"}), true, -1},
        {Reply("HTTP/1.1 2 OK", {"Content-Length: 0"}), true, 2},
        {Reply("HTTP/1.1 999 Odd", {"Content-Length: 0"}), true, 999},
        {Reply("HTTP/1.1 -200 OK", {"Content-Length: 0"}), true, -200},
        {Reply("HTTP/1.1 204 No Content", {}), false, 204},
        {Reply("HTTP/1.1 100 Continue", {}) + Reply("HTTP/1.1 200 OK", {"Content-Length: 2"}, "ok"), false, 200},
    };
    for (const Case& k : cases) {
        ScriptedServer server({{ReadRequest(), Send(k.Reply), Close()}});
        InstallerClient c;
        base::TMemoryStream stream;
        // The stream is preloaded so the test can see that a raising reply writes nothing to it.
        stream.WriteBuffer("keep", 4);
        // rfind picks the last status line. For the 100-then-200 row that is the 200 line, so the
        // expected message matches the final reply.
        const std::string statusLine = k.Reply.substr(k.Reply.rfind("HTTP/1.1"), k.Reply.find("\r\n", k.Reply.rfind("HTTP/1.1")) - k.Reply.rfind("HTTP/1.1"));
        try {
            c.HTTP.Get(Url(server, "/f"), &stream);
            EXPECT_FALSE(k.Raises) << statusLine;
            EXPECT_EQ(c.HTTP.ResponseCode(), k.Code);
        } catch (const ENetHTTPProtocolException& e) {
            EXPECT_TRUE(k.Raises) << statusLine;
            EXPECT_EQ(e.Message(), statusLine);
            EXPECT_EQ(e.StatusCode(), k.Code);
            EXPECT_EQ(Content(stream), "keep"); // the caller's stream got nothing
        }
    }
}

// The 300-byte error body becomes ErrorContent while the caller's stream stays empty. The work
// events still report begin 300 and end.
TEST(HTTPExchange, ErrorBodyBecomesTheErrorContentAfterItsWorkEvents) {
    const std::string body(300, 'e');
    ScriptedServer server({{ReadRequest(), Send(Reply("HTTP/1.1 404 Not Found", {"Content-Length: 300"}, body)), Close()}});
    InstallerClient c;
    base::TMemoryStream stream;
    try {
        c.HTTP.Get(Url(server, "/missing"), &stream);
        FAIL();
    } catch (const ENetHTTPProtocolException& e) {
        EXPECT_EQ(e.ErrorContent(), body);
    }
    EXPECT_EQ(c.Events, (std::vector<std::string>{"begin 300", "end"}));
    EXPECT_EQ(c.LastCount, 300);
    EXPECT_EQ(stream.Size(), 0);
}

TEST(HTTPExchange, ErrorBodyIsTakenInUpToABoundWhateverLengthIsDeclared) {
    // A declared length must not size the buffer: 100 GB would exhaust the memory before a byte came.
    const std::string big(1200000, 'z');
    struct Case {
        std::string Reply;
        size_t ContentSize;
    };
    // With a length of 100 GB and only 5 bytes sent, 5 bytes are kept. With 1,200,000 bytes sent,
    // only 1 << 20 = 1,048,576 are kept.
    const Case cases[] = {
        {Reply("HTTP/1.1 500 Oops", {"Content-Length: 100000000000"}, "short"), 5},
        {Reply("HTTP/1.1 500 Oops", {"Content-Length: " + std::to_string(big.size())}, big), 1 << 20},
    };
    for (const Case& k : cases) {
        ScriptedServer server({{ReadRequest(), Send(k.Reply), Close()}});
        TNetHTTP http;
        try {
            http.Get(Url(server, "/"), nullptr);
            FAIL();
        } catch (const ENetHTTPProtocolException& e) {
            EXPECT_EQ(e.StatusCode(), 500);
            EXPECT_EQ(e.ErrorContent().size(), k.ContentSize);
            // Compares the first five bytes of ErrorContent with the first five of the body after
            // the blank line.
            EXPECT_EQ(e.ErrorContent().substr(0, 5), k.Reply.substr(k.Reply.find("\r\n\r\n") + 4, 5));
        }
    }
}

TEST(HTTPExchange, IgnoredCodeReturnsWithoutTouchingTheStream) {
    ScriptedServer server({{ReadRequest(), Send(Reply("HTTP/1.1 404 Not Found", {"Content-Length: 3"}, "nf!")), Close()}});
    TNetHTTP http;
    base::TMemoryStream stream;
    // Listing 404 as ignored makes Get return with that code instead of raising. The stream stays
    // untouched.
    http.Get(Url(server, "/missing"), &stream, {404});
    EXPECT_EQ(http.ResponseCode(), 404);
    EXPECT_EQ(stream.Size(), 0);
}

TEST(HTTPExchange, BodiesOfEveryFramingReachTheStreamAsSent) {
    struct Case {
        std::string Reply;
        std::string Body;
        std::vector<std::string> Events;
    };
    // A compressed body that must arrive as sent, not decoded.
    const std::string gzip("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03\xcb\x48\xcd\xc9\xc9\x07\x00\x86\xa6\x10\x36\x05\x00\x00\x00", 25);
    // When a body's length is not known up front, the expected begin event carries 0. Where a
    // chunked body also declares a length, the chunking wins. A multipart body is passed on whole,
    // boundaries included.
    const Case cases[] = {
        {Reply("HTTP/1.1 200 OK", {"Content-Length: 0"}), "", {}},
        {Reply("HTTP/1.1 200 OK", {"Connection: close"}, "until the close"), "until the close", {"begin 0", "end"}},
        {Reply("HTTP/1.1 200 OK", {"Content-Encoding: gzip", "Content-Length: 25"}, gzip), gzip, {"begin 25", "end"}},
        {Reply("HTTP/1.1 200 OK", {"Transfer-Encoding: chunked", "Content-Length: 3"}, "1a;ext=1\r\nabcdefghijklmnopqrstuvwxyz\r\n0\r\n\r\n"),
         "abcdefghijklmnopqrstuvwxyz", {"begin 0", "end"}},
        {Reply("HTTP/1.1 200 OK", {"Content-Type: multipart/mixed; boundary=XY"}, "--XY\r\npart\r\n--XY--\r\n"),
         "--XY\r\npart\r\n--XY--\r\n", {"begin 0", "end"}},
    };
    for (const Case& k : cases) {
        ScriptedServer server({{ReadRequest(), Send(k.Reply), Close()}});
        InstallerClient c;
        base::TMemoryStream stream;
        c.HTTP.Get(Url(server, "/f"), &stream);
        EXPECT_EQ(Content(stream), k.Body);
        EXPECT_EQ(c.Events, k.Events);
    }
}

TEST(HTTPExchange, ChunkedBodyCountsItsFramingAndKeepsItsTrailers) {
    // Two chunks of 0x1a and 3 bytes, an extension on the first size line and a trailer after the
    // zero chunk.
    const std::string chunked = "1a;ext=1\r\nabcdefghijklmnopqrstuvwxyz\r\n3\r\n123\r\n0\r\nX-Check: done\r\n\r\n";
    ScriptedServer server({{ReadRequest(), Send(Reply("HTTP/1.1 200 OK", {"Transfer-Encoding: chunked"}, chunked)), Close()}});
    InstallerClient c;
    std::vector<std::string> chunks;
    // The handler can change the chunk in place. The '!' it appends reaches the stream after each
    // chunk.
    c.HTTP.OnChunkReceived = [&](base::TObject*, std::vector<uint8_t>& chunk) {
        chunks.emplace_back(chunk.begin(), chunk.end());
        chunk.push_back('!');
    };
    base::TMemoryStream stream;
    c.HTTP.Get(Url(server, "/f"), &stream);
    EXPECT_EQ(Content(stream), "abcdefghijklmnopqrstuvwxyz!123!");
    EXPECT_EQ(chunks, (std::vector<std::string>{"abcdefghijklmnopqrstuvwxyz", "123"}));
    EXPECT_EQ(c.HTTP.Response().RawHeaders.Values("X-Check"), "done");
    // The work count covers the whole chunked text, framing and trailer included, not just the 29
    // data bytes.
    EXPECT_EQ(c.LastCount, int64_t(chunked.size())); // every byte taken while the body was read
    EXPECT_EQ(c.Events, (std::vector<std::string>{"begin 0", "end"}));
}

TEST(HTTPExchange, ConnectionIsReusedUnlessTheReplyOrTheBodyEndsIt) {
    // First server: two requests on one connection. Second: "Connection: close" and a body read until
    // the close each force a new connection.
    ScriptedServer keepAlive({{ReadRequest(), Send(Reply("HTTP/1.1 200 OK", {"Content-Length: 1"}, "a")), ReadRequest(),
                               Send(Reply("HTTP/1.1 200 OK", {"Content-Length: 1"}, "b")), Close()}});
    TNetHTTP http;
    base::TMemoryStream stream;
    http.Get(Url(keepAlive, "/1"), &stream);
    EXPECT_TRUE(http.Connected());
    http.Get(Url(keepAlive, "/2"), &stream);
    EXPECT_EQ(Content(stream), "ab");
    http.Disconnect();
    keepAlive.Finish();
    EXPECT_EQ(keepAlive.Requests().size(), 2u);

    // Each script serves one connection. The second reply has no length, so its body runs to the
    // close.
    ScriptedServer closing({{ReadRequest(), Send(Reply("HTTP/1.1 200 OK", {"Connection: close", "Content-Length: 1"}, "c")), Close()},
                            {ReadRequest(), Send(Reply("HTTP/1.1 200 OK", {}, "until close")), Close()},
                            {ReadRequest(), Send(Reply("HTTP/1.1 200 OK", {"Content-Length: 1"}, "d")), Close()}});
    stream.Clear();
    http.Get(Url(closing, "/1"), &stream);
    EXPECT_FALSE(http.Connected());
    http.Get(Url(closing, "/2"), &stream);
    EXPECT_FALSE(http.Connected());
    http.Get(Url(closing, "/3"), &stream);
    // The three bodies join as "c" + "until close" + "d".
    EXPECT_EQ(Content(stream), "cuntil closed");
    http.Disconnect();
    closing.Finish();
    EXPECT_EQ(closing.Requests().size(), 3u);
}

TEST(HTTPExchange, BodyCutShortRaisesAndStillEndsItsWork) {
    struct Case {
        std::string Reply;
        size_t Received;
    };
    // Case one sends 400 of 1000 declared bytes. Case two completes a 5-byte chunk and then only 4
    // bytes of a 0x10-byte chunk, 9 data bytes in all.
    const Case cases[] = {
        {Reply("HTTP/1.1 200 OK", {"Content-Length: 1000"}, std::string(400, 'x')), 400},
        {Reply("HTTP/1.1 200 OK", {"Transfer-Encoding: chunked"}, "5\r\nabcde\r\n10\r\nonly"), 9},
    };
    for (const Case& k : cases) {
        for (bool reset : {false, true}) {
            // The pause lets the sent bytes arrive before the connection is closed or reset.
            ScriptedServer server({{ReadRequest(), Send(k.Reply), Pause(50), reset ? Reset() : Close()}});
            InstallerClient c;
            base::TMemoryStream stream;
            EXPECT_THROW(c.HTTP.Get(Url(server, "/f"), &stream), ENetHTTPBodyTruncated);
            // Even though Get raises, the work ends exactly once after its begin, and the
            // connection is dropped.
            EXPECT_EQ(c.Events.back(), "end");
            EXPECT_EQ(c.Events.size(), 2u);
            EXPECT_LE(stream.Size(), int64_t(k.Received));
            EXPECT_FALSE(c.HTTP.Connected());
        }
    }
}

} // namespace
