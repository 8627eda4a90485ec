// Edge cases of URL parsing, composing and path resolution beyond the exchange suite's tables.
#include "http/NetExceptions.h"
#include "http/NetURI.h"

#include <gtest/gtest.h>

namespace http {
namespace {

constexpr auto V4 = TNetIPVersion::Net_IPv4;
constexpr auto V6 = TNetIPVersion::Net_IPv6;

TEST(URIParse, SplitsEveryPart) {
    struct Case {
        const char* Url;
        const char *Protocol, *Username, *Password, *Host, *Port, *Path, *Resource, *Query, *Fragment;
        TNetIPVersion IPVersion;
    } cases[] = {
        {"http://a@b:c@host/", "http", "a@b", "c", "host", "", "/", "", "", "", V4},
        {"http://[::1]/", "http", "", "", "::1", "", "/", "", "", "", V6},
        {"http://host?q", "http", "", "", "host", "", "/", "", "q", "", V4},
        {"http://host/a#frag", "http", "", "", "host", "", "/", "a", "", "frag", V4},
        {"https://host/a?q#f?g", "https", "", "", "host", "", "/", "a", "q", "f?g", V4},
        {"c.txt", "", "", "", "", "", "", "c.txt", "", "", V4},
        {"\\x\\y.txt", "", "", "", "", "", "/x/", "y.txt", "", "", V4},
        // A colon in the query or the fragment is no scheme's: backslashes after "?" or "#" stay.
        {"d\\e.txt?q=a:\\b", "", "", "", "", "", "d/", "e.txt", "q=a:\\b", "", V4},
        {"d\\e.txt#a:\\b", "", "", "", "", "", "d/", "e.txt", "", "a:\\b", V4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Url);
        const TNetURI uri(c.Url);
        EXPECT_EQ(uri.Protocol, c.Protocol);
        EXPECT_EQ(uri.Username, c.Username);
        EXPECT_EQ(uri.Password, c.Password);
        EXPECT_EQ(uri.Host, c.Host);
        EXPECT_EQ(uri.Port, c.Port);
        EXPECT_EQ(uri.Path, c.Path);
        EXPECT_EQ(uri.Resource, c.Resource);
        EXPECT_EQ(uri.Query, c.Query);
        EXPECT_EQ(uri.Fragment, c.Fragment);
        EXPECT_EQ(uri.IPVersion, c.IPVersion);
    }
}

TEST(URIParse, ParsingAgainClearsThePreviousParts) {
    TNetURI uri("https://u:p@[::1]:99/a/b?q#f");
    uri.SetURI("rel");
    EXPECT_EQ(uri.Protocol + uri.Username + uri.Password + uri.Host + uri.Port + uri.Path + uri.Query +
                  uri.Fragment,
              "");
    EXPECT_EQ(uri.Resource, "rel");
    EXPECT_EQ(uri.IPVersion, V4);
}

TEST(URICompose, DropsDefaultPortsAndOptionalParts) {
    struct Case {
        const char* Url;
        const char* Full;
        const char* Bare;
    } cases[] = {
        {"HTTP://host:80/a?q#f", "HTTP://host/a?q#f", "HTTP://host/a?q"},
        {"https://u@host:443/", "https://u@host/", "https://host/"},
        {"https://host:80/", "https://host:80/", "https://host:80/"},
        {"ftp://host:21/x", "ftp://host/x", "ftp://host/x"},
        {"gopher://host:70/", "gopher://host:70/", "gopher://host:70/"},
        {"http://[::1]:8080/d/", "http://[::1]:8080/d/", "http://[::1]:8080/d/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Url);
        const TNetURI uri(c.Url);
        EXPECT_EQ(uri.GetFullURI(), c.Full);
        EXPECT_EQ(uri.GetFullURI(false, false), c.Bare);
    }
}

TEST(URIResolve, ResolvesRelativePaths) {
    struct Case {
        const char* Current;
        const char* Path;
        const char* Expected;
    } cases[] = {
        {"/a/b/", "..", "/a"},
        {"/a/b/", "../..", "/"},
        {"/a/b/", "c//d", "/a/b/c/d"},
        {"/a/b/", "c/../../d/", "/a/d/"},
        {"", "", ""},
        {"/a/", "..x/", "/a/..x/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TNetURI::ResolvePath(c.Current, c.Path), c.Expected) << c.Current << " + " << c.Path;
}

} // namespace
} // namespace http
