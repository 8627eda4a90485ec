#include "HTTPTestSupport.h"
#include "http/NetExceptions.h"

#include <gtest/gtest.h>

#include <random>

using namespace http;
using namespace http_test;

namespace {

// What a reply leaves behind: the stored body and a few parsed fields, or the error it raised.
std::string Outcome(const std::string& reply) {
    ScriptedServer server({{ReadRequest(), Send(reply), Close()}});
    TNetHTTP http;
    base::TMemoryStream stream;
    try {
        http.Get(Url(server, "/f"), &stream);
    } catch (const ENetException& e) {
        return "error: " + e.Message();
    }
    return std::to_string(http.ResponseCode()) + " [" + Content(stream) + "] " + http.Response().ContentType + " " +
           http.Response().RawHeaders.Values("X-Trailer");
}

TEST(HTTPHostileReplies, EveryReplyParsesTheSameWhateverPiecesItArrivesIn) {
    const std::string replies[] = {
        Reply("HTTP/1.1 200 OK", {"Content-Type: text/plain", "Content-Length: 11"}, "hello world"),
        Reply("HTTP/1.1 100 Continue", {}) +
            Reply("HTTP/1.1 200 OK", {"Transfer-Encoding: chunked", "Content-Type: a/b"},
                  "4;x=y\r\nabcd\r\n2\r\nef\r\n0\r\nX-Trailer: t\r\n\r\n"),
        Reply("HTTP/1.0 200 OK", {"Content-Type: text/x", " ; folded=1"}, "until the close"),
    };
    for (const std::string& reply : replies) {
        const std::string whole = Outcome(reply);
        ASSERT_EQ(whole.rfind("error", 0), std::string::npos) << whole;
        for (size_t split = 1; split < reply.size(); ++split) {
            ScriptedServer server({{ReadRequest(), Send(reply.substr(0, split)), Pause(1), Send(reply.substr(split)), Close()}});
            TNetHTTP http;
            base::TMemoryStream stream;
            http.Get(Url(server, "/f"), &stream);
            const std::string pieces = std::to_string(http.ResponseCode()) + " [" + Content(stream) + "] " +
                                       http.Response().ContentType + " " + http.Response().RawHeaders.Values("X-Trailer");
            ASSERT_EQ(pieces, whole) << "split at " << split;
        }
    }
}

std::string Interim(int count) {
    std::string replies;
    for (int i = 0; i < count; ++i)
        replies += Reply("HTTP/1.1 100 Continue", {});
    return replies;
}

TEST(HTTPHostileReplies, UntrustworthyFramingRaisesAClearError) {
    struct Case {
        std::string Reply;
        std::string Expected; // start of the outcome
    };
    const Case cases[] = {
        {Reply("HTTP/1.1 200 OK", {"Content-Length: 5", "Content-Length: 50"}, "12345"), "error: Conflicting Content-Length values."},
        {Reply("HTTP/1.1 200 OK", {"Content-Length: 5", "Content-Length: 5"}, "12345"), "200 [12345]"},
        {Reply("HTTP/1.1 200 OK", {"Content-Length: 100", "Transfer-Encoding: chunked"}, "3\r\nabc\r\n0\r\n\r\n"), "200 [abc]"},
        {Reply("HTTP/1.1 200 OK", {"Transfer-Encoding: chunked"}, "zz\r\nabc\r\n0\r\n\r\n"), "error: Invalid chunk size."},
        {Reply("HTTP/1.1 200 OK", {"Transfer-Encoding: chunked"}, "1ffffffffffffffff\r\nabc\r\n0\r\n\r\n"), "error: Invalid chunk size."},
        {Reply("HTTP/1.1 200 OK", {"Transfer-Encoding: chunked"}, "8000000000000000\r\nabc\r\n0\r\n\r\n"), "error: Invalid chunk size."},
        {Reply("HTTP/1.1 200 OK", {"X-Big: " + std::string(100 * 1024, 'h')}), "error: Max line length exceeded."},
        {Reply("HTTP/1.1 200 OK", std::vector<std::string>(256, "X-Many: 1")), "error: More than 255 header lines."},
        {Reply("HTTP/1.1 200 OK", std::vector<std::string>(255, "X-Many: 1")), "200 []"},
        // A length that is not one number of 0 or more cannot frame the body.
        {Reply("HTTP/1.1 200 OK", {"Content-Length: -5"}, "body"), "error: Invalid Content-Length value."},
        {Reply("HTTP/1.1 200 OK", {"Content-Length: 5, 11"}, "12345"), "error: Invalid Content-Length value."},
        {Reply("HTTP/1.1 200 OK", {"Content-Length: 0x5"}, "12345"), "error: Invalid Content-Length value."},
        {Reply("HTTP/1.1 200 OK", {"Content-Length: 5"}, "12345"), "200 [12345]"},
        {Reply("HTTP/2 200 OK", {"Content-Length: 2"}, "ok"), "error: Not an HTTP/1.x status line."},
        {Reply("ICY 200 OK", {"Content-Length: 2"}, "ok"), "error: Not an HTTP/1.x status line."},
        {"\r\n" + Reply("HTTP/1.1 200 OK", {"Content-Length: 2"}, "ok"), "error: Empty status line."},
        {Interim(21) + Reply("HTTP/1.1 200 OK", {"Content-Length: 2"}, "ok"), "error: More than 20 interim replies."},
        {Interim(20) + Reply("HTTP/1.1 200 OK", {"Content-Length: 2"}, "ok"), "200 [ok]"},
        {Reply("HTTP/1.1 200 OK", {"Content-Type: multipart/mixed; boundary=XyZ"}, "--XyZ\r\npart\r\n--XyZ--\r\nafter"),
         "200 [--XyZ\r\npart\r\n--XyZ--\r\n]"},
        {Reply("HTTP/1.1 200 OK", {"Content-Type: multipart/mixed; boundary=XyZ"}, "--XyZ\r\npart\r\n--XyZ-"),
         "error: Connection closed before the closing boundary."},
    };
    for (const Case& k : cases) {
        const std::string outcome = Outcome(k.Reply);
        EXPECT_EQ(outcome.substr(0, k.Expected.size()), k.Expected) << outcome.substr(0, 200);
    }
}

TEST(HTTPHostileReplies, TruncatedAndRandomRepliesEndWithoutACrashOrAHang) {
    const std::string reply = Reply("HTTP/1.1 200 OK", {"Content-Type: text/plain; charset=utf-8", "Transfer-Encoding: chunked"},
                                    "5\r\nhello\r\n0\r\nX-Trailer: t\r\n\r\n");
    // Every truncation either fails with a client error or, when cut only after the last chunk's
    // line, still returns the whole body.
    for (size_t cut = 0; cut < reply.size(); ++cut) {
        const std::string outcome = Outcome(reply.substr(0, cut));
        EXPECT_TRUE(outcome.rfind("error", 0) == 0 || outcome.find("[hello]") != std::string::npos) << cut << ": " << outcome;
    }
    std::mt19937 random(20261212);
    for (int round = 0; round < 200; ++round) {
        std::string mutated = reply;
        const int flips = 1 + int(random() % 4);
        for (int i = 0; i < flips; ++i)
            mutated[random() % mutated.size()] = char(random() % 256);
        Outcome(mutated.substr(0, random() % (mutated.size() + 1)));
    }
    SUCCEED() << "200 random replies were read to an end";
}

} // namespace
