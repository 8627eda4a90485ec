/*
 * Stores the queue as a vector plus a front offset, so taking bytes only moves the offset. The
 * consumed front is erased lazily when new data is appended, or reset once everything has been
 * read. Every removal path ends in Consume, which reports the count.
 */
#include "http/NetBuffer.h"

#include <algorithm>

namespace http {

void TNetBuffer::Append(const uint8_t* data, int64_t count) {
    // Drop the consumed front before growing, so a long transfer never keeps what it has read.
    if (FHead > 0 && FHead >= FData.size() / 2) {
        FData.erase(FData.begin(), FData.begin() + std::ptrdiff_t(FHead));
        FHead = 0;
    }
    FData.insert(FData.end(), data, data + count);
}

int64_t TNetBuffer::IndexOf(std::string_view bytes, int64_t start) const {
    // A start equal to Size is accepted and finds only an empty pattern; a negative or larger
    // start gives -1.
    if (start < 0 || start > Size())
        return -1;
    const size_t found = View().find(bytes, size_t(start));
    return found == std::string_view::npos ? -1 : int64_t(found);
}

std::vector<uint8_t> TNetBuffer::Extract(int64_t count) {
    count = std::min(count, Size());
    std::vector<uint8_t> result(Data(), Data() + count);
    Consume(count);
    return result;
}

std::string TNetBuffer::ExtractString(int64_t count) {
    count = std::min(count, Size());
    std::string result(View().substr(0, size_t(count)));
    Consume(count);
    return result;
}

void TNetBuffer::ExtractToStream(base::TStream* stream, int64_t count) {
    count = std::min(count, Size());
    if (stream)
        stream->WriteBuffer(Data(), count);
    Consume(count);
}

void TNetBuffer::Remove(int64_t count) { Consume(std::min(count, Size())); }

void TNetBuffer::Consume(int64_t count) {
    if (count <= 0)
        return;
    FHead += size_t(count);
    // Once everything is read, the storage is reset, so the next append starts at the front
    // without an erase.
    if (FHead == FData.size()) {
        FData.clear();
        FHead = 0;
    }
    // The report comes after the offset has moved, so the handler sees the new size.
    if (OnBytesRemoved)
        OnBytesRemoved(count);
}

} // namespace http
