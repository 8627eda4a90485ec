/*
 * Gives every stream its derived operations on top of the virtual Read, Write, Seek and SetSize:
 * Size by seeking to the end and back, the exact-count buffer calls by comparing what Read or
 * Write moved, and copying through a bounded buffer.
 */
#include "base/Stream.h"

#include <algorithm>
#include <vector>

namespace base {

int64_t TStream::Size() {
    const int64_t position = Position();
    const int64_t size = Seek(0, TSeekOrigin::soEnd);
    SetPosition(position);
    return size;
}

void TStream::ReadBuffer(void* buffer, int64_t count) {
    if (count > 0 && Read(buffer, count) != count)
        throw EReadError(SReadError);
}

void TStream::WriteBuffer(const void* buffer, int64_t count) {
    if (count > 0 && Write(buffer, count) != count)
        throw EWriteError(SWriteError);
}

int64_t TStream::CopyFrom(TStream& source, int64_t count) {
    if (count == 0) {
        source.SetPosition(0);
        count = source.Size();
    }
    constexpr int64_t kChunk = 64 * 1024;
    // The buffer never exceeds 64 KiB: a 100 KiB copy moves 65536 bytes and then 36864, and a
    // 10-byte copy uses a 10-byte buffer.
    std::vector<char> buffer(size_t(std::min(count, kChunk)));
    for (int64_t left = count; left > 0;) {
        const int64_t n = std::min(left, kChunk);
        source.ReadBuffer(buffer.data(), n);
        WriteBuffer(buffer.data(), n);
        left -= n;
    }
    return count;
}

} // namespace base
