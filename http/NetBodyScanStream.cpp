#include "http/NetBodyScanStream.h"

#include <algorithm>

namespace http {

TNetBodyScanStream::TNetBodyScanStream(base::TStream& target) : FTarget(target), FStart(target.Position()) {}

int64_t TNetBodyScanStream::Write(const void* buffer, int64_t count) {
    const int64_t offset = FTarget.Position() - FStart;
    const int64_t written = FTarget.Write(buffer, count);
    const int64_t end = std::min(offset + written, Limit);
    if (offset >= 0 && end > offset) {
        if (int64_t(FHead.size()) < end)
            FHead.resize(size_t(end)); // a gap left by a seek past the end reads as zeros, as in the target
        std::copy_n(static_cast<const char*>(buffer), end - offset, FHead.begin() + offset);
    }
    return written;
}

void TNetBodyScanStream::SetSize(int64_t size) {
    FTarget.SetSize(size);
    if (size - FStart < int64_t(FHead.size()))
        FHead.resize(size_t(std::max<int64_t>(size - FStart, 0)));
}

} // namespace http
