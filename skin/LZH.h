#pragma once
#include "base/Exception.h"
#include "base/Stream.h"

#include <cstdint>
#include <memory>

namespace skin {

inline constexpr const char* SLZHNoMemory = "LZH : Cannot get memory for dictionary tables";

class ElzhException : public base::Exception {
public:
    using base::Exception::Exception;
};

// The compression of skin images: LZSS over a 4096-byte ring with copies of 3 to 60 bytes, whose
// literals, copy lengths and copy positions are written with Huffman codes (adaptive for the first
// two, fixed for the third).
namespace lzh {
inline constexpr int RingSize = 4096;
inline constexpr int MaxMatch = 60;
inline constexpr int Threshold = 2;
// The ring starts as spaces up to the first write position.
inline constexpr int RingStart = RingSize - MaxMatch;
inline constexpr uint8_t RingFill = ' ';
} // namespace lzh

// The decoder of skin images.
class TLZH {
public:
    // Raises ElzhException when its tables cannot be had.
    TLZH();
    ~TLZH();
    TLZH(const TLZH&) = delete;
    TLZH& operator=(const TLZH&) = delete;

    // Decodes from the input's position until size bytes have been written to the output. An input
    // that ends early is read as zero bytes, so the output always gets its size.
    void Decode(base::TStream& input, base::TStream& output, int64_t size);

private:
    struct TState;
    std::unique_ptr<TState> FState;
};

} // namespace skin
