#include "zip/ZAInflateStream.h"

namespace zip {

// The data carries no zlib header or check value: the raw format, with the full 32 KiB window.
TZAInflateStream::TZAInflateStream(std::vector<uint8_t>& outputBuffer) : FOutput(outputBuffer) {
    FOk = inflateInit2(&FStream, -MAX_WBITS) == Z_OK;
}

TZAInflateStream::~TZAInflateStream() {
    if (FOk)
        inflateEnd(&FStream);
}

bool TZAInflateStream::InflateChunk(const uint8_t* data, size_t size, const TOutput& output) {
    // Bytes after the end of the deflate data belong to no content; the size check judges them.
    if (FEnded)
        return true;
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
        // Nothing more can be done with this chunk, or the data is complete.
        if (FEnded || result == Z_BUF_ERROR)
            break;
    } while (FStream.avail_in > 0 || FStream.avail_out == 0);
    return true;
}

} // namespace zip
