#include "HTTPTestSupport.h"
#include "http/NetExceptions.h"

#include <gtest/gtest.h>

using namespace http;
using namespace http_test;

namespace {

std::string RequestLineAndAuthorization(const std::string& request) {
    const size_t at = request.find("Authorization: ");
    return request.substr(0, request.find("\r\n")) +
           (at == std::string::npos ? "" : " | " + request.substr(at, request.find("\r\n", at) - at));
}

TEST(HTTPCredentials, BasicCredentialsAnswerA401InTheSameCallOnlyWhenAskedTo) {
    const std::string challenge = Reply("HTTP/1.1 401 Unauthorized", {"WWW-Authenticate: Basic realm=\"x\"", "Content-Length: 4"}, "deny");
    const std::string granted = Reply("HTTP/1.1 200 OK", {"Content-Length: 6"}, "secret");
    for (bool inProcess : {true, false}) {
        ScriptedServer server({{ReadRequest(), Send(challenge), ReadRequest(), Send(granted), Close()}});
        TNetHTTP http;
        if (inProcess)
            http.HTTPOptions.Include(TNetHTTPOption::hoInProcessAuth);
        base::TMemoryStream stream;
        http.Get("http://user:pass@127.0.0.1:" + std::to_string(server.Port()) + "/private", &stream);
        if (inProcess) {
            EXPECT_EQ(Content(stream), "secret");
            http.Disconnect();
            server.Finish();
            const auto requests = server.Requests();
            ASSERT_EQ(requests.size(), 2u);
            EXPECT_EQ(RequestLineAndAuthorization(requests[0]), "GET /private HTTP/1.1");
            EXPECT_EQ(RequestLineAndAuthorization(requests[1]), "GET /private HTTP/1.1 | Authorization: Basic dXNlcjpwYXNz");
        } else {
            // Credentials exist, so the 401 returns to the caller with its body.
            EXPECT_EQ(http.ResponseCode(), 401);
            EXPECT_EQ(Content(stream), "deny");
            server.Signal();
        }
    }
}

TEST(HTTPCredentials, RetriesStopAtTheMaximum) {
    const std::string challenge = Reply("HTTP/1.1 401 Unauthorized", {"WWW-Authenticate: Basic realm=\"x\"", "Content-Length: 0"});
    ScriptedServer server({{ReadRequest(), Send(challenge), ReadRequest(), Send(challenge), ReadRequest(), Send(challenge),
                            ReadRequest(), Send(challenge), Close()}});
    TNetHTTP http;
    http.HTTPOptions.Include(TNetHTTPOption::hoInProcessAuth);
    http.Request().Username = "u";
    http.Request().Password = "p";
    EXPECT_THROW(http.Get(Url(server, "/"), nullptr), ENetHTTPProtocolException);
    EXPECT_EQ(http.AuthAttempts, 3);
}

TEST(HTTPOptions, ErrorRepliesReturnWhenAskedAndKeepTheirBodyOnlyWhenWanted) {
    const std::string notFound = Reply("HTTP/1.1 404 Not Found", {"Content-Length: 4"}, "none");
    for (bool wantContent : {false, true}) {
        ScriptedServer server({{ReadRequest(), Send(notFound), Close()}});
        TNetHTTP http;
        http.HTTPOptions.Include(TNetHTTPOption::hoNoProtocolErrorException);
        if (wantContent)
            http.HTTPOptions.Include(TNetHTTPOption::hoWantProtocolErrorContent);
        base::TMemoryStream stream;
        http.Get(Url(server, "/"), &stream);
        EXPECT_EQ(http.ResponseCode(), 404);
        EXPECT_EQ(Content(stream), wantContent ? "none" : "");
    }
}

TEST(HTTPOptions, HeadersHandlerCanRefuseTheBody) {
    ScriptedServer server({{ReadRequest(), Send(Reply("HTTP/1.1 200 OK", {"Content-Length: 4", "X-Size: huge"}, "body")), Close()}});
    TNetHTTP http;
    http.OnHeadersAvailable = [](base::TObject*, const TNetHeaderList& headers, bool& proceed) {
        proceed = headers.Values("x-size") != "huge";
    };
    base::TMemoryStream stream;
    http.Get(Url(server, "/"), &stream);
    EXPECT_EQ(stream.Size(), 0);
    EXPECT_FALSE(http.IOHandler()->Opened()); // the unread body makes the connection unusable
}

TEST(HTTPOptions, Version10AsksForKeepAliveAndReusesOnlyWhenTheServerAgrees) {
    ScriptedServer server({{ReadRequest(), Send(Reply("HTTP/1.0 200 OK", {"Connection: keep-alive", "Content-Length: 1"}, "a")),
                            ReadRequest(), Send(Reply("HTTP/1.0 200 OK", {"Content-Length: 1"}, "b")), Close()}});
    TNetHTTP http;
    http.ProtocolVersion = TNetHTTPProtocolVersion::pv1_0;
    http.Get(Url(server, "/1"), nullptr);
    EXPECT_TRUE(http.Connected());
    http.Get(Url(server, "/2"), nullptr);
    EXPECT_FALSE(http.Connected());
    server.Finish();
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].substr(0, requests[1].find("\r\n")), "GET /2 HTTP/1.0");
    EXPECT_NE(requests[1].find("\r\nConnection: keep-alive\r\n"), std::string::npos);
    EXPECT_THROW(http.PerformRequest("DELETE", Url(server, "/3"), nullptr, nullptr, {}), ENetHTTPVersionRequired);
}

} // namespace
