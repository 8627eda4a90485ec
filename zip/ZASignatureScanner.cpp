/*
 * Searches a stream for a 4-byte signature one block at a time. The last block stays cached, so a
 * search that starts inside it reads nothing again. The caller's stream position is restored on
 * every return.
 */
#include "zip/ZASignatureScanner.h"

#include <cstring>

namespace zip {
namespace {

constexpr size_t kBlockSize = 65535;
constexpr int64_t kSignatureSize = 4;

} // namespace

TZASignatureScanner::TZASignatureScanner(base::TStream& stream)
    : FStream(stream), FSize(stream.Size()), FBuffer(kBlockSize) {
}

bool TZASignatureScanner::Load(int64_t position) {
    FStream.SetPosition(position);
    FBlockStart = position;
    FBlockLength = FStream.Read(FBuffer.data(), int64_t(FBuffer.size()));
    return FBlockLength >= kSignatureSize;
}

int64_t TZASignatureScanner::Find(int64_t from, uint32_t signature) {
    uint8_t key[kSignatureSize];
    // The key holds the signature's bytes lowest first, in the order they appear in the stream.
    for (int i = 0; i < kSignatureSize; ++i)
        key[i] = uint8_t(signature >> (8 * i));

    const int64_t saved = FStream.Position();
    int64_t result = -1;
    int64_t position = from;
    while (position >= 0 && position + kSignatureSize <= FSize) {
        const bool cached =
            position >= FBlockStart && position + kSignatureSize <= FBlockStart + FBlockLength;
        if (!cached && !Load(position))
            break;
        const uint8_t* const block = FBuffer.data();
        // last is one past the final start in the block where a whole signature still fits.
        const uint8_t* const last = block + FBlockLength - kSignatureSize + 1;
        for (const uint8_t* p = block + (position - FBlockStart); p < last; ++p) {
            p = static_cast<const uint8_t*>(std::memchr(p, key[0], size_t(last - p)));
            if (!p)
                break;
            if (std::memcmp(p, key, kSignatureSize) == 0) {
                result = FBlockStart + (p - block);
                break;
            }
        }
        if (result >= 0)
            break;
        // The next block starts three bytes before this one ended, so a signature split across the
        // boundary is found there.
        position = FBlockStart + FBlockLength - kSignatureSize + 1;
    }
    FStream.SetPosition(saved);
    return result;
}

} // namespace zip
