/*
 * Checks the range list both ways. Ranges set field by field must compose into the expected Range
 * text, and Range text must parse back into the same list. A GET must send the composed header and
 * take a 206 reply. Each row builds a fresh collection or request, so nothing carries over between
 * cases.
 */
#include "HTTPTestSupport.h"
#include "http/NetEntityRange.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace http;
using namespace http_test;

namespace {

TEST(EntityRanges, ComposeTheRangeValue) {
    using Fields = std::tuple<int64_t, int64_t, int64_t>; // StartPos, EndPos, SuffixLength
    struct Case {
        std::vector<Fields> Ranges;
        std::string Units;
        std::string Text;
    };
    // A set start wins over a suffix, so {5,-1,10} gives "5-". A range whose start passes its end,
    // such as 9-3, is dropped, as is one with all three numbers unset, and a list left empty
    // composes to "". Empty units fall back to "bytes", and the largest 64-bit values print in
    // full.
    const Case cases[] = {
        {{}, "bytes", ""},
        {{{0, 99, -1}}, "bytes", "bytes=0-99"},
        {{{0, 0, -1}}, "bytes", "bytes=0-0"},
        {{{500, -1, -1}}, "bytes", "bytes=500-"},
        {{{-1, -1, 500}}, "bytes", "bytes=-500"},
        {{{5, -1, 10}}, "bytes", "bytes=5-"},
        {{{0, 99, -1}, {200, -1, -1}, {-1, -1, 10}}, "bytes", "bytes=0-99,200-,-10"},
        {{{9, 3, -1}, {0, 1, -1}, {-1, -1, -1}}, "bytes", "bytes=0-1"},
        {{{9, 3, -1}}, "bytes", ""},
        {{{1, 2, -1}}, "items", "items=1-2"},
        {{{1, 2, -1}}, "", "bytes=1-2"},
        {{{INT64_MAX - 1, INT64_MAX, -1}}, "bytes", "bytes=9223372036854775806-9223372036854775807"},
    };
    for (const Case& c : cases) {
        TNetEntityRanges ranges;
        ranges.Units = c.Units;
        for (const auto& [start, end, suffix] : c.Ranges) {
            TNetEntityRange& range = ranges.Add();
            range.StartPos = start;
            range.EndPos = end;
            range.SuffixLength = suffix;
        }
        // The expected text is streamed so that a failing row names itself.
        EXPECT_EQ(ranges.GetText(), c.Text) << c.Text;
    }
}

TEST(EntityRanges, RangeTextParsesIntoTheCollection) {
    // Each pair is raw text and what it composes back to. Spaces and empty items are skipped, and
    // missing units become "bytes". Malformed, overflowing or reversed items are dropped while
    // valid ones stay, as "0-99" does in the fourth row.
    const std::pair<const char*, const char*> cases[] = {
        {"bytes=0-99", "bytes=0-99"},
        {" bytes = 0 - 99 , 200- ,, -5 ", "bytes=0-99,200-,-5"},
        {"0-99", "bytes=0-99"},
        {"bytes=x-1,1-y,--5,5,-,+1-2,0-99", "bytes=0-99"},
        {"bytes=99999999999999999999-", ""},
        {"bytes=5-1", ""},
        {"", ""},
    };
    for (const auto& [text, composed] : cases) {
        TNetRequestHeaderInfo request;
        request.SetRange(text);
        EXPECT_EQ(request.Range(), composed) << text;
    }
    // A separate request shows the parsed fields. "-7" is a suffix of 7 with start and end unset,
    // "3-" leaves the end open, and the units are kept as sent.
    TNetRequestHeaderInfo request;
    request.SetRange("items=-7,3-");
    EXPECT_EQ(request.Ranges.Units, "items");
    ASSERT_EQ(request.Ranges.Count(), 2);
    EXPECT_EQ(std::tie(request.Ranges[0].StartPos, request.Ranges[0].EndPos, request.Ranges[0].SuffixLength),
              std::make_tuple(int64_t(-1), int64_t(-1), int64_t(7)));
    EXPECT_EQ(std::tie(request.Ranges[1].StartPos, request.Ranges[1].EndPos, request.Ranges[1].SuffixLength),
              std::make_tuple(int64_t(3), int64_t(-1), int64_t(-1)));
    // Clearing the request empties the list and puts the units back to "bytes".
    request.Clear();
    EXPECT_EQ(request.Ranges.Count(), 0);
    EXPECT_EQ(request.Ranges.Units, "bytes");
}

TEST(EntityRanges, AGetAsksForTheRangesAndTakesThePartialReply) {
    ScriptedServer server({{ReadRequest(), Send(Reply("HTTP/1.1 206 Partial Content", {"Content-Range: bytes 0-3/10", "Content-Length: 4"}, "0123")),
                            Close()}});
    TNetHTTP http;
    TNetEntityRange& range = http.Request().Ranges.Add();
    range.StartPos = 0;
    range.EndPos = 3;
    base::TMemoryStream stream;
    http.Get(Url(server, "/file"), &stream);
    EXPECT_EQ(Content(stream), "0123");
    // ContentRangeInstanceLength takes the 10 after the slash in "bytes 0-3/10".
    EXPECT_EQ(http.Response().ContentRangeInstanceLength, 10);
    http.Disconnect();
    server.Finish();
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    // The search includes the CRLF on both sides, so it proves Range is a whole line directly
    // after User-Agent.
    EXPECT_NE(requests[0].find("\r\nUser-Agent: Mozilla/3.0 (compatible; Tarvello)\r\nRange: bytes=0-3\r\n"), std::string::npos)
        << requests[0];
}

} // namespace
