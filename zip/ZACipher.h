#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zip {

// The traditional encryption of ZIP entries: three keys driven by the password and the plain text.
class TZACipher {
public:
    static constexpr size_t HeaderSize = 12;

    explicit TZACipher(std::string_view password);
    // Decrypts in place, continuing the key stream.
    void Decrypt(uint8_t* data, size_t count);

private:
    void UpdateKeys(uint8_t plain);

    uint32_t FKeys[3] = {0x12345678, 0x23456789, 0x34567890};
};

// The running CRC-32 of the ZIP format (reflected polynomial 0xEDB88320): start with 0, feed blocks.
uint32_t UpdateCrc32(uint32_t crc, const uint8_t* data, size_t count);

} // namespace zip
