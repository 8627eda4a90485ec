#include "zip/ZACipher.h"

#include <zlib.h>

namespace zip {
namespace {

// One step of the CRC-32 register without the pre- and post-inversion of the finished checksum.
uint32_t CrcStep(uint32_t reg, uint8_t byte) {
    return ~uint32_t(crc32(~reg, &byte, 1));
}

} // namespace

uint32_t UpdateCrc32(uint32_t crc, const uint8_t* data, size_t count) {
    // zlib takes at most 4 GiB per call.
    constexpr size_t kMaxStep = 1u << 30;
    while (count > 0) {
        const size_t step = count < kMaxStep ? count : kMaxStep;
        crc = uint32_t(crc32(crc, data, uInt(step)));
        data += step;
        count -= step;
    }
    return crc;
}

TZACipher::TZACipher(std::string_view password) {
    for (char c : password)
        UpdateKeys(uint8_t(c));
}

void TZACipher::UpdateKeys(uint8_t plain) {
    FKeys[0] = CrcStep(FKeys[0], plain);
    FKeys[1] = (FKeys[1] + (FKeys[0] & 0xFF)) * 134775813 + 1;
    FKeys[2] = CrcStep(FKeys[2], uint8_t(FKeys[1] >> 24));
}

void TZACipher::Decrypt(uint8_t* data, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const unsigned temp = (FKeys[2] | 2) & 0xFFFF;
        data[i] ^= uint8_t((temp * (temp ^ 1)) >> 8);
        UpdateKeys(data[i]);
    }
}

} // namespace zip
