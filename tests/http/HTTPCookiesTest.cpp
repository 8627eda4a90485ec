/*
 * Checks cookies carried from reply to later request. One case is the store the component creates
 * when AllowCookies is set; the other is a caller's store filled from interim and redirect
 * replies. Each test reads the Cookie header the scripted server captured on the following
 * requests.
 */
#include "HTTPTestSupport.h"
#include "http/NetCookieManager.h"

#include <gtest/gtest.h>

using namespace http;
using namespace http_test;

namespace {

TEST(HTTPCookies, ComponentStoresCookiesItselfAndSendsThemBackUnlessCookiesAreOff) {
    // A cookie set on /docs/file is host-only with the path /docs: sent to /docs/other, not to /elsewhere.
    const std::string setCookie = Reply("HTTP/1.1 200 OK", {"Set-Cookie: a=b", "Content-Length: 0"});
    const std::string plain = Reply("HTTP/1.1 200 OK", {"Content-Length: 0"});
    // Runs once with cookies allowed and once with them off, against the same three-reply script.
    for (bool allow : {true, false}) {
        ScriptedServer server({{ReadRequest(), Send(setCookie), ReadRequest(), Send(plain), ReadRequest(), Send(plain), Close()}});
        TNetHTTP http;
        http.AllowCookies = allow;
        http.Get(Url(server, "/docs/file"), nullptr);
        // The component creates a cookie store on its own only when cookies are allowed.
        EXPECT_EQ(http.CookieManager() != nullptr, allow);
        http.Get(Url(server, "/docs/other"), nullptr);
        http.Get(Url(server, "/elsewhere"), nullptr);
        http.Disconnect();
        server.Finish();
        const auto requests = server.Requests();
        ASSERT_EQ(requests.size(), 3u);
        EXPECT_EQ(requests[1].find("\r\nCookie: a=b\r\n") != std::string::npos, allow) << requests[1];
        // No Cookie header of any kind may reach /elsewhere in either pass.
        EXPECT_EQ(requests[2].find("Cookie"), std::string::npos) << requests[2];
    }
}

TEST(HTTPCookies, InterimAndRedirectRepliesSetCookiesForTheNextRequest) {
    // One send carries a 100 reply and then a 302, each setting a cookie. The client must take
    // both before following Location.
    ScriptedServer server({{ReadRequest(),
                            Send(Reply("HTTP/1.1 100 Continue", {"Set-Cookie: early=1"}) +
                                 Reply("HTTP/1.1 302 Found", {"Set-Cookie: moved=2; Max-Age=60", "Location: /next", "Content-Length: 0"})),
                            ReadRequest(), Send(Reply("HTTP/1.1 200 OK", {"Content-Length: 0"})), Close()}});
    TNetHTTP http;
    TNetCookieManager store;
    http.SetCookieManager(&store);
    http.HandleRedirects = true;
    http.Get(Url(server, "/start"), nullptr);
    http.Disconnect();
    server.Finish();
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    // Both cookies ride on the redirected request, in the order they were set.
    EXPECT_NE(requests[1].find("\r\nCookie: early=1; moved=2\r\n"), std::string::npos) << requests[1];
    // The store passed to SetCookieManager is still the one in use after the exchange.
    EXPECT_EQ(http.CookieManager(), &store);
}

} // namespace
