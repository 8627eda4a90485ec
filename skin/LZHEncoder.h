#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace skin {

// The encoder of skin images, the exact inverse of TLZH: TLZH decodes its result, given the size
// of the input, back to the input.
class TLZHEncoder {
public:
    static std::vector<uint8_t> Encode(std::span<const uint8_t> input);
};

} // namespace skin
