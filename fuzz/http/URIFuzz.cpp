// URL texts taken apart, put together again and resolved against each other.
#include "http/NetExceptions.h"
#include "http/NetURI.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The first line is the URL to parse. The second part is everything after the first newline,
    // further newlines included, and is empty when there is no newline.
    const size_t cut = text.find('\n');
    const std::string first = text.substr(0, cut);
    const std::string second = cut == std::string::npos ? std::string() : text.substr(cut + 1);
    http::TNetURI uri(first);
    // Only the reparse of the rebuilt text sits inside the try, so only its URI error is accepted.
    try {
        const http::TNetURI again(uri.GetFullURI());
        (void)again.GetPathAndParams();
    } catch (const http::ENetURIException&) {
    }
    (void)http::TNetURI::ResolvePath(uri.Path, http::TNetURI(second).Path);
    (void)http::TNetURI::EncodeForWire(second);
    return 0;
}
