// The client against servers and URLs that would make it misbehave: claimed sizes it must not
// trust, bodies it must stream, URLs that must not inject into the request, work events that a
// failing handler must not leave open.
#include "HTTPTestSupport.h"
#include "http/NetExceptions.h"

#include <gtest/gtest.h>

#include <functional>

using namespace http;
using namespace http_test;

namespace {

// A memory-less target that remembers the largest size anyone asked of it.
class WatchedStream : public base::TStream {
public:
    // Reads give nothing; only writes matter to these tests.
    int64_t Read(void*, int64_t) override { return 0; }
    int64_t Write(const void* buffer, int64_t count) override {
        if (OnWrite)
            OnWrite();
        // Writes append to Text whatever the position, and LargestSize keeps the furthest position
        // reached.
        Text.append(static_cast<const char*>(buffer), size_t(count));
        Position += count;
        LargestSize = std::max(LargestSize, Position);
        return count;
    }
    int64_t Seek(int64_t offset, base::TSeekOrigin origin) override {
        // Sets Position from the origin: the current position, Text's length, or zero for the
        // start.
        return Position = offset + (origin == base::TSeekOrigin::soCurrent ? Position
                                    : origin == base::TSeekOrigin::soEnd   ? int64_t(Text.size())
                                                                           : 0);
    }
    // A size set ahead of writing also counts toward LargestSize, so pre-sizing from a claimed
    // length would show here.
    void SetSize(int64_t size) override {
        LargestSize = std::max(LargestSize, size);
        Text.resize(size_t(size));
    }
    std::string Text;
    int64_t Position = 0;
    int64_t LargestSize = 0;
    std::function<void()> OnWrite;
};

TEST(HTTPHardening, ClaimedLengthSetsNothingAside) {
    // Claims of 500 MB and 1 TB against a 3-byte body. The read must raise as truncated, with the
    // target never grown past 3.
    for (const char* claimed : {"500000000", "1000000000000"}) {
        ScriptedServer server({{ReadRequest(), Send(Reply("HTTP/1.1 200 OK", {std::string("Content-Length: ") + claimed}, "abc")),
                                Close()}});
        TNetHTTP http;
        WatchedStream stream;
        EXPECT_THROW(http.Get(Url(server, "/f"), &stream), ENetHTTPBodyTruncated) << claimed;
        EXPECT_EQ(stream.Text, "abc");
        EXPECT_EQ(stream.LargestSize, 3) << claimed;
    }
}

TEST(HTTPHardening, AnAllocationFailureIsTheClientsError) {
    class Exhausted : public WatchedStream {
        // Every write fails as out of memory. The test expects this to surface as an ENetException
        // with a fixed message.
        int64_t Write(const void*, int64_t) override { throw std::bad_alloc(); }
    } stream;
    ScriptedServer server({{ReadRequest(), Send(Reply("HTTP/1.1 200 OK", {"Content-Length: 3"}, "abc")), Close()}});
    TNetHTTP http;
    try {
        http.Get(Url(server, "/f"), &stream);
        FAIL() << "no error";
    } catch (const ENetException& e) {
        EXPECT_EQ(e.Message(), "Not enough memory for the reply.");
    }
}

// The multipart body reaches the target while it arrives: the server sends its end only once the
// client has written the start.
TEST(HTTPHardening, MultipartBodyStreamsBeforeItsClosingBoundary) {
    // The opening boundary and 100,000 bytes of part data are sent without the closing boundary.
    const std::string start = "--B\r\n" + std::string(100000, 'p');
    ScriptedServer server({{ReadRequest(), Send(Reply("HTTP/1.1 200 OK", {"Content-Type: multipart/x; boundary=B"}, start)),
                            WaitSignal(), Send("\r\n--B--\r\n"), Close()}});
    TNetHTTP http;
    // The read timeout bounds the wait if the body were held back until its end.
    http.ReadTimeout = 3000;
    WatchedStream stream;
    bool signalled = false;
    // The first write releases the server to send the closing boundary; later writes do nothing.
    stream.OnWrite = [&] {
        if (!signalled)
            server.Signal();
        signalled = true;
    };
    EXPECT_NO_THROW(http.Get(Url(server, "/f"), &stream));
    // Releases the server if nothing was written, so its script can still finish.
    if (!signalled)
        server.Signal();
    EXPECT_EQ(stream.Text, start + "\r\n--B--\r\n");
}

TEST(HTTPHardening, SpacesAndControlsInTheURLNeverReachTheWireRaw) {
    ScriptedServer server({{ReadRequest(), Send(Reply("HTTP/1.1 200 OK", {"Content-Length: 0"})), Close()}});
    TNetHTTP http;
    // The test expects a space to become %20, a tab %09, byte 0x01 %01 and 0x7F %7F. The fragment
    // is left out of the request line.
    http.Get(Url(server, "/a b\tc\x01/f\x7F.txt?q=x y#frag ment"), nullptr);
    http.Disconnect();
    server.Finish();
    const std::string request = server.Requests().at(0);
    EXPECT_EQ(request.substr(0, request.find("\r\n")), "GET /a%20b%09c%01/f%7F.txt?q=x%20y HTTP/1.1");
}

TEST(HTTPHardening, LineBreakInTheURLFailsBeforeAnythingIsSent) {
    // A server with an empty script captures nothing, so any request sent would show in
    // Requests().
    ScriptedServer server({});
    for (const std::string path : {"/a\r\nX-Injected: 1", "/a\nb", "/a?q=\r"}) {
        TNetHTTP http;
        try {
            http.Get(Url(server, path), nullptr);
            FAIL() << "no error";
        } catch (const ENetURIException& e) {
            EXPECT_EQ(e.Message(), "The URL holds a line break.");
        }
        // The error comes before any connection is opened.
        EXPECT_FALSE(http.Connected());
    }
    EXPECT_TRUE(server.Requests().empty());
}

TEST(HTTPHardening, EmptyHostIsRequiredByTheConnect) {
    // Both URLs have an empty host, one with and one without a port.
    for (const char* url : {"http:///x", "http://:8080/x"}) {
        TNetHTTP http;
        try {
            http.Get(url, nullptr);
            FAIL() << "no error for " << url;
        } catch (const ENetHostRequired& e) {
            EXPECT_EQ(e.Message(), "A Host is required");
        }
    }
}

TEST(HTTPHardening, TunnelThatTheProxyNeverConfirmedTimesOut) {
    // The proxy reads the CONNECT and then stays silent longer than the 300 ms timeout.
    ScriptedServer server({{ReadRequest(), Pause(1500), Close()}});
    TNetHTTP http;
    http.ReadTimeout = 300;
    // This option sends a plain http URL through the proxy by a CONNECT tunnel. The captured line
    // shows the default port 80 added.
    http.HTTPOptions.Include(TNetHTTPOption::hoNonSSLProxyUseConnectVerb);
    http.ProxyParams.SetProxyServer("127.0.0.1");
    http.ProxyParams.SetProxyPort(server.Port());
    try {
        http.Get("http://example.com/f", nullptr);
        FAIL() << "no error";
    } catch (const ENetReadTimeout& e) {
        EXPECT_EQ(e.Message(), "Read timed out.");
    }
    http.Disconnect();
    server.Finish();
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].rfind("CONNECT example.com:80 ", 0), 0u);
}

