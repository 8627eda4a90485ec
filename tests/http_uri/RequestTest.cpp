#include "http/NetProxyConnectionInfo.h"
#include "http/NetRequestHeaderInfo.h"

#include <gtest/gtest.h>

namespace http {
namespace {

constexpr auto pv1_0 = TNetHTTPProtocolVersion::pv1_0;

// A request prepared against the current URI the way the exchange does it on each pass.
struct Prepared {
    TNetRequestLine Line;
    TNetIPVersion IPVersion;
};

Prepared Prepare(TNetRequestHeaderInfo& request, TNetURI& current, const char* url, const char* method = "GET",
                 TNetHTTPProtocolVersion version = TNetHTTPProtocolVersion::pv1_1, int64_t bodySize = -1) {
    Prepared prepared{{method, url, bodySize, version}, TNetIPVersion::Net_IPv4};
    prepared.IPVersion = request.Prepare(prepared.Line, current);
    return prepared;
}

template <class Exception>
std::string MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Exception& e) {
        return e.Message();
    }
    return "no exception";
}

TEST(RequestPrepare, ComputesHostAndTarget) {
    struct Case {
        const char* Url;
        const char* Host;
        const char* Target;
        TNetIPVersion IPVersion;
    } cases[] = {
        {"https://example.org:443/f", "example.org", "/f", TNetIPVersion::Net_IPv4},
        {"https://example.org:8443/f", "example.org:8443", "/f", TNetIPVersion::Net_IPv4},
        {"HTTPS://example.org/f", "example.org", "/f", TNetIPVersion::Net_IPv4},
        {"http://example.org:443/f", "example.org:443", "/f", TNetIPVersion::Net_IPv4},
        {"http://example.org:080/", "example.org:080", "/", TNetIPVersion::Net_IPv4},
        {"http://[2001:db8::1]/x", "[2001:db8::1]", "/x", TNetIPVersion::Net_IPv6},
        {"http://[2001:db8::1]:8080/x", "[2001:db8::1]:8080", "/x", TNetIPVersion::Net_IPv6},
        {"http://[not-an-address]/x", "not-an-address", "/x", TNetIPVersion::Net_IPv6},
        {"http://example.org", "example.org", "/", TNetIPVersion::Net_IPv4},
        {"http://example.org/dir/", "example.org", "/dir/", TNetIPVersion::Net_IPv4},
        {"http://example.org\\a\\b.txt?x\\y", "example.org", "/a/b.txt?x\\y", TNetIPVersion::Net_IPv4},
        {"https://example.org/a%20b?c=d%2F#frag", "example.org", "/a%20b?c=d%2F", TNetIPVersion::Net_IPv4},
        {"https://user:secret@example.org/f", "example.org", "/f", TNetIPVersion::Net_IPv4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Url);
        TNetRequestHeaderInfo request;
        TNetURI current;
        const Prepared prepared = Prepare(request, current, c.Url);
        EXPECT_EQ(request.Host, c.Host);
        EXPECT_EQ(prepared.Line.RequestTarget, c.Target);
        EXPECT_EQ(prepared.IPVersion, c.IPVersion);
        EXPECT_EQ(current.IPVersion, c.IPVersion);
    }
}

TEST(RequestPrepare, ResolvesRelativeTargetsAgainstThePreviousRequest) {
    TNetRequestHeaderInfo request;
    TNetURI current;
    Prepare(request, current, "http://example.org/x/y/a.txt");
    Prepared prepared = Prepare(request, current, "../b/c.txt");
    EXPECT_EQ(current.Path, "/x/b/");
    EXPECT_EQ(current.Resource, "c.txt");
    EXPECT_EQ(current.Host, "example.org");
    EXPECT_EQ(prepared.Line.RequestTarget, "/x/b/c.txt");
    EXPECT_EQ(request.Host, "example.org");

    // A relative target keeps the scheme, the port and the address family it came from.
    Prepare(request, current, "https://[2001:db8::5]:8443/d/a?q=1");
    prepared = Prepare(request, current, "b.txt");
    EXPECT_EQ(current.URI(), "https://[2001:db8::5]:8443/d/b.txt");
    EXPECT_EQ(prepared.IPVersion, TNetIPVersion::Net_IPv6);
    EXPECT_EQ(request.Host, "[2001:db8::5]:8443");

    // An absolute one on another host replaces all of it.
    prepared = Prepare(request, current, "http://mirror.example.org/m/");
    EXPECT_EQ(current.URI(), "http://mirror.example.org/m/");
    EXPECT_EQ(prepared.IPVersion, TNetIPVersion::Net_IPv4);
}

