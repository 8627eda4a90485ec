/*
 * Checks the HTTP header records. TNetRequestHeaderInfo::SetHeaders writes RawHeaders from its
 * fields in a fixed order, and Clear resets some fields while keeping others. The tests also cover
 * Base64Encode and the proxy's Basic authorization. TNetResponseHeaderInfo::ProcessHeaders fills
 * the response fields from RawHeaders, with fallbacks for malformed numbers and dates. The Reply
 * helper adds lines and then calls ProcessHeaders.
 */
#include "http/NetHeaderInfo.h"
#include "http/NetProxyConnectionInfo.h"

#include <gtest/gtest.h>

namespace http {
namespace {

using namespace std::chrono_literals;

TEST(RequestHeaders, WritesEveryFieldInItsFixedOrder) {
    TNetRequestHeaderInfo request;
    request.Connection = "keep-alive";
    request.ContentVersion = "1";
    request.ContentDisposition = "inline";
    request.ContentEncoding = "gzip";
    request.ContentLanguage = "es";
    request.ContentType = "text/plain; charset=latin1";
    // CharSet overrides the charset parameter of ContentType, so "latin1" is written as "utf-8".
    request.CharSet = "utf-8";
    request.ContentLength = 5;
    request.CacheControl = "no-cache";
    request.Date = MakeDateTime(2019, 3, 1, 10, 0, 0);
    request.ETag = "\"e\"";
    request.Expires = MakeDateTime(2019, 3, 2, 10, 0, 0);
    request.Pragma = "no-cache";
    request.TransferEncoding = "chunked";
    // Custom headers are written after Transfer-Encoding. Host and User-Agent from CustomHeaders
    // give way to the non-empty fields, so "replaced" never appears, and the default User-Agent
    // and Accept are written.
    request.CustomHeaders.Add("X-First: 1");
    request.CustomHeaders.Add("Host: replaced");
    request.CustomHeaders.Add("User-Agent: replaced");
    request.ProxyConnection = "keep-alive";
    request.Host = "h";
    request.AcceptCharSet = "utf-8";
    request.AcceptEncoding = "identity";
    request.AcceptLanguage = "es";
    request.From = "a@b";
    request.Referer = "http://r/";
    request.SetRange("bytes=0-99");
    // LastModified is written as If-Modified-Since.
    request.LastModified = MakeDateTime(2018, 12, 31, 23, 59, 58);
    request.Username = "u";
    request.Password = "p";
    // The expected Authorization "Basic dTpw" is the Base64 of "u:p".
    request.BasicAuthentication = true;
    request.MethodOverride = "PATCH";
    request.SetHeaders();

    EXPECT_EQ(request.RawHeaders.Lines(),
              (std::vector<std::string>{
                  "Connection: keep-alive",
                  "Content-Version: 1",
                  "Content-Disposition: inline",
                  "Content-Encoding: gzip",
                  "Content-Language: es",
                  "Content-Type: text/plain; charset=utf-8",
                  "Content-Length: 5",
                  "Cache-control: no-cache",
                  "Date: Fri, 01 Mar 2019 10:00:00 GMT",
                  "ETag: \"e\"",
                  "Expires: Sat, 02 Mar 2019 10:00:00 GMT",
                  "Pragma: no-cache",
                  "Transfer-Encoding: chunked",
                  "X-First: 1",
                  "Host: h",
                  "User-Agent: Mozilla/3.0 (compatible; Tarvello)",
                  "Proxy-Connection: keep-alive",
                  "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8",
                  "Accept-Charset: utf-8",
                  "Accept-Encoding: identity",
                  "Accept-Language: es",
                  "From: a@b",
                  "Referer: http://r/",
                  "Range: bytes=0-99",
                  "If-Modified-Since: Mon, 31 Dec 2018 23:59:58 GMT",
                  "Authorization: Basic dTpw",
                  "X-HTTP-Method-Override: PATCH",
              }));
    // Building again starts from an empty list; the attached object gets the current credentials.
    ASSERT_NE(request.Authentication, nullptr);
    // After changing the password, "u:q" encodes to "dTpx". The count stays at 27, so the second
    // build does not repeat the first one's lines.
    request.Password = "q";
    request.SetHeaders();
    EXPECT_EQ(request.RawHeaders.Count(), 27);
    EXPECT_EQ(request.RawHeaders.Values("Authorization"), "Basic dTpx");
}

TEST(RequestHeaders, KeepsACustomHeaderWhoseFieldIsEmpty) {
    TNetRequestHeaderInfo request;
    // With the UserAgent field empty and Referer never set, the custom lines for both are kept as
    // given.
    request.UserAgent.clear();
    request.CustomHeaders.Add("User-Agent: Custom/1.0");
    request.CustomHeaders.Add("Referer: http://custom/");
    request.SetHeaders();
    EXPECT_EQ(request.RawHeaders.Values("User-Agent"), "Custom/1.0");
    EXPECT_EQ(request.RawHeaders.Values("Referer"), "http://custom/");
}

TEST(RequestHeaders, ClearResetsTheDefaultsAndKeepsTheCallersFields) {
    TNetRequestHeaderInfo request;
    request.Accept = "a";
    request.UserAgent = "b";
    request.AcceptCharSet = "c";
    request.BasicAuthentication = true;
    request.SetRange("bytes=1-");
    request.MethodOverride = "PUT";
    request.Username = "kept";
    request.Referer = "kept";
    request.Pragma = "kept";
    request.CustomHeaders.Add("X-Kept: 1");
    request.CacheControl = "gone";
    request.ContentLength = 9;
    request.RawHeaders.Add("Gone: 1");
    request.Clear();
    EXPECT_EQ(request.Accept, TNetRequestHeaderInfo::DefaultAccept);
    EXPECT_EQ(request.UserAgent, TNetRequestHeaderInfo::DefaultUserAgent);
    EXPECT_EQ(request.AcceptCharSet + request.Range() + request.MethodOverride + request.CacheControl, "");
    EXPECT_FALSE(request.BasicAuthentication);
    EXPECT_EQ(request.Username + request.Referer + request.Pragma, "keptkeptkept");
    EXPECT_EQ(request.CustomHeaders.Count(), 1);
    EXPECT_FALSE(request.HasContentLength());
    EXPECT_EQ(request.RawHeaders.Count(), 0);
}

TEST(Authorization, EncodesBase64) {
    // Standard Base64 vectors that cover each padding length. "\xff\xfe" checks that bytes above
    // 127 are read as unsigned: 0xFF 0xFE gives "//4=".
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xff\xfe", "//4="},
    };
    for (const auto& [text, encoded] : vectors)
        EXPECT_EQ(Base64Encode(text), encoded) << text;
}

TEST(Authorization, ProxyCredentialsFollowTheProxy) {
    TNetProxyConnectionInfo proxy;
    // With no proxy server set, no authorization header is produced.
    EXPECT_EQ(proxy.AuthorizationHeader(), "");

    proxy.SetProxyServer("proxy.lan");
    proxy.SetProxyPort(3128);
    proxy.ProxyUsername = "Aladdin";
    proxy.ProxyPassword = "open sesame";
    proxy.BasicAuthentication = true;
    // The Base64 of "Aladdin:open sesame".
    EXPECT_EQ(proxy.AuthorizationHeader(), "Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ==");
    ASSERT_NE(proxy.Authentication, nullptr);

    // A server name that differs only in case, with the same port, keeps the authentication
    // object. A new port drops it, and after it is rebuilt, a different host drops it again.
    proxy.SetProxyServer("PROXY.lan");
    proxy.SetProxyPort(3128);
    EXPECT_NE(proxy.Authentication, nullptr);
    proxy.SetProxyPort(8080);
    EXPECT_EQ(proxy.Authentication, nullptr);
    proxy.AuthorizationHeader();
    proxy.SetProxyServer("other.lan");
    EXPECT_EQ(proxy.Authentication, nullptr);
}

// Adds each line as a raw header and then runs ProcessHeaders, which is the order the parser
// requires.
std::unique_ptr<TNetResponseHeaderInfo> Reply(std::initializer_list<const char*> lines) {
    auto reply = std::make_unique<TNetResponseHeaderInfo>();
    for (const char* line : lines)
        reply->RawHeaders.Add(line);
    reply->ProcessHeaders();
    return reply;
}

TEST(ResponseHeaders, ReadsTheKnownFields) {
    // "text/plain;" continues on the next line. Unfolding joins the two into ContentType, and
    // CharSet gets the unquoted parameter. The two date forms must give the same moment, and
    // repeated authenticate headers are kept as separate lines.
    const auto reply = Reply({
        "server: test/1",
        "Content-Type: text/plain;",
        "  charset=\"ISO-8859-1\"",
        "CONNECTION: close",
        "Location: /elsewhere/",
        "WWW-Authenticate: Basic realm=\"x\"",
        "Proxy-Authenticate: Basic realm=\"p\"",
        "WWW-Authenticate: Digest realm=\"x\", nonce=\"n\"",
        "Transfer-Encoding: chunked",
        "Content-Encoding: gzip",
        "Accept-Ranges: bytes",
        "ETag: \"abc\"",
        "Date: Sun, 06 Nov 1994 08:49:37 GMT",
        "Last-Modified: Sunday, 06-Nov-94 08:49:37 GMT",
        "Proxy-Connection: keep-alive",
    });
    EXPECT_EQ(reply->Server, "test/1");
    EXPECT_EQ(reply->ContentType, "text/plain; charset=\"ISO-8859-1\"");
    EXPECT_EQ(reply->CharSet, "ISO-8859-1");
    EXPECT_EQ(reply->Connection, "close");
    EXPECT_EQ(reply->Location, "/elsewhere/");
    EXPECT_EQ(reply->WWWAuthenticate.Lines(),
              (std::vector<std::string>{"Basic realm=\"x\"", "Digest realm=\"x\", nonce=\"n\""}));
    EXPECT_EQ(reply->ProxyAuthenticate.Lines(), (std::vector<std::string>{"Basic realm=\"p\""}));
    EXPECT_EQ(reply->TransferEncoding, "chunked");
    EXPECT_EQ(reply->ContentEncoding, "gzip");
    EXPECT_EQ(reply->AcceptRanges, "bytes");
    EXPECT_EQ(reply->ETag, "\"abc\"");
    EXPECT_EQ(reply->ProxyConnection, "keep-alive");
    EXPECT_EQ(reply->Date, MakeDateTime(1994, 11, 6, 8, 49, 37));
    EXPECT_EQ(reply->LastModified, reply->Date);
    // An absent length reads as -1, and an absent Expires reads as NetDateAbsent.
    EXPECT_EQ(reply->ContentLength, -1);
    EXPECT_EQ(reply->Expires, NetDateAbsent);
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
        {"Content-Length: 12abc", -1},
        {"Content-Length: 5, 5", -1},
        {"Content-Length: 0x10", -1},
        {"Content-Length:", -1},
        {"X-Other: 1", -1},
    };
    // Only plain decimal digits, with surrounding spaces allowed and up to INT64_MAX, count as a
    // length. Overflow, trailing letters, lists, hex and an empty value all give -1.
    for (const Case& c : cases) {
        const auto reply = Reply({c.Line});
        EXPECT_EQ(reply->ContentLength, c.Length) << c.Line;
        EXPECT_EQ(reply->HasContentLength(), c.Length >= 0) << c.Line;
    }
    // A negative value is not a length.
    EXPECT_FALSE(Reply({"Content-Length: -5"})->HasContentLength());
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
    // A "*" range gives -1 for the start and end, a "*" total gives -1 for the length, and
    // non-numbers give -1. The units are still read when nothing follows them.
    for (const Case& c : cases) {
        const std::string line = std::string("Content-Range: ") + c.Value;
        const auto reply = Reply({line.c_str()});
        EXPECT_EQ(reply->ContentRangeUnits, c.Units) << c.Value;
        EXPECT_EQ(reply->ContentRangeStart, c.Start) << c.Value;
        EXPECT_EQ(reply->ContentRangeEnd, c.End) << c.Value;
        EXPECT_EQ(reply->ContentRangeInstanceLength, c.Length) << c.Value;
    }
}

