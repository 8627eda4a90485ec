#include "zip/ZAReadWindow.h"

#include <algorithm>

namespace zip {
namespace {

// Twice a chunk, so that a chunk that begins after a header is still served by one read.
constexpr size_t kWindowSize = 2 * TZAReadWindow::kMaxFetch;

} // namespace

TZAReadWindow::TZAReadWindow(base::TStream& stream, int64_t streamSize)
    : FStream(stream), FStreamSize(streamSize) {
}

const uint8_t* TZAReadWindow::Fetch(int64_t position, size_t count) {
    if (position < 0 || position > FStreamSize || int64_t(count) > FStreamSize - position)
        return nullptr;
    if (position >= FStart && position + int64_t(count) <= FStart + int64_t(FLength))
        return FBuffer.Data() + (position - FStart);
    // A small archive needs no more than its own size.
    const size_t want = size_t(std::min<int64_t>(int64_t(kWindowSize), FStreamSize - position));
    uint8_t* const buffer = FBuffer.Reserve(size_t(std::clamp<int64_t>(FStreamSize, 1, int64_t(kWindowSize))));
    FStream.SetPosition(position);
    FStart = position;
    FLength = size_t(std::max<int64_t>(FStream.Read(buffer, int64_t(want)), 0));
    return count <= FLength ? buffer : nullptr;
}

} // namespace zip
