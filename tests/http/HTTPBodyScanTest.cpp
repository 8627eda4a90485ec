/*
 * Checks that reply bodies are scanned for HTML META declarations and XML encoding declarations.
 * The declarations fill the response record and the cookie store, while the caller's stream still
 * gets every byte as sent. FileText reads a written file back, and Chunked frames a body for
 * chunked transfer. Each scenario uses a fresh ScriptedServer and TNetHTTP, and the scan is
 * sometimes turned off by an option to compare.
 */
#include "HTTPTestSupport.h"
#include "base/FileStream.h"
#include "http/NetBodyScanStream.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>

using namespace http;
using namespace http_test;

namespace {

// Reads in binary mode, so bytes such as 0xE9 in the HTML come back unchanged. A missing file
// gives "".
std::string FileText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// Splits the body into pieces of at most piece bytes, each led by its size in lowercase hex and
// CRLF. A 50-byte body with piece 40 gives "28\r\n" and 40 bytes, then "a\r\n" and 10 bytes, then
// the closing zero chunk. An empty body gives only the closing chunk.
std::string Chunked(const std::string& body, size_t piece) {
    std::string text;
    for (size_t at = 0; at < body.size(); at += piece) {
        const std::string part = body.substr(at, piece);
        char size[32];
        std::snprintf(size, sizeof size, "%zx\r\n", part.size());
        text += size + part + "\r\n";
    }
    return text + "0\r\n\r\n";
}

// An HTML download into a file: the file gets the body as sent, the record what the head
// declares, and the cookie store a META cookie, which the next request sends back. The next
// reply, not HTML, leaves nothing of the last document in the record.
TEST(HTTPBodyScan, HTMLDeclarationsReachTheRecordAndTheCookieStoreUnlessTurnedOff) {
    const std::string html = "<html><head><meta http-equiv=\"Set-Cookie\" content=\"seen=1; Path=/\">"
                             "<meta http-equiv='Content-Type' content='text/html; charset=windows-1252'></head>"
                             "<body>\xE9t\xE9</body></html>";
    const std::string first = Reply("HTTP/1.1 200 OK", {"Content-Type: text/html", "Content-Length: " + std::to_string(html.size())}, html);
    const std::string second = Reply("HTTP/1.1 200 OK", {"Content-Type: application/octet-stream", "Content-Length: 2"}, "ok");
    // The same two replies run with scanning on, then with hoNoParseMetaHTTPEquiv set.
    for (bool scan : {true, false}) {
        ScriptedServer server({{ReadRequest(), Send(first), ReadRequest(), Send(second), Close()}});
        TNetHTTP http;
        if (!scan)
            http.HTTPOptions.Include(TNetHTTPOption::hoNoParseMetaHTTPEquiv);
        // The flag is part of the name, so each pass writes its own file.
        const std::string path = testing::TempDir() + "body-scan-" + std::to_string(scan) + ".html";
        {
            base::TFileStream file(path, base::fmCreate);
            http.Get(Url(server, "/page.html"), &file);
        }
        EXPECT_EQ(FileText(path), html);
        std::remove(path.c_str());
        const TNetMetaHTTPEquiv& meta = http.Response().MetaHTTPEquiv;
        // Both META elements are kept as raw headers when scanning and none otherwise. The
        // declared charset reaches CharSet only through the scan.
        EXPECT_EQ(meta.RawHeaders.Count(), scan ? 2 : 0);
        EXPECT_EQ(meta.ContentType, scan ? "text/html; charset=windows-1252" : "");
        EXPECT_EQ(http.Response().CharSet, scan ? "windows-1252" : "");
        EXPECT_EQ(http.Response().ContentType, "text/html"); // the reply's own headers stay as sent

        base::TMemoryStream stream;
        // The second reply is not HTML, so its record must not keep the first page's META headers.
        http.Get(Url(server, "/next"), &stream);
        EXPECT_EQ(Content(stream), "ok");
        EXPECT_EQ(http.Response().MetaHTTPEquiv.RawHeaders.Count(), 0);
        http.Disconnect();
        server.Finish();
        const auto requests = server.Requests();
        ASSERT_EQ(requests.size(), 2u);
        // The Cookie header appears on the second request only if the META Set-Cookie was scanned
        // into the store.
        EXPECT_EQ(requests[1].find("\r\nCookie: seen=1\r\n") != std::string::npos, scan) << requests[1];
    }
}

// A body far larger than the part kept for the scan, chunked so that a META straddles two chunks:
// scanned or not, the caller's stream and the work events are the same.
TEST(HTTPBodyScan, ALargeBodyReachesTheStreamAndTheEventsAsIfUnscanned) {
    std::string body = "<head><meta http-equiv=\"X-Mark\" content=\"found\"></head><body>";
    // Appends numbered paragraphs until the body is at least three times
    // TNetBodyScanStream::Limit.
    while (body.size() < size_t(3 * TNetBodyScanStream::Limit))
        body += "<p>" + std::to_string(body.size()) + "</p>";
    struct Outcome {
        std::string Content;
        std::vector<std::string> Events;
        int64_t LastCount;
        std::string Mark;
    };
    // Downloads the same body under the given content type. It collects the stream text, the work
    // events, the last work count and any X-Mark value found in a META element.
    auto download = [&](const std::string& type) {
        // Pieces of 40 bytes split the META element, which is longer than that, across two chunks.
        ScriptedServer server({{ReadRequest(), Send(Reply("HTTP/1.1 200 OK", {"Content-Type: " + type, "Transfer-Encoding: chunked"}, Chunked(body, 40))), Close()}});
        InstallerClient client;
        base::TMemoryStream stream;
        client.HTTP.Get(Url(server, "/big"), &stream);
        return Outcome{Content(stream), client.Events, client.LastCount, client.HTTP.Response().MetaHTTPEquiv.RawHeaders.Values("X-Mark")};
    };
    // text/html is scanned and application/octet-stream is not, so the two outcomes must differ
    // only in Mark.
    const Outcome scanned = download("text/html");
    const Outcome plain = download("application/octet-stream");
    EXPECT_EQ(scanned.Content, body);
    EXPECT_EQ(plain.Content, body);
    EXPECT_EQ(scanned.Events, plain.Events);
    EXPECT_EQ(scanned.LastCount, plain.LastCount);
    EXPECT_EQ(scanned.Mark, "found");
    EXPECT_EQ(plain.Mark, "");
}

TEST(HTTPBodyScan, AnXmlDeclarationFillsInTheCharsetTheReplyLeftOut) {
    const std::string xml = R"(<?xml version="1.0" encoding="ISO-8859-1"?><feed/>)";
    struct Case {
        std::string ContentType;
        bool TurnedOff;
        std::string CharSet;
    };
    // The plain XML type and a +xml type both take the charset from the declaration. A charset
    // named in the reply wins over it, and hoNoParseXmlCharset leaves it empty. For text/xml the
    // test expects no charset at all.
    const Case cases[] = {
        {"application/xml", false, "ISO-8859-1"},
        {"image/svg+xml", false, "ISO-8859-1"},
        {"application/atom+xml; charset=utf-8", false, "utf-8"},
        {"application/xml", true, ""},
        {"text/xml", false, ""},
    };
    for (const Case& c : cases) {
        ScriptedServer server({{ReadRequest(),
                                Send(Reply("HTTP/1.1 200 OK", {"Content-Type: " + c.ContentType, "Content-Length: " + std::to_string(xml.size())}, xml)),
                                Close()}});
        TNetHTTP http;
        if (c.TurnedOff)
            http.HTTPOptions.Include(TNetHTTPOption::hoNoParseXmlCharset);
        base::TMemoryStream stream;
        http.Get(Url(server, "/feed"), &stream);
        EXPECT_EQ(Content(stream), xml) << c.ContentType;
        EXPECT_EQ(http.Response().CharSet, c.CharSet) << c.ContentType << " " << c.TurnedOff;
    }
}

} // namespace
