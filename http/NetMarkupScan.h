#pragma once
// Small, tolerant scanners for what a reply body says about itself: the META HTTP-EQUIV values
// in the head of an HTML document and the encoding named by an XML declaration. They look only
// at the text they are given and never read past its end.
#include <string>
#include <string_view>
#include <vector>

namespace http {

enum class TNetBodyScan { bsNone, bsHTML, bsXML };

// Which scan a Content-Type value calls for.
TNetBodyScan BodyScanFor(std::string_view contentType);

struct TNetHTMLMeta {
    // "Name: value" lines from META elements that carry both HTTP-EQUIV and CONTENT.
    std::vector<std::string> HeaderLines;
    // The first META CHARSET value.
    std::string CharSet;
};

// Only the head is scanned: it ends at "</head>" or at the start of the body, so markup that a
// page shows as content (a quoted snippet, a visitor's comment) cannot set headers or cookies.
// Comments and the text of SCRIPT, STYLE and TITLE elements are skipped; a tag that the text cuts
// off is left out.
TNetHTMLMeta ScanHTMLMeta(std::string_view html);

// The encoding pseudo-attribute of an XML declaration at the start of the text (after an
// optional UTF-8 byte order mark and white space); empty when there is none or it is malformed.
std::string ScanXmlEncoding(std::string_view xml);

} // namespace http
