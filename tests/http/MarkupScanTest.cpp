#include "http/NetBodyScanStream.h"
#include "http/NetMarkupScan.h"
#include "http/NetMetaHTTPEquiv.h"

#include "base/MemoryStream.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace http;

namespace {

struct HTMLCase {
    const char* Name;
    std::string HTML;
    std::vector<std::string> Lines;
    std::string CharSet;
};

TEST(MarkupScan, FindsMetaHTTPEquivInTheHeadOnly) {
    const HTMLCase cases[] = {
        {"double quotes", R"(<html><head><meta http-equiv="Content-Type" content="text/html; charset=utf-8"></head>)",
         {"Content-Type: text/html; charset=utf-8"}, ""},
        {"single quotes, upper case, content first", "<HEAD><META CONTENT='no-cache' HTTP-EQUIV='Pragma'></HEAD>",
         {"Pragma: no-cache"}, ""},
        {"no quotes, self-closing", "<meta http-equiv=Refresh content=5 /><meta\ncontent=x\thttp-equiv=X-Tab>",
         {"Refresh: 5", "X-Tab: x"}, ""},
        {"comment", R"(<!-- <meta http-equiv="X-A" content="1"> --><meta http-equiv="X-B" content="2">)", {"X-B: 2"}, ""},
        {"script text", R"(<script>w('<meta http-equiv="X-A" content="1">')</script><meta http-equiv="X-B" content="2">)",
         {"X-B: 2"}, ""},
        {"after </head>", R"(<head></head><meta http-equiv="X-A" content="1">)", {}, ""},
        {"after <body>", R"(<html><body class="x"><meta http-equiv="X-A" content="1">)", {}, ""},
        {"no content", R"(<meta http-equiv="X-A"><meta http-equiv="X-B" content="">)", {}, ""},
        {"name not a token", R"(<meta http-equiv="X-A: 1" content="2"><meta http-equiv="" content="3">)", {}, ""},
        {"line break in value", "<meta http-equiv=\"X-A\" content=\"1\r\nSet-Cookie: s=1\">", {"X-A: 1  Set-Cookie: s=1"}, ""},
        {"references", R"(<meta http-equiv="Set-Cookie" content="a=&quot;b&amp;c&quot;">)", {"Set-Cookie: a=\"b&c\""}, ""},
        {"first attribute of a name counts", R"(<meta http-equiv="X-A" http-equiv="X-B" content="1">)", {"X-A: 1"}, ""},
        {"meta charset, first wins", R"(<meta charset="ISO-8859-1"><meta charset=utf-8>)", {}, "ISO-8859-1"},
        {"tag cut off", R"(<meta http-equiv="Set-Cookie" content="session=ab)", {}, ""},
        {"stray angle brackets", "a < b <> <= <meta http-equiv=X-A content=1>", {"X-A: 1"}, ""},
    };
    for (const HTMLCase& c : cases) {
        const TNetHTMLMeta meta = ScanHTMLMeta(c.HTML);
        EXPECT_EQ(meta.HeaderLines, c.Lines) << c.Name;
        EXPECT_EQ(meta.CharSet, c.CharSet) << c.Name;
    }
}

// A body is scanned only as far as it has been kept, so any prefix of a document may be scanned:
// it must give a part of the whole document's values and never a value cut short.
TEST(MarkupScan, EveryPrefixGivesWholeValuesOnly) {
    const std::string html = "<!DOCTYPE html><html><head><title>a<meta http-equiv=X-T content=t></title>"
                             "<!-- c --><meta http-equiv='Set-Cookie' content='id=123456; Path=/'>"
                             "<meta charset=\"windows-1252\"><meta content=\"5; url=/next\" http-equiv=\"Refresh\"></head>";
    const TNetHTMLMeta whole = ScanHTMLMeta(html);
    ASSERT_EQ(whole.HeaderLines, (std::vector<std::string>{"Set-Cookie: id=123456; Path=/", "Refresh: 5; url=/next"}));
    for (size_t size = 0; size < html.size(); ++size) {
        const TNetHTMLMeta part = ScanHTMLMeta(std::string_view(html).substr(0, size));
        ASSERT_LE(part.HeaderLines.size(), whole.HeaderLines.size()) << size;
        EXPECT_TRUE(std::equal(part.HeaderLines.begin(), part.HeaderLines.end(), whole.HeaderLines.begin())) << size;
        EXPECT_TRUE(part.CharSet.empty() || part.CharSet == whole.CharSet) << size;
    }
}

TEST(MarkupScan, ReadsTheEncodingOfAnXmlDeclaration) {
    const std::pair<std::string, std::string> cases[] = {
        {R"(<?xml version="1.0" encoding="ISO-8859-1"?><a/>)", "ISO-8859-1"},
        {"<?xml version='1.0' encoding = 'windows-1252' standalone='yes'?>", "windows-1252"},
        {"\xEF\xBB\xBF \r\n<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "UTF-8"},
        {R"(<?xml version="1.0"?><a encoding="x"/>)", ""},
        {R"(<a/><?xml version="1.0" encoding="x"?>)", ""},
        {R"(<?xml-stylesheet encoding="x"?>)", ""},
        {R"(<?xml version="1.0" encoding="utf 8"?>)", ""},
        {R"(<?xml version="1.0" encoding="utf-8)", ""},
        {R"(<?xml version=1.0 encoding="utf-8"?>)", ""},
        {"", ""},
    };
    for (const auto& [xml, encoding] : cases)
        EXPECT_EQ(ScanXmlEncoding(xml), encoding) << xml;
    const std::string declaration = R"(<?xml version="1.0" encoding="koi8-r"?>)";
    for (size_t size = 0; size < declaration.size(); ++size) {
        const std::string found = ScanXmlEncoding(declaration.substr(0, size));
        EXPECT_TRUE(found.empty() || found == "koi8-r") << size;
    }
}

TEST(MarkupScan, MediaTypesChooseTheScan) {
    const std::pair<const char*, TNetBodyScan> cases[] = {
        {"text/html; charset=utf-8", TNetBodyScan::bsHTML},
        {"TEXT/HTML", TNetBodyScan::bsHTML},
        {"text/html-sandboxed", TNetBodyScan::bsHTML},
        {"application/xhtml+xml", TNetBodyScan::bsHTML},
        {"application/xml", TNetBodyScan::bsXML},
        {"application/xml-external-parsed-entity", TNetBodyScan::bsXML},
        {"application/xml-dtd", TNetBodyScan::bsXML},
        {"image/svg+xml", TNetBodyScan::bsXML},
        {"application/atom+xml; charset=x", TNetBodyScan::bsXML},
        {"text/xml", TNetBodyScan::bsNone},
        {"text/x+xml", TNetBodyScan::bsNone},
        {"application/octet-stream", TNetBodyScan::bsNone},
        {"+xml", TNetBodyScan::bsNone},
        {"", TNetBodyScan::bsNone},
    };
    for (const auto& [type, scan] : cases)
        EXPECT_EQ(BodyScanFor(type), scan) << type;
}

TEST(MetaHTTPEquiv, RecordHoldsOneDocumentsValues) {
    TNetMetaHTTPEquiv meta;
    meta.ProcessMetaHTTPEquiv(R"(<meta http-equiv="content-type" content="text/html; charset=koi8-r">)"
                              R"(<meta http-equiv="Pragma" content="no-cache"><meta http-equiv="Expires" content="0">)"
                              R"(<meta charset="utf-8">)");
    EXPECT_EQ(meta.ContentType, "text/html; charset=koi8-r");
    EXPECT_EQ(meta.CharSet, "koi8-r"); // the declared Content-Type outranks META CHARSET
    EXPECT_EQ(meta.Pragma, "no-cache");
    EXPECT_EQ(meta.RawHeaders.Count(), 3);
    meta.ProcessMetaHTTPEquiv(R"(<meta charset="utf-8">)");
    EXPECT_EQ(meta.CharSet, "utf-8");
    EXPECT_EQ(meta.ContentType + meta.Pragma, "");
    EXPECT_EQ(meta.RawHeaders.Count(), 0);
}

TEST(BodyScanStream, PassesEverythingOnAndKeepsOnlyTheBodysFirstBytes) {
    base::TMemoryStream target;
    target.WriteBuffer("before", 6);
    TNetBodyScanStream scan(target);
    std::string body;
    for (int i = 0; body.size() < size_t(3 * TNetBodyScanStream::Limit); ++i)
        body += std::to_string(i) + ",";
    scan.SetSize(6 + int64_t(body.size()));
    scan.SetPosition(6);
    for (size_t at = 0; at < body.size(); at += 7001)
        scan.WriteBuffer(body.data() + at, int64_t(std::min<size_t>(7001, body.size() - at)));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(target.Memory()), size_t(target.Size())), "before" + body);
    EXPECT_EQ(scan.Head(), body.substr(0, size_t(TNetBodyScanStream::Limit)));
    scan.SetSize(10); // a body cut back is cut back in the copy too
    EXPECT_EQ(scan.Head(), body.substr(0, 4));
    EXPECT_EQ(target.Size(), 10);
}

} // namespace
