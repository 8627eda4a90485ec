#pragma once
#include "base/Stream.h"
#include "zip/ZAByteBuffer.h"

#include <cstdint>

namespace zip {

// A window over the archive stream through which item headers and data are read: one large read
// serves many small items and the headers in front of their data, and no read repeats a seek.
class TZAReadWindow {
public:
    // The most that one fetch may ask for: a chunk of compressed data with room to spare.
    static constexpr size_t kMaxFetch = (1 << 20) + 4096;

    TZAReadWindow(base::TStream& stream, int64_t streamSize);

    // The count bytes at position, valid until the next fetch; nullptr when the stream ends
    // before them. count is at most kMaxFetch.
    const uint8_t* Fetch(int64_t position, size_t count);
    int64_t StreamSize() const { return FStreamSize; }

private:
    base::TStream& FStream;
    int64_t FStreamSize;
    TZAByteBuffer FBuffer;
    int64_t FStart = 0;
    size_t FLength = 0;
};

} // namespace zip
