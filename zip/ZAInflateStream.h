#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>
#include <zlib.h>

namespace zip {

// Raw deflate data fed to zlib's inflate behind a two-byte zlib header, so that zlib's own
// stream handling applies; the output goes out through a fixed buffer as it fills.
class TZAInflateStream {
public:
    // Receives each run of output; returns false to stop with a failure.
    using TOutput = std::function<bool(const uint8_t* data, size_t size)>;

    TZAInflateStream();
    ~TZAInflateStream();
    TZAInflateStream(const TZAInflateStream&) = delete;
    TZAInflateStream& operator=(const TZAInflateStream&) = delete;

    bool Ok() const { return FOk; }
    // Inflates one chunk of the item's data; false on a zlib error or when output refused.
    bool InflateChunk(const uint8_t* data, size_t size, const TOutput& output);

private:
    bool Run(const uint8_t* data, size_t size, const TOutput& output);

    z_stream FStream{};
    bool FOk = false;
    bool FHeaderSent = false;
    std::vector<uint8_t> FOutput;
};

} // namespace zip