TEST(RequestPrepare, TakesCredentialsFromTheURLIntoTheRequestOnly) {
    TNetRequestHeaderInfo request;
    TNetURI current;
    const Prepared prepared = Prepare(request, current, "http://anna:s3cret@example.org/f");
    EXPECT_EQ(request.Username, "anna");
    EXPECT_EQ(request.Password, "s3cret");
    EXPECT_EQ(current.URI(), "http://anna:s3cret@example.org/f");
    request.SetHeaders();
    const std::string head = request.RequestHead(prepared.Line);
    EXPECT_EQ(head.find("anna"), std::string::npos);
    EXPECT_EQ(head.find("s3cret"), std::string::npos);

    // Later URLs without user information keep the request's credentials.
    Prepare(request, current, "http://example.org/g");
    EXPECT_EQ(request.Username, "anna");
}

TEST(RequestPrepare, NeedsAKnownPortForOtherSchemes) {
    TNetRequestHeaderInfo request;
    TNetURI current;
    EXPECT_EQ(MessageOf<ENetUnknownProtocol>([&] { Prepare(request, current, "ftp://example.org/x"); }),
              "Unknown Protocol");
    Prepare(request, current, "ftp://example.org:2121/x");
    EXPECT_EQ(request.Host, "example.org:2121");
    // The port of the previous request stands in for a scheme that has none.
    Prepare(request, current, "gopher://example.org/y");
    EXPECT_EQ(current.Port, "2121");
}

TEST(RequestPrepare, RefusesMethodsThatNeedHTTP11UnderHTTP10) {
    for (const char* method : {"TRACE", "PUT", "OPTIONS", "DELETE", "PATCH", "put"}) {
        TNetRequestHeaderInfo request;
        TNetURI current;
        EXPECT_EQ(MessageOf<ENetException>([&] { Prepare(request, current, "http://h/", method, pv1_0); }),
                  "Request method requires HTTP version 1.1")
            << method;
        EXPECT_NO_THROW(Prepare(request, current, "http://h/", method)) << method;
    }
    TNetRequestHeaderInfo request;
    TNetURI current;
    EXPECT_NO_THROW(Prepare(request, current, "http://h/", "GET", pv1_0));
    request.MethodOverride = "DELETE";
    EXPECT_EQ(MessageOf<ENetException>([&] { Prepare(request, current, "http://h/", "POST", pv1_0); }),
              "Request method requires HTTP version 1.1");
}

TEST(RequestPrepare, SetsContentLengthFromTheBody) {
    struct Case {
        const char* Method;
        int64_t BodySize;
        const char* Header;
    } cases[] = {{"GET", -1, ""}, {"POST", -1, "0"}, {"PUT", -1, "0"}, {"PUT", 12, "12"}, {"DELETE", -1, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Method);
        TNetRequestHeaderInfo request;
        TNetURI current;
        Prepare(request, current, "http://h/", c.Method, TNetHTTPProtocolVersion::pv1_1, c.BodySize);
        request.SetHeaders();
        EXPECT_EQ(request.RawHeaders().Values("Content-Length"), c.Header);
        EXPECT_EQ(request.RawHeaders().IndexOfName("Content-Length") >= 0, *c.Header != 0);
    }
}

TEST(RequestPrepare, AsksOptionsOfTheWholeServerWithAStar) {
    TNetRequestHeaderInfo request;
    TNetURI current;
    EXPECT_EQ(Prepare(request, current, "http://h/*", "OPTIONS").Line.RequestTarget, "*");
    EXPECT_EQ(Prepare(request, current, "http://h/*", "GET").Line.RequestTarget, "/*");
    EXPECT_EQ(Prepare(request, current, "http://h/a/*", "OPTIONS").Line.RequestTarget, "*");
}

TEST(RequestHead, IsTheInstallersHeadByteForByte) {
    TNetRequestHeaderInfo request;
    request.Pragma = "no-cache";
    request.CacheControl = "no-cache";
    TNetURI current;
    const Prepared prepared = Prepare(request, current, "https://downloads.example.org/tesvira/inicio?v=2");
    request.SetHeaders();
    EXPECT_EQ(request.RequestHead(prepared.Line),
              "GET /tesvira/inicio?v=2 HTTP/1.1\r\n"
              "Cache-control: no-cache\r\n"
              "Pragma: no-cache\r\n"
              "Host: downloads.example.org\r\n"
              "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8\r\n"
              "User-Agent: Mozilla/3.0 (compatible; Tarvello)\r\n"
              "\r\n");

    TNetRequestLine line10 = prepared.Line;
    line10.ProtocolVersion = pv1_0;
    EXPECT_EQ(request.RequestHead(line10).substr(0, 34), "GET /tesvira/inicio?v=2 HTTP/1.0\r\n");
}

