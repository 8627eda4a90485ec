/*
 * Keeps the stream's bytes in a buffer with a separate position, which may lie past the end: reads
 * there return nothing, and writes grow the buffer up to the new end.
 */
#include "base/MemoryStream.h"

#include <algorithm>
#include <cstring>

namespace base {

int64_t TMemoryStream::Read(void* buffer, int64_t count) {
    // The count is clamped to the bytes left: size 10, position 8, count 5 gives 2; a position
    // past the end gives 0.
    const int64_t n = std::clamp<int64_t>(Size() - FPosition, 0, std::max<int64_t>(count, 0));
    if (n > 0)
        std::memcpy(buffer, FData.data() + FPosition, size_t(n));
    FPosition += n;
    return n;
}

int64_t TMemoryStream::Write(const void* buffer, int64_t count) {
    if (count <= 0)
        return 0;
    if (FPosition + count > Size())
        FData.resize(size_t(FPosition + count));
    std::memcpy(FData.data() + FPosition, buffer, size_t(count));
    FPosition += count;
    return count;
}

int64_t TMemoryStream::Seek(int64_t offset, TSeekOrigin origin) {
    const int64_t base = origin == TSeekOrigin::soBeginning ? 0 : origin == TSeekOrigin::soCurrent ? FPosition : Size();
    // A result below 0 becomes 0; seeking past the end is allowed.
    FPosition = std::max<int64_t>(base + offset, 0);
    return FPosition;
}

void TMemoryStream::SetSize(int64_t size) {
    FData.resize(size_t(std::max<int64_t>(size, 0)));
    // The position is pulled back within the new size.
    FPosition = std::min(FPosition, Size());
}

void TMemoryStream::Clear() {
    FData.clear();
    FPosition = 0;
}

void TMemoryStream::LoadFromStream(TStream& source) {
    source.SetPosition(0);
    SetSize(source.Size());
    source.ReadBuffer(FData.data(), Size());
    // Reset to the start so the loaded data can be read at once.
    FPosition = 0;
}

// Writes the whole content whatever the position, and leaves the position unchanged.
void TMemoryStream::SaveToStream(TStream& target) { target.WriteBuffer(FData.data(), Size()); }

} // namespace base
