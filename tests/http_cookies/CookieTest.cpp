/*
 * Checks how TNetCookieManager reads Set-Cookie values and writes the Cookie line for a request.
 * It covers default paths, expiry by Max-Age and Expires, attribute parsing, domain and path
 * matching, Secure and HttpOnly, ordering, the new-cookie handler, and the create and destroy
 * events. The CookieStore fixture feeds reply values in through AddServerCookies, and Send asks
 * GenerateClientCookies for a request's Cookie value, treating https, in any case, as secure.
 */
#include "http/NetCookieManager.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace http {
namespace {

// A store with the two calls the HTTP component makes around each exchange.
class CookieStore : public ::testing::Test {
protected:
    // Each call stands for one reply, so all values in a call share its URL.
    void Receive(const char* url, std::initializer_list<const char*> setCookies) {
        std::vector<std::string> texts(setCookies.begin(), setCookies.end());
        FManager.AddServerCookies(texts, TNetURI(url));
    }
    // The "Cookie" value a request for url carries; "-" when it carries none.
    std::string Send(const char* url) {
        const TNetURI uri(url);
        TNetHeaderList headers;
        FManager.GenerateClientCookies(uri, base::SameText(uri.Protocol, "https"), headers);
        return !headers.Contains("Cookie") ? "-" : headers.Values("Cookie");
    }
    // The stored list, indexed by the tests in order of arrival.
    TNetCookies& Cookies() { return FManager.CookieCollection(); }

