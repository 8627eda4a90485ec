#pragma once
#include "base/Stream.h"

#include <cstdint>
#include <vector>

namespace zip {

// Finds 4-byte record signatures in a stream, reading it in blocks that overlap so that no
// signature is split, and keeping the last block for the next search.
class TZASignatureScanner {
public:
    explicit TZASignatureScanner(base::TStream& stream);

    // The first position at or after from where the signature lies wholly in the stream, or -1.
    // The stream position is kept.
    int64_t Find(int64_t from, uint32_t signature);

private:
    bool Load(int64_t position);

    base::TStream& FStream;
    int64_t FSize;
    std::vector<uint8_t> FBuffer;
    int64_t FBlockStart = 0;
    int64_t FBlockLength = 0;
};

} // namespace zip
