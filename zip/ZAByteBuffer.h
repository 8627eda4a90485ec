#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

namespace zip {

// A buffer that grows to the largest size asked of it and is never cleared: its bytes are always
// written before they are read, so filling it with zeros would be wasted work.
class TZAByteBuffer {
public:
    uint8_t* Reserve(size_t size) {
        if (size > FCapacity) {
            FData = std::make_unique_for_overwrite<uint8_t[]>(size);
            FCapacity = size;
        }
        return FData.get();
    }
    uint8_t* Data() const { return FData.get(); }
    size_t Capacity() const { return FCapacity; }

private:
    std::unique_ptr<uint8_t[]> FData;
    size_t FCapacity = 0;
};

} // namespace zip
