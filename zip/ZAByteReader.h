#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zip {

// Reads little-endian fields from a loaded block. A read past the end yields zeros and clears Ok()
// for good, so that a record is parsed first and checked once.
class TZAByteReader {
public:
    TZAByteReader(const uint8_t* data, size_t size) : FData(data), FSize(size) {}
    explicit TZAByteReader(std::string_view bytes)
        : TZAByteReader(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()) {}

    uint16_t U16() { return uint16_t(Take(2)); }
    uint32_t U32() { return uint32_t(Take(4)); }
    uint64_t U64() { return Take(8); }
    // A view of the next count bytes (empty after a failure).
    std::string_view Bytes(size_t count);
    void Skip(size_t count);

    size_t Remaining() const { return FSize - FPosition; }
    bool Ok() const { return FOk; }

private:
    uint64_t Take(size_t width);
    bool Fits(size_t count);

    const uint8_t* FData;
    size_t FSize;
    size_t FPosition = 0;
    bool FOk = true;
};

} // namespace zip
