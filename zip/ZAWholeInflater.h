#pragma once
#include "zip/ZAByteBuffer.h"

#include <cstddef>
#include <cstdint>

struct libdeflate_decompressor;

namespace zip {

// Inflates an item whose compressed data is one chunk and whose content fits a small buffer in a
// single call, which is several times faster than inflating as a stream. It keeps the stream's
// rules: output never passes the declared size, and up to three bytes may follow the deflate data.
class TZAWholeInflater {
public:
    // The largest content inflated whole; larger items are streamed.
    static constexpr uint64_t kMaxContent = 4 << 20;

    enum class TResult { wrDone, wrFailed, wrUnsure };

    TZAWholeInflater();
    ~TZAWholeInflater();
    TZAWholeInflater(const TZAWholeInflater&) = delete;
    TZAWholeInflater& operator=(const TZAWholeInflater&) = delete;

    // Inflates data into the buffer (the declared size at most). wrUnsure: data the stream might
    // still take (no final block, for one), to be decoded as a stream instead.
    TResult Inflate(const uint8_t* data, size_t size, uint64_t declaredSize, TZAByteBuffer& content,
                    size_t& produced);

private:
    libdeflate_decompressor* FDecompressor;
};

} // namespace zip
