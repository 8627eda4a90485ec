// Header blocks as a server sends them: every field parsed, every parameter looked up.
#include "http/NetHTTPProtocol.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    http::TNetHTTPResponse response;
    // Each line becomes one raw header, split the same way as the cookie input, so a carriage
    // return before a newline stays in the field.
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size());
        response.RawHeaders.Add(text.substr(start, end - start));
        start = end + 1;
    }
    // Processing runs first so that the framing and sub-item calls after it work on the parsed
    // fields.
    response.ProcessHeaders();
    (void)response.Framing();
    (void)http::ExtractHeaderSubItem(response.ContentType, "boundary");
    (void)http::ReplaceHeaderSubItem(response.ContentType, "charset", "utf-8");
    (void)response.RawHeaders.Text();
    response.RawHeaders.SetValue("Content-Type", "text/plain");
    // The status line is the input's first line; with no newline, find returns npos and the whole
    // text is used.
    response.SetStatusLine(text.substr(0, text.find('\n')));
    (void)response.StatusCode();
    return 0;
}
