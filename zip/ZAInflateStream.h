#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>
#include <zlib.h>

namespace zip {

// Inflates the raw deflate data of an item chunk by chunk; the output goes out through a fixed
// buffer as it fills, so memory stays the same whatever the item's size or compression ratio.
class TZAInflateStream {
public:
    // Receives each run of output; returns false to stop with a failure.
    using TOutput = std::function<bool(const uint8_t* data, size_t size)>;

    explicit TZAInflateStream(std::vector<uint8_t>& outputBuffer);
    ~TZAInflateStream();
    TZAInflateStream(const TZAInflateStream&) = delete;
    TZAInflateStream& operator=(const TZAInflateStream&) = delete;

    bool Ok() const { return FOk; }
    // Inflates one chunk of the item's data; false on a zlib error, when output refused, or when
    // the chunk brings the bytes after the end of the deflate data to four or more.
    bool InflateChunk(const uint8_t* data, size_t size, const TOutput& output);

private:
    z_stream FStream{};
    bool FOk = false;
    bool FEnded = false;
    uint64_t FTrailing = 0;
    std::vector<uint8_t>& FOutput;
};

} // namespace zip
