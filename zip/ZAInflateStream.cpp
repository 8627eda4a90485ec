#include "zip/ZAInflateStream.h"

namespace zip {
namespace {

// The data is decoded as if a zlib header stood in front of it: after the deflate data zlib then
// waits for a 4-byte check value, so up to three stray bytes pass and a fourth is an error.
constexpr uint64_t kMaxTrailingBytes = 3;

} // namespace

// The data carries no zlib header or check value: the raw format, with the full 32 KiB window.
TZAInflateStream::TZAInflateStream(std::vector<uint8_t>& outputBuffer) : FOutput(outputBuffer) {
    FOk = inflateInit2(&FStream, -MAX_WBITS) == Z_OK;
}

TZAInflateStream::~TZAInflateStream() {
    if (FOk)
        inflateEnd(&FStream);
}

bool TZAInflateStream::InflateChunk(const uint8_t* data, size_t size, const TOutput& output) {
    if (FEnded) {
        FTrailing += size;
        return FTrailing <= kMaxTrailingBytes;
    }
    FStream.next_in = const_cast<Bytef*>(data);
    FStream.avail_in = uInt(size);
    do {
        FStream.next_out = FOutput.data();
        FStream.avail_out = uInt(FOutput.size());
        const int result = inflate(&FStream, Z_NO_FLUSH);
        if (result == Z_NEED_DICT || (result < 0 && result != Z_BUF_ERROR))
            return false;
        const size_t produced = FOutput.size() - FStream.avail_out;
        if (produced > 0 && !output(FOutput.data(), produced))
            return false;
        FEnded = result == Z_STREAM_END;
        if (FEnded) {
            FTrailing = FStream.avail_in;
            return FTrailing <= kMaxTrailingBytes;
        }
        // Nothing more can be done with this chunk.
        if (result == Z_BUF_ERROR)
            break;
    } while (FStream.avail_in > 0 || FStream.avail_out == 0);
    return true;
}

} // namespace zip
