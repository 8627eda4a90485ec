#pragma once
// The byte queue behind a transport's input: received bytes are appended at the end and taken
// from the front, and every removal is reported (the transport turns it into read work).
#include "base/Stream.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace http {

class TNetBuffer {
public:
    int64_t Size() const { return int64_t(FData.size() - FHead); }
    bool Empty() const { return Size() == 0; }
    // The buffered bytes, valid until the next change.
    const uint8_t* Data() const { return FData.data() + FHead; }
    std::string_view View() const { return {reinterpret_cast<const char*>(Data()), size_t(Size())}; }

    void Append(const uint8_t* data, int64_t count);
    // Position of the first occurrence of bytes at or after start, or -1.
    int64_t IndexOf(std::string_view bytes, int64_t start = 0) const;

    // Removals: each reports its count through OnBytesRemoved.
    std::vector<uint8_t> Extract(int64_t count);
    std::string ExtractString(int64_t count);
    // Moves count bytes into the stream, or drops them when there is none.
    void ExtractToStream(base::TStream* stream, int64_t count);
    void Remove(int64_t count);
    void Clear() { Remove(Size()); }

    std::function<void(int64_t count)> OnBytesRemoved;

private:
    void Consume(int64_t count);

    std::vector<uint8_t> FData;
    size_t FHead = 0;
};

} // namespace http
