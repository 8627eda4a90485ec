#include "http/NetResponseHeaderInfo.h"

#include <gtest/gtest.h>

namespace http {
namespace {

TNetResponseHeaderInfo Reply(std::initializer_list<const char*> lines) {
    TNetResponseHeaderInfo reply;
    for (const char* line : lines)
        reply.RawHeaders().Add(line);
    reply.ProcessHeaders();
    return reply;
}

TEST(ResponseHeaders, ReadsTheKnownFields) {
    const TNetResponseHeaderInfo reply = Reply({
        "server: test/1",
        "Content-Type: text/plain;",
        "  charset=\"ISO-8859-1\"",
        "CONNECTION: close",
        "Location: /elsewhere/",
        "WWW-Authenticate: Basic realm=\"x\"",
        "Proxy-Authenticate: Basic realm=\"p\"",
        "WWW-Authenticate: Digest realm=\"x\", nonce=\"n\"",
        "Set-Cookie: a=b",
        "Transfer-Encoding: chunked",
        "Content-Encoding: gzip",
        "Accept-Ranges: bytes",
        "ETag: \"abc\"",
        "Date: Sun, 06 Nov 1994 08:49:37 GMT",
        "Last-Modified: Sunday, 06-Nov-94 08:49:37 GMT",
        "Proxy-Connection: keep-alive",
    });
    EXPECT_EQ(reply.Server, "test/1");
    EXPECT_EQ(reply.ContentType, "text/plain; charset=\"ISO-8859-1\"");
    EXPECT_EQ(reply.CharSet, "ISO-8859-1");
    EXPECT_EQ(reply.Connection, "close");
    EXPECT_EQ(reply.Location, "/elsewhere/");
    EXPECT_EQ(reply.WWWAuthenticate.Lines(),
              (std::vector<std::string>{"Basic realm=\"x\"", "Digest realm=\"x\", nonce=\"n\""}));
    EXPECT_EQ(reply.ProxyAuthenticate.Lines(), (std::vector<std::string>{"Basic realm=\"p\""}));
    EXPECT_EQ(reply.TransferEncoding, "chunked");
    EXPECT_EQ(reply.ContentEncoding, "gzip");
    EXPECT_EQ(reply.AcceptRanges, "bytes");
    EXPECT_EQ(reply.ETag, "\"abc\"");
    EXPECT_EQ(reply.ProxyConnection, "keep-alive");
    EXPECT_NEAR(reply.Date, UTCToLocal(EncodeDateTime(1994, 11, 6, 8, 49, 37)), 1e-6);
    EXPECT_EQ(reply.Date, reply.LastModified);
    EXPECT_EQ(reply.ContentLength, -1);
    EXPECT_EQ(reply.Expires, 0);
}

TEST(ResponseHeaders, FallsBackWhenNumbersAreMalformed) {
    struct Case {
        const char* Line;
        int64_t Length;
    } cases[] = {
        {"Content-Length: 1234", 1234},
        {"Content-Length:  0 ", 0},
        {"Content-Length: 9223372036854775807", INT64_MAX},
        {"Content-Length: 99999999999999999999", -1},
        {"Content-Length: -5", -1},
        {"Content-Length: 12abc", -1},
        {"Content-Length: 5, 5", -1},
        {"Content-Length:", -1},
        {"X-Other: 1", -1},
    };
    for (const Case& c : cases) {
        const TNetResponseHeaderInfo reply = Reply({c.Line});
        EXPECT_EQ(reply.ContentLength, c.Length) << c.Line;
        EXPECT_EQ(reply.HasContentLength(), c.Length >= 0) << c.Line;
    }
}

TEST(ResponseHeaders, SplitsContentRange) {
    struct Case {
        const char* Value;
        const char* Units;
        int64_t Start, End, Length;
    } cases[] = {
        {"bytes 0-499/1234", "bytes", 0, 499, 1234},
        {"bytes */1234", "bytes", -1, -1, 1234},
        {"bytes 500-999/*", "bytes", 500, 999, -1},
        {"bytes x-y/z", "bytes", -1, -1, -1},
        {"bytes", "bytes", -1, -1, -1},
    };
    for (const Case& c : cases) {
        const std::string line = std::string("Content-Range: ") + c.Value;
        const TNetResponseHeaderInfo reply = Reply({line.c_str()});
        EXPECT_EQ(reply.ContentRangeUnits, c.Units) << c.Value;
        EXPECT_EQ(reply.ContentRangeStart, c.Start) << c.Value;
        EXPECT_EQ(reply.ContentRangeEnd, c.End) << c.Value;
        EXPECT_EQ(reply.ContentRangeInstanceLength, c.Length) << c.Value;
    }
}

TEST(ResponseHeaders, ReadsExpiresAsDateOrSecondsFromNow) {
    const TDateTime before = Now();
    const TDateTime inAnHour = Reply({"Expires: 3600"}).Expires;
    const TDateTime after = Now();
    EXPECT_GE(inAnHour, before + 1.0 / 24 - 1e-9);
    EXPECT_LE(inAnHour, after + 1.0 / 24 + 1e-9);
    EXPECT_EQ(Reply({"Expires: -1"}).Expires, 0);
    EXPECT_NEAR(Reply({"Expires: Wed, 09 Jun 2100 10:18:14 GMT"}).Expires,
                UTCToLocal(EncodeDateTime(2100, 6, 9, 10, 18, 14)), 1e-6);
    const TDateTime garbage = Reply({"Expires: never"}).Expires;
    EXPECT_NE(garbage, 0);
    EXPECT_LT(garbage, before);
    EXPECT_EQ(Reply({"Date: yesterday"}).Date, 0);
}

TEST(ResponseHeaders, ClearForgetsThePreviousReply) {
    TNetResponseHeaderInfo reply = Reply({"Location: /x", "WWW-Authenticate: Basic", "Content-Length: 3"});
    reply.Clear();
    EXPECT_EQ(reply.Location, "");
    EXPECT_EQ(reply.WWWAuthenticate.Count(), 0);
    EXPECT_EQ(reply.ContentLength, -1);
    EXPECT_EQ(reply.RawHeaders().Count(), 0);
}

} // namespace
} // namespace http
