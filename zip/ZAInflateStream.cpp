#include "zip/ZAInflateStream.h"

namespace zip {
namespace {

// Deflate, 32 KiB window, fastest level, valid check bits.
constexpr uint8_t kZlibHeader[2] = {0x78, 0x01};
constexpr size_t kOutputSize = 1 << 20;

} // namespace

TZAInflateStream::TZAInflateStream() : FOutput(kOutputSize) { FOk = inflateInit(&FStream) == Z_OK; }

TZAInflateStream::~TZAInflateStream() {
    if (FOk)
        inflateEnd(&FStream);
}

bool TZAInflateStream::InflateChunk(const uint8_t* data, size_t size, const TOutput& output) {
    if (!FHeaderSent) {
        FHeaderSent = true;
        if (!Run(kZlibHeader, sizeof kZlibHeader, output))
            return false;
    }
    return Run(data, size, output);
}

bool TZAInflateStream::Run(const uint8_t* data, size_t size, const TOutput& output) {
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
        // Nothing more can be done with this chunk, or the data is complete.
        if (result == Z_STREAM_END || result == Z_BUF_ERROR)
            break;
    } while (FStream.avail_in > 0 || FStream.avail_out == 0);
    return true;
}

} // namespace zip
