/*
 * Parses little-endian values from a fixed block; every read goes through Fits, so one overrun
 * marks the reader failed and all later reads return zero or empty.
 */
#include "zip/ZAByteReader.h"

namespace zip {

bool TZAByteReader::Fits(size_t count) {
    if (FOk && count <= Remaining())
        return true;
    FOk = false;
    return false;
}

uint64_t TZAByteReader::Take(size_t width) {
    if (!Fits(width))
        return 0;
    uint64_t value = 0;
    for (size_t i = width; i-- > 0;)
        value = value << 8 | FData[FPosition + i];
    FPosition += width;
    return value;
}

std::string_view TZAByteReader::Bytes(size_t count) {
    if (!Fits(count))
        return {};
    std::string_view view(reinterpret_cast<const char*>(FData + FPosition), count);
    FPosition += count;
    return view;
}

void TZAByteReader::Skip(size_t count) {
    if (Fits(count))
        FPosition += count;
}

} // namespace zip