// A begin handler that raises once must leave the work closed: the next call fires its own begin
// and end, and the head is not counted as read work.
TEST(HTTPHardening, RaisingBeginHandlerLeavesNoWorkOpen) {
    const std::string reply = Reply("HTTP/1.1 200 OK", {"Content-Length: 5"}, "hello");
    ScriptedServer server({{ReadRequest(), Send(reply), ReadRequest(), Send(reply), Close()}});
    InstallerClient client;
    bool raise = true;
    client.HTTP.OnWorkBegin = [&](base::TObject*, TWorkMode, int64_t max) {
        client.Events.push_back("begin " + std::to_string(max));
        // std::exchange makes only the first call raise; later calls see false.
        if (std::exchange(raise, false))
            throw ENetException("handler failed");
    };
    base::TMemoryStream first, second;
    EXPECT_THROW(client.HTTP.Get(Url(server, "/1"), &first), ENetException);
    // Events from the failed call are cleared, so the second call's events stand alone.
    client.Events.clear();
    client.HTTP.Get(Url(server, "/2"), &second);
    // A fresh begin and end with a count of 5 show that no work was left open and the head was not
    // counted.
    EXPECT_EQ(client.Events, (std::vector<std::string>{"begin 5", "end"}));
    EXPECT_EQ(client.LastCount, 5);
    EXPECT_EQ(Content(second), "hello");
}

} // namespace
