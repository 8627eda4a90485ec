/*
 * Checks how TNetURI splits absolute and relative URLs into fields, how GetFullURI joins them
 * back, and how ResolvePath joins a relative path onto a current one. The split table also covers
 * user info whose password keeps later colons, bracketed IPv6 hosts that set the IP version, and
 * backslashes that become slashes only before the query.
 */
#include "http/NetExceptions.h"
#include "http/NetURI.h"

#include <gtest/gtest.h>

using namespace http;

namespace {

TEST(URI, PartsOfAbsoluteAndRelativeURLs) {
    struct Case {
        const char* Url;
        const char *Protocol, *User, *Password, *Host, *Port, *Path, *Resource, *Query, *Fragment;
        TNetIPVersion Version;
    };
    const auto v4 = TNetIPVersion::Net_IPv4;
    // An absolute URL with no path gets Path "/", while the relative "page" keeps an empty Path. A
    // password given with an empty user name is dropped along with it.
    const Case cases[] = {
        {"https://host:8443/a/b/file.zip?x=1&y=2#top", "https", "", "", "host", "8443", "/a/b/", "file.zip", "x=1&y=2", "top", v4},
        {"http://u:p:q@host/x", "http", "u", "p:q", "host", "", "/", "x", "", "", v4},
        {"http://:secret@host/", "http", "", "", "host", "", "/", "", "", "", v4},
        {"http://[2001:db8::1]:8080/dir/", "http", "", "", "2001:db8::1", "8080", "/dir/", "", "", "", TNetIPVersion::Net_IPv6},
        {"http://host", "http", "", "", "host", "", "/", "", "", "", v4},
        {"http://h\\dir\\f.txt?a\\b#c\\d", "http", "", "", "h", "", "/dir/", "f.txt", "a\\b", "c\\d", v4},
        {"../b/c.txt?q", "", "", "", "", "", "../b/", "c.txt", "q", "", v4},
        {"page#frag", "", "", "", "", "", "", "page", "", "frag", v4},
    };
    for (const Case& k : cases) {
        const TNetURI uri(k.Url);
        EXPECT_EQ(uri.Protocol, k.Protocol) << k.Url;
        EXPECT_EQ(uri.Username, k.User) << k.Url;
        EXPECT_EQ(uri.Password, k.Password) << k.Url;
        EXPECT_EQ(uri.Host, k.Host) << k.Url;
        EXPECT_EQ(uri.Port, k.Port) << k.Url;
        EXPECT_EQ(uri.Path, k.Path) << k.Url;
        EXPECT_EQ(uri.Resource, k.Resource) << k.Url;
        EXPECT_EQ(uri.Query, k.Query) << k.Url;
        EXPECT_EQ(uri.Fragment, k.Fragment) << k.Url;
        EXPECT_EQ(uri.IPVersion, k.Version) << k.Url;
    }
}

TEST(URI, ComposingLeavesOutDefaultPortsAndOptionalParts) {
    // A port equal to the protocol's default is left out, and the protocol is matched without
    // regard to case (HTTPS with 443). The leading zero in 0443 keeps that port, and the two false
    // arguments leave out the user info and the fragment.
    EXPECT_EQ(TNetURI("HTTPS://u:p@h:443/a/f?q#x").GetFullURI(), "HTTPS://u:p@h/a/f?q#x");
    EXPECT_EQ(TNetURI("https://u:p@h:0443/a/f?q#x").GetFullURI(false, false), "https://h:0443/a/f?q");
    // The IPv6 host is written back in brackets, and its default port 80 is dropped.
    EXPECT_EQ(TNetURI("http://[::1]:80/").GetFullURI(), "http://[::1]/");
    try {
        // Composing needs both a protocol and a host; if either is empty it raises
        // ENetURIException naming the empty field.
        TNetURI("/relative").GetFullURI();
        FAIL();
    } catch (const ENetURIException& e) {
        EXPECT_EQ(e.Message(), "Protocol field is empty");
    }
    try {
        TNetURI("http:///x").GetFullURI();
        FAIL();
    } catch (const ENetURIException& e) {
        EXPECT_EQ(e.Message(), "Host field is empty");
    }
}

TEST(URI, PathsResolveAgainstTheCurrentPath) {
    struct Case {
        const char *Current, *Relative, *Result;
    };
    // Results are normalised: doubled slashes collapse, and ".." climbs one segment but never
    // above the root, while a "." segment is kept. A current path without a trailing slash is
    // given one before joining.
    const Case cases[] = {
        {"/x/y/", "../b/", "/x/b/"},
        {"/x/y/", "/abs/", "/abs/"},
        {"/x/y/", "", "/x/y/"},
        {"/x/y", "z", "/x/y/z"},
        {"/x//y/", "z/", "/x/y/z/"},
        {"/x/", "./a/", "/x/./a/"},
        {"/", "../../a", "/a"},
        {"/x/y/", "../../../", "/"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(TNetURI::ResolvePath(k.Current, k.Relative), k.Result) << k.Current << " + " << k.Relative;
}

} // namespace
