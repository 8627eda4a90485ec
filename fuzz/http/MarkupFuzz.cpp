// The head of an HTML or XML body, scanned for what it declares of itself.
#include "http/NetMarkupScan.h"
#include "http/NetMetaHTTPEquiv.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)http::ScanHTMLMeta(text);
    (void)http::ScanXmlEncoding(text);
    (void)http::BodyScanFor(text);
    http::TNetMetaHTTPEquiv meta;
    meta.ProcessMetaHTTPEquiv(text);
    return 0;
}
