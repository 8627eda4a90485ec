/*
 * Turns the META values an HTML head declares into header fields by sending them through the
 * inherited header parsing.
 */
#include "http/NetMetaHTTPEquiv.h"

#include "http/NetMarkupScan.h"

namespace http {

void TNetMetaHTTPEquiv::Clear() {
    TNetEntityHeaderInfo::Clear();
    Pragma.clear();
    TransferEncoding.clear();
    CustomHeaders.Clear();
}

void TNetMetaHTTPEquiv::ProcessMetaHTTPEquiv(std::string_view html) {
    // Clearing first keeps values from an earlier document out of this record.
    Clear();
    const TNetHTMLMeta meta = ScanHTMLMeta(html);
    for (const std::string& line : meta.HeaderLines)
        RawHeaders.Add(line);
    ProcessHeaders();
    if (CharSet.empty())
        CharSet = meta.CharSet;
}

} // namespace http