TEST(ResponseHeaders, ReadsExpiresAsDateOrSecondsFromNow) {
    const auto before = std::chrono::system_clock::now();
    // A number of seconds is counted from now, so the result must lie between one hour after the
    // clock readings taken before and after the parse.
    const TNetDateTime inAnHour = Reply({"Expires: 3600"})->Expires;
    const auto after = std::chrono::system_clock::now();
    EXPECT_GE(inAnHour, before + 1h);
    EXPECT_LE(inAnHour, after + 1h);
    // A huge number of seconds clamps to the maximum, and -1 gives NetDateAbsent.
    EXPECT_EQ(Reply({"Expires: 99999999999999"})->Expires, TNetDateTime::max());
    EXPECT_EQ(Reply({"Expires: -1"})->Expires, NetDateAbsent);
    EXPECT_EQ(Reply({"Expires: Wed, 09 Jun 2100 10:18:14 GMT"})->Expires,
              MakeDateTime(2100, 6, 9, 10, 18, 14));
    // Unparseable Expires text gives a moment in the past, which means already expired, not
    // absent. A bad Date does give NetDateAbsent.
    const TNetDateTime garbage = Reply({"Expires: never"})->Expires;
    EXPECT_NE(garbage, NetDateAbsent);
    EXPECT_LT(garbage, before);
    EXPECT_EQ(Reply({"Date: yesterday"})->Date, NetDateAbsent);
}

TEST(ResponseHeaders, ClearForgetsThePreviousReply) {
    auto reply = Reply({"Location: /x", "WWW-Authenticate: Basic", "Content-Length: 3"});
    // Clear empties the parsed fields and the raw lines, so the object can take the next reply.
    reply->Clear();
    EXPECT_EQ(reply->Location, "");
    EXPECT_EQ(reply->WWWAuthenticate.Count(), 0);
    EXPECT_EQ(reply->ContentLength, -1);
    EXPECT_EQ(reply->RawHeaders.Count(), 0);
}

} // namespace
} // namespace http