    TNetCookieManager FManager;
};

TEST_F(CookieStore, KeepsAHostOnlyCookieUnderItsDefaultPath) {
    Receive("http://example.org/docs/file", {"a=b"});
    ASSERT_EQ(Cookies().Count(), 1);
    const TNetCookie& cookie = Cookies()[0];
    EXPECT_EQ(cookie.Name, "a");
    EXPECT_EQ(cookie.Value, "b");
    EXPECT_EQ(cookie.Domain, "example.org");
    // Without a Path attribute, the default is the request path up to its last slash, so
    // "/docs/file" gives "/docs". With no Max-Age or Expires, it is a session cookie.
    EXPECT_EQ(cookie.Path, "/docs");
    EXPECT_TRUE(cookie.HostOnly);
    EXPECT_FALSE(cookie.Persistent);
    EXPECT_EQ(cookie.Expires, CookieNeverExpires);

    // A host-only cookie goes only to the exact host, compared without regard to case.
    // "/docsextra/x" shows that the path match stops at a segment boundary.
    const std::pair<const char*, const char*> requests[] = {
        {"http://example.org/docs/other", "a=b"},
        {"https://EXAMPLE.org/docs/sub/x", "a=b"},
        {"http://example.org/docs", "-"},
        {"http://example.org/docsextra/x", "-"},
        {"http://example.org/", "-"},
        {"http://www.example.org/docs/x", "-"},
        {"http://other.org/docs/x", "-"},
    };
    for (const auto& [url, expected] : requests)
        EXPECT_EQ(Send(url), expected) << url;
}

TEST_F(CookieStore, DefaultPathIsTheRootForTopLevelResources) {
    Receive("http://example.org/file", {"a=1"});
    Receive("http://example.org", {"b=2"});
    // A Path value that is empty or does not start with a slash is ignored and the default is
    // used, giving "/x" from both "/x/" and "/x/y".
    Receive("http://example.org/x/", {"c=3; Path=relative"});
    Receive("http://example.org/x/y", {"d=4; Path="});
    ASSERT_EQ(Cookies().Count(), 4);
    EXPECT_EQ(Cookies()[0].Path, "/");
    EXPECT_EQ(Cookies()[1].Path, "/");
    EXPECT_EQ(Cookies()[2].Path, "/x");
    EXPECT_EQ(Cookies()[3].Path, "/x");
}

TEST_F(CookieStore, PastExpiryDeletesTheStoredCookie) {
    Receive("http://example.org/", {"a=1", "b=2", "c=3"});
    // "A=gone" removes the stored a, so names are matched without regard to case when replacing,
    // and an expiry in the past keeps nothing.
    Receive("http://example.org/", {"A=gone; Max-Age=-1", "b=gone; Expires=Thu, 01 Jan 1970 00:00:00 GMT"});
    ASSERT_EQ(Cookies().Count(), 1);
    EXPECT_EQ(Cookies()[0].Name, "c");
    EXPECT_EQ(Send("http://example.org/"), "c=3");
    // Max-Age wins over Expires wherever they stand.
    Receive("http://example.org/", {"d=4; Max-Age=3600; Expires=Thu, 01 Jan 1970 00:00:00 GMT",
                                    "e=5; Expires=Wed, 09 Jun 2100 10:18:14 GMT; Max-Age=0"});
    // e has Max-Age 0 and is dropped despite its far Expires; d is kept with an hour to live and
    // marked persistent.
    EXPECT_EQ(Cookies().Count(), 2);
    EXPECT_EQ(Send("http://example.org/"), "c=3; d=4");
    EXPECT_TRUE(Cookies()[1].Persistent);
}

TEST_F(CookieStore, KeepsExpiriesBeyondTheClocksRange) {
    // A year beyond the clock's range and the largest Max-Age both become TNetDateTime::max() and
    // still count as persistent.
    Receive("http://example.org/",
            {"far=1; Expires=Fri, 31 Dec 9999 23:59:59 GMT", "long=2; Max-Age=9223372036854775807"});
    EXPECT_EQ(Send("http://example.org/"), "far=1; long=2");
    EXPECT_EQ(Cookies()[0].Expires, TNetDateTime::max());
    EXPECT_EQ(Cookies()[1].Expires, TNetDateTime::max());
    EXPECT_TRUE(Cookies()[0].Persistent);
}

TEST_F(CookieStore, ReadsAttributesLastOneWinning) {
    // Name and value are trimmed, and the quotes are removed along with the text after them.
    // Attribute names ignore case and the last valid one wins: path=/a beats PATH=/p, and
    // Max-Age=60 stands because max-age=bad and Expires=never are invalid. Unknown is ignored.
    Receive("https://example.org/a/b", {
                                           " x = \"quoted value\"tail ; PATH=/p; path=/a ; secure; HTTPONLY; "
                                           "Max-Age=60; max-age=bad; Expires=never; Unknown=1",
                                       });
    ASSERT_EQ(Cookies().Count(), 1);
    const TNetCookie& cookie = Cookies()[0];
    EXPECT_EQ(cookie.Name, "x");
    EXPECT_EQ(cookie.Value, "quoted value");
    EXPECT_EQ(cookie.Path, "/a");
    EXPECT_TRUE(cookie.Secure);
    EXPECT_TRUE(cookie.HttpOnly);
    EXPECT_TRUE(cookie.Persistent);
    const auto now = std::chrono::system_clock::now();
    // The expiry is 60 s from the moment of storing, so it lies after now + 55 s and no later than
    // now + 60 s.
    EXPECT_GT(cookie.Expires, now + 55s);
    EXPECT_LE(cookie.Expires, now + 60s);

    Receive("http://example.org/", {"y=1; Expires=Wed, 09 Jun 2100 10:18:14 GMT"});
    EXPECT_EQ(Cookies()[1].Expires, MakeDateTime(2100, 6, 9, 10, 18, 14));
}

TEST_F(CookieStore, DropsMalformedCookies) {
    // An empty value, a missing '=', an empty or blank name, or a first part without '=' drops the
    // cookie; an empty value after '=' is allowed.
    Receive("http://example.org/", {"", "novalue", "=b", " = b", ";a=b", "noequals; a=b"});
    EXPECT_EQ(Cookies().Count(), 0);
    Receive("http://example.org/", {"empty="});
    EXPECT_EQ(Send("http://example.org/"), "empty=");
}

TEST_F(CookieStore, AcceptsADomainOnlyWhenTheHostLiesWithinIt) {
    // A leading dot, letter case and a port are stripped from the stored domain. The host must
    // equal the domain or end with a dot followed by it, and for an IP address only an exact match
    // counts.
    struct Case {
        const char* Url;
        const char* Domain;
        const char* Stored;
    } cases[] = {
        {"http://www.example.org/", "example.org", "example.org"},
        {"http://www.example.org/", ".Example.ORG", "example.org"},
        {"http://www.example.org/", "example.org:8080", "example.org"},
        {"http://example.org/", "example.org", "example.org"},
        {"http://example.org/", "other.org", nullptr},
        {"http://example.org/", "www.example.org", nullptr},
        {"http://badexample.org/", "example.org", nullptr},
        {"http://example.org/", ".", nullptr},
        {"http://10.0.0.1/", "0.0.1", nullptr},
        {"http://10.0.0.1/", "10.0.0.1", "10.0.0.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Url) + " Domain=" + c.Domain);
        Cookies().Clear();
        Receive(c.Url, {(std::string("a=b; Domain=") + c.Domain).c_str()});
        ASSERT_EQ(Cookies().Count(), c.Stored ? 1 : 0);
        if (c.Stored) {
            EXPECT_EQ(Cookies()[0].Domain, c.Stored);
            // A cookie whose Domain attribute was accepted is never host-only.
            EXPECT_FALSE(Cookies()[0].HostOnly);
        }
    }
    // A domain cookie goes to every host within the domain.
    Cookies().Clear();
    Receive("http://www.example.org/", {"d=1; Domain=example.org"});
    EXPECT_EQ(Send("http://deep.sub.example.org/"), "d=1");
    EXPECT_EQ(Send("http://example.org/"), "d=1");
    EXPECT_EQ(Send("http://notexample.org/"), "-");
}

TEST_F(CookieStore, SendsSecureCookiesOverHTTPSOnly) {
    Receive("https://example.org/", {"s=1; Secure", "p=2"});
    EXPECT_EQ(Send("https://example.org/"), "s=1; p=2");
    EXPECT_EQ(Send("http://example.org/"), "p=2");
}

TEST_F(CookieStore, SendsLongerPathsFirstThenOlderCookies) {
    Receive("http://example.org/", {"top=1; Path=/a", "deep=2; Path=/a/b", "root=0; Path=/"});
    Receive("http://example.org/", {"late=3; Path=/a"});
    // Longer cookie paths come first, and among equal paths the earlier cookie comes first, so
    // late follows top.
    EXPECT_EQ(Send("http://example.org/a/b/c"), "deep=2; top=1; late=3; root=0");
    EXPECT_EQ(Send("http://example.org/a/x"), "top=1; late=3; root=0");
    // A replaced cookie keeps its age, so its place among equal paths.
    Receive("http://example.org/", {"top=changed; Path=/a"});
    EXPECT_EQ(Cookies().Count(), 4);
    EXPECT_EQ(Send("http://example.org/a/"), "top=changed; late=3; root=0");
}

TEST_F(CookieStore, KeepsHttpOnlyCookiesToHTTPURIs) {
    // From a non-HTTP URI, an HttpOnly cookie is not stored, and a stored HttpOnly cookie is not
    // sent to such a URI.
    Receive("ftp://example.org:21/", {"h=1; HttpOnly", "plain=1"});
    ASSERT_EQ(Cookies().Count(), 1);
    Receive("http://example.org/", {"h=2; HttpOnly"});
    EXPECT_EQ(Send("ftp://example.org:21/"), "plain=1");
    EXPECT_EQ(Send("http://example.org/"), "plain=1; h=2");
    // Nor may a non-HTTP reply replace one.
    Receive("ftp://example.org:21/", {"h=3"});
    EXPECT_EQ(Send("http://example.org/"), "plain=1; h=2");
}

TEST_F(CookieStore, LetsTheHandlerRejectCookies) {
    // The handler sees each new cookie before it is kept, and setting accept to false discards it.
    FManager.OnNewCookie = [](TNetCookieManager*, TNetCookie& cookie, bool& accept) {
        accept = cookie.Name != "no";
    };
    Receive("http://example.org/", {"yes=1", "no=2"});
    EXPECT_EQ(Send("http://example.org/"), "yes=1");
}

TEST_F(CookieStore, ReplacesACustomCookieLineAndStampsTheAccess) {
    Receive("http://example.org/", {"a=1"});
    // NetDateAbsent leaves the access time unset, so the check below shows that
    // GenerateClientCookies stamps it.
    Cookies()[0].LastAccessTime = NetDateAbsent;
    TNetHeaderList headers;
    headers.Add("Cookie: custom=1");
    headers.Add("X-After: 1");
    const TNetDateTime before = std::chrono::system_clock::now();
    FManager.GenerateClientCookies(TNetURI("http://example.org/"), false, headers);
    // The existing Cookie line is replaced in place, ahead of X-After, rather than a second one
    // being added.
    EXPECT_EQ(headers.Lines(), (std::vector<std::string>{"Cookie: a=1", "X-After: 1"}));
    EXPECT_GE(Cookies()[0].LastAccessTime, before);
}

// A cookie path matches when it equals the request path, or is a prefix of it that ends in a slash
// or is followed by one. An empty cookie path matches nothing.
TEST(CookieRules, MatchPathsOnSegmentBoundaries) {
    struct Case {
        const char* UriPath;
        const char* CookiePath;
        bool Matches;
    } cases[] = {
        {"/docs/", "/docs", true},   {"/docs", "/docs", true},  {"/docs/a/", "/docs/", true},
        {"/docsx/", "/docs", false}, {"/doc/", "/docs", false}, {"/", "/", true},
        {"/a/", "/", true},          {"/", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PathMatches(c.UriPath, c.CookiePath), c.Matches) << c.UriPath << " vs " << c.CookiePath;
}

// OnCreate reports around the BeginLoading and Loaded pair with 0 cookies stored, and OnDestroy
// reports at destruction with the 1 cookie added afterwards.
TEST(CookieManagerEvents, ReportCreationAndDestruction) {
    std::vector<std::string> events;
    {
        TNetCookieManager manager;
        manager.OnCreate = [&](TNetCookieManager*, TNetCookies& cookies) {
            events.push_back("create " + std::to_string(cookies.Count()));
        };
        manager.OnDestroy = [&](TNetCookieManager*, TNetCookies& cookies) {
            events.push_back("destroy " + std::to_string(cookies.Count()));
        };
        manager.BeginLoading();
        manager.Loaded();
        manager.AddServerCookie("a=1", TNetURI("http://h/"));
    }
    EXPECT_EQ(events, (std::vector<std::string>{"create 0", "destroy 1"}));
}

} // namespace
} // namespace http
