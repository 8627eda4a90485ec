#include "http/NetURI.h"

#include <gtest/gtest.h>

namespace http {
namespace {

struct ParseCase {
    const char* Url;
    const char* Protocol;
    const char* Username;
    const char* Password;
    const char* Host;
    const char* Port;
    const char* Path;
    const char* Resource;
    const char* Query;
    const char* Fragment;
    TNetIPVersion IPVersion;
};

constexpr auto V4 = TNetIPVersion::Net_IPv4;
constexpr auto V6 = TNetIPVersion::Net_IPv6;

TEST(URIParse, SplitsEveryPart) {
    const ParseCase cases[] = {
        {"https://example.org/dir/sub/file.zip?x=1#top", "https", "", "", "example.org", "", "/dir/sub/", "file.zip",
         "x=1", "top", V4},
        {"http://user:pw@host:8080/a", "http", "user", "pw", "host", "8080", "/", "a", "", "", V4},
        {"http://:pw@host/", "http", "", "", "host", "", "/", "", "", "", V4},
        {"http://a@b:c@host/", "http", "a@b", "c", "host", "", "/", "", "", "", V4},
        {"http://[2001:db8::1]:8443/x/", "http", "", "", "2001:db8::1", "8443", "/x/", "", "", "", V6},
        {"http://[::1]/", "http", "", "", "::1", "", "/", "", "", "", V6},
        {"http://host", "http", "", "", "host", "", "/", "", "", "", V4},
        {"http://host?q", "http", "", "", "host", "", "/", "", "q", "", V4},
        {"http://host\\dir\\f.txt?a\\b#c\\d", "http", "", "", "host", "", "/dir/", "f.txt", "a\\b", "c\\d", V4},
        {"http://host/a#frag", "http", "", "", "host", "", "/", "a", "", "frag", V4},
        {"../b/c.txt?q=1", "", "", "", "", "", "../b/", "c.txt", "q=1", "", V4},
        {"c.txt", "", "", "", "", "", "", "c.txt", "", "", V4},
        {"\\x\\y.txt", "", "", "", "", "", "/x/", "y.txt", "", "", V4},
    };
    for (const ParseCase& c : cases) {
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
    EXPECT_EQ(uri.Protocol + uri.Username + uri.Password + uri.Host + uri.Port + uri.Path + uri.Query + uri.Fragment, "");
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
        {"https://u:p@host:8443/a#f", "https://u:p@host:8443/a#f", "https://host:8443/a"},
        {"https://u@host:443/", "https://u@host/", "https://host/"},
        {"https://host:0443/", "https://host:0443/", "https://host:0443/"},
        {"ftp://host:21/x", "ftp://host/x", "ftp://host/x"},
        {"gopher://host:70/", "gopher://host:70/", "gopher://host:70/"},
        {"http://[::1]:8080/d/", "http://[::1]:8080/d/", "http://[::1]:8080/d/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Url);
        const TNetURI uri(c.Url);
        EXPECT_EQ(uri.URI(), c.Full);
        EXPECT_EQ(uri.URI({}), c.Bare);
    }
}

TEST(URICompose, RaisesWithoutProtocolOrHost) {
    TNetURI relative("a/b.txt");
    try {
        relative.URI();
        FAIL() << "no exception";
    } catch (const ENetURIException& e) {
        EXPECT_EQ(e.Message(), "Protocol field is empty");
    }
    relative.Protocol = "http";
    try {
        relative.URI();
        FAIL() << "no exception";
    } catch (const ENetURIException& e) {
        EXPECT_EQ(e.Message(), "Host field is empty");
    }
}

TEST(URIResolve, ResolvesRelativePaths) {
    struct Case {
        const char* Current;
        const char* Path;
        const char* Expected;
    } cases[] = {
        {"/x/y/", "../b/", "/x/b/"},
        {"/x/y/", "/abs/", "/abs/"},
        {"/x/y", "z", "/x/y/z"},
        {"/x//y/", "./z/", "/x/y/./z/"},
        {"/x/y/", "", "/x/y/"},
        {"/", "../../a", "/a"},
        {"/a/b/", "c//d", "/a/b/c/d"},
        {"/a/b/", "..", "/a"},
        {"/a/b/", "../..", "/"},
        {"", "", ""},
        {"/a/", "..x/", "/a/..x/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Current) + " + " + c.Path);
        EXPECT_EQ(TNetURI::ResolvePath(c.Current, c.Path), c.Expected);
    }
}

} // namespace
} // namespace http