TEST(RequestHead, WritesEveryFieldInItsFixedOrder) {
    TNetRequestHeaderInfo request;
    request.Connection = "keep-alive";
    request.ContentVersion = "1";
    request.ContentDisposition = "inline";
    request.ContentEncoding = "gzip";
    request.ContentLanguage = "es";
    request.ContentType = "text/plain";
    request.CharSet = "utf-8";
    request.ContentLength = 5;
    request.CacheControl = "no-cache";
    request.Date = UTCToLocal(EncodeDateTime(2019, 3, 1, 10, 0, 0));
    request.ETag = "\"e\"";
    request.Expires = UTCToLocal(EncodeDateTime(2019, 3, 2, 10, 0, 0));
    request.Pragma = "no-cache";
    request.TransferEncoding = "chunked";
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
    request.Ranges.Add().StartPos = 0;
    request.Ranges[0].EndPos = 99;
    request.Ranges.Add().SuffixLength = 10;
    request.LastModified = UTCToLocal(EncodeDateTime(2018, 12, 31, 23, 59, 58));
    request.Username = "u";
    request.Password = "p";
    request.BasicAuthentication = true;
    request.MethodOverride = "PATCH";
    request.SetHeaders();

    EXPECT_EQ(request.RawHeaders().Lines(), (std::vector<std::string>{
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
                                                "Range: bytes=0-99,-10",
                                                "If-Modified-Since: Mon, 31 Dec 2018 23:59:58 GMT",
                                                "Authorization: Basic dTpw",
                                                "X-HTTP-Method-Override: PATCH",
                                            }));
    // Building again starts from an empty list and reuses the Basic object attached the first time.
    ASSERT_NE(request.Authentication, nullptr);
    request.Password = "changed";
    request.SetHeaders();
    EXPECT_EQ(request.RawHeaders().Count(), 27);
    EXPECT_EQ(request.RawHeaders().Values("Authorization"), "Basic dTpw");
}

TEST(RequestHead, KeepsACustomHeaderWhenItsFieldIsEmpty) {
    TNetRequestHeaderInfo request;
    request.UserAgent.clear();
    request.CustomHeaders.Add("User-Agent: Custom/1.0");
    request.SetHeaders();
    EXPECT_EQ(request.RawHeaders().Values("User-Agent"), "Custom/1.0");
}

TEST(RequestRecord, ClearResetsTheDefaultsAndKeepsTheCallersFields) {
    TNetRequestHeaderInfo request;
    request.Accept = "a";
    request.UserAgent = "b";
    request.AcceptCharSet = "c";
    request.BasicAuthentication = true;
    request.Ranges.Add().StartPos = 1;
    request.Ranges.Units = "items";
    request.MethodOverride = "PUT";
    request.Username = "kept";
    request.Referer = "kept";
    request.Pragma = "kept";
    request.CustomHeaders.Add("X-Kept: 1");
    request.CacheControl = "gone";
    request.ContentLength = 9;
    request.RawHeaders().Add("Gone: 1");
    request.Clear();
    EXPECT_EQ(request.Accept, DefaultAccept);
    EXPECT_EQ(request.UserAgent, DefaultUserAgent);
    EXPECT_EQ(request.AcceptCharSet, "");
    EXPECT_FALSE(request.BasicAuthentication);
    EXPECT_EQ(request.Ranges.Count(), 0);
    EXPECT_EQ(request.Ranges.Units, "bytes");
    EXPECT_EQ(request.MethodOverride, "");
    EXPECT_EQ(request.Username + request.Referer + request.Pragma, "keptkeptkept");
    EXPECT_EQ(request.CustomHeaders.Count(), 1);
    EXPECT_EQ(request.CacheControl, "");
    EXPECT_EQ(request.ContentLength, -1);
    EXPECT_FALSE(request.HasContentLength());
    EXPECT_EQ(request.RawHeaders().Count(), 0);
}

TEST(Authorization, EncodesBase64) {
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"\xff\xfe", "//4="},
    };
    for (const auto& [text, encoded] : vectors)
        EXPECT_EQ(EncodeBase64(text), encoded) << text;
}

TEST(Authorization, ProxyCredentialsFollowTheProxy) {
    TNetProxyConnectionInfo proxy;
    TNetHeaderList headers;
    proxy.SetHeaders(headers);
    EXPECT_EQ(headers.Count(), 0);

    proxy.SetProxyServer("proxy.lan");
    proxy.SetProxyPort(3128);
    proxy.ProxyUsername = "Aladdin";
    proxy.ProxyPassword = "open sesame";
    proxy.BasicAuthentication = true;
    proxy.SetHeaders(headers);
    EXPECT_EQ(headers.Values("Proxy-Authorization"), "Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ==");
    ASSERT_NE(proxy.Authentication(), nullptr);

    proxy.SetProxyServer("PROXY.lan");
    proxy.SetProxyPort(3128);
    EXPECT_NE(proxy.Authentication(), nullptr);
    proxy.SetProxyPort(8080);
    EXPECT_EQ(proxy.Authentication(), nullptr);
    proxy.SetHeaders(headers);
    proxy.SetProxyServer("other.lan");
    EXPECT_EQ(proxy.Authentication(), nullptr);
}

} // namespace
} // namespace http
