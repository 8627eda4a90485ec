/*
 * Decodes a Windows bitmap file, held wholly in memory, into a Bitmap, and encodes a Bitmap as a
 * 24-bit file. LoadBitmapFile reads the rest of the stream, and ReadHeader checks the sizes and
 * the mix of depth and compression. ReadPalette then builds the colour table. After that, either
 * DecodeRle expands run-length coded indexes or DecodeRow converts each stored row. Every byte
 * access goes through Reader, so a read past the data throws EGdiError.
 */
#include "winsys/gdi/BitmapFile.h"

#include "winsys/gdi/GdiError.h"

#include <array>
#include <bit>
#include <vector>

namespace winsys {

namespace {

constexpr uint32_t BI_RGB = 0;
constexpr uint32_t BI_RLE8 = 1;
constexpr uint32_t BI_RLE4 = 2;
constexpr uint32_t BI_BITFIELDS = 3;
// The file header is 14 bytes. The header after it starts with its own size, which is 12 for the
// old core form and 40 or more for later forms.
constexpr size_t FileHeaderSize = 14;
constexpr uint32_t CoreHeaderSize = 12;
constexpr uint32_t InfoHeaderSize = 40;
// Larger than any picture this system shows; a damaged header cannot ask for more.
constexpr int64_t MaxPixels = int64_t(1) << 26;

[[noreturn]] void Invalid() {
    throw EGdiError(SInvalidBitmap);
}

// Little-endian reads that fail the whole load on any access past the end.
class Reader {
public:
    explicit Reader(const std::vector<uint8_t>& data) : FData(data) {}
    size_t Size() const { return FData.size(); }
    // The comma operator runs the bounds check before the byte is read. U32 is built from two U16
    // reads, and each of them is checked again.
    uint32_t U8(size_t at) const { return Need(at, 1), FData[at]; }
    uint32_t U16(size_t at) const { return Need(at, 2), FData[at] | (FData[at + 1] << 8); }
    uint32_t U32(size_t at) const { return Need(at, 4), U16(at) | (U16(at + 2) << 16); }
    int32_t I32(size_t at) const { return int32_t(U32(at)); }
    const uint8_t* Bytes(size_t at, size_t count) const { return Need(at, count), FData.data() + at; }

private:
    void Need(size_t at, size_t count) const {
        // The test is written as at > size, then count > size - at, so at + count is never formed
        // and cannot wrap.
        if (at > FData.size() || count > FData.size() - at)
            Invalid();
    }
    const std::vector<uint8_t>& FData;
};

struct Header {
    uint32_t headerSize = 0;
    int width = 0;
    int height = 0;
    bool topDown = false;
    uint32_t bitCount = 0;
    uint32_t compression = BI_RGB;
    uint32_t colours = 0;
    // The default masks give 8 bits each of red, green and blue, which is what 32-bit BI_RGB data
    // uses.
    std::array<uint32_t, 3> masks{0xFF0000, 0xFF00, 0xFF};
};

Header ReadHeader(const Reader& in) {
    Header h;
    if (in.U8(0) != 'B' || in.U8(1) != 'M')
        Invalid();
    h.headerSize = in.U32(FileHeaderSize);
    size_t at = FileHeaderSize;
    int32_t height = 0;
    // The core header stores width and height as unsigned 16-bit fields, so a core bitmap is never
    // top-down.
    if (h.headerSize == CoreHeaderSize) {
        h.width = int(in.U16(at + 4));
        height = int32_t(in.U16(at + 6));
        h.bitCount = in.U16(at + 10);
    } else if (h.headerSize >= InfoHeaderSize) {
        h.width = in.I32(at + 4);
        height = in.I32(at + 8);
        h.bitCount = in.U16(at + 14);
        h.compression = in.U32(at + 16);
        h.colours = in.U32(at + 32);
        if (h.compression == BI_BITFIELDS) {
            // The masks follow a plain info header and lie inside the longer ones.
            for (size_t i = 0; i < 3; ++i)
                h.masks[i] = in.U32(at + InfoHeaderSize + 4 * i);
        }
    } else {
        Invalid();
    }
    // INT32_MIN is refused because negating it to get the height would overflow.
    if (h.width <= 0 || height == 0 || height == INT32_MIN)
        Invalid();
    h.topDown = height < 0;
    h.height = height < 0 ? -height : height;
    if (int64_t(h.width) * h.height > MaxPixels)
        Invalid();
    bool paletted = h.bitCount == 1 || h.bitCount == 4 || h.bitCount == 8;
    bool direct = h.bitCount == 16 || h.bitCount == 32;
    // Run-length coding is accepted only bottom-up, which is the row order LoadBitmapFile assumes
    // when it flips the decoded indexes.
    bool supported = (h.compression == BI_RGB && (paletted || direct || h.bitCount == 24)) ||
                     (h.compression == BI_BITFIELDS && direct) ||
                     (h.compression == BI_RLE8 && h.bitCount == 8 && !h.topDown) ||
                     (h.compression == BI_RLE4 && h.bitCount == 4 && !h.topDown);
    if (!supported)
        Invalid();
    // Plain 16-bit data is 5-5-5: bits 10-14 hold red, bits 5-9 green and bits 0-4 blue.
    if (h.compression == BI_RGB && h.bitCount == 16)
        h.masks = {0x7C00, 0x3E0, 0x1F};
    return h;
}

std::vector<Pixel> ReadPalette(const Reader& in, const Header& h) {
    if (h.bitCount > 8)
        return {};
    // A zero colour count means the full 2^bitCount table. For example, 4 bits with colours 0
    // gives 16 entries, and colours 300 at 8 bits is capped at 256.
    size_t count = h.colours == 0 ? size_t(1) << h.bitCount : std::min<size_t>(h.colours, 256);
    bool core = h.headerSize == CoreHeaderSize;
    size_t entrySize = core ? 3 : 4;
    size_t at = FileHeaderSize + h.headerSize;
    // The table is sized for every index the bit depth can hold, so any index taken from pixel
    // data falls inside it; entries the file omits stay black.
    std::vector<Pixel> palette(size_t(1) << h.bitCount, 0);
    for (size_t i = 0; i < count && i < palette.size(); ++i) {
        // Only the first three bytes of each entry (blue, green, red) are read, so the 3-byte core
        // entries and the 4-byte entries share this code.
        const uint8_t* e = in.Bytes(at + i * entrySize, 3);
        palette[i] = Pixel(e[0]) | (Pixel(e[1]) << 8) | (Pixel(e[2]) << 16);
    }
    return palette;
}

uint32_t Channel(uint32_t value, uint32_t mask) {
    if (mask == 0)
        return 0;
    // Scales the masked field to 0..255. For mask 0x7C00 the shift is 10 and max is 31, so a field
    // value of 31 gives 255 and a value of 16 gives 16*255/31 = 131.
    int shift = std::countr_zero(mask);
    uint64_t max = mask >> shift;
    return uint32_t(((value & mask) >> shift) * 255 / max);
}

Pixel FromMasks(uint32_t v, const Header& h) {
    return (Channel(v, h.masks[0]) << 16) | (Channel(v, h.masks[1]) << 8) | Channel(v, h.masks[2]);
}

void DecodeRow(const uint8_t* row, const Header& h, const std::vector<Pixel>& palette, Pixel* out) {
    for (int x = 0; x < h.width; ++x) {
        switch (h.bitCount) {
        case 1:
            // The leftmost pixel sits in the high bit: x = 0 uses bit 7 of byte 0, and x = 9 uses
            // bit 6 of byte 1.
            out[x] = palette[(row[x / 8] >> (7 - x % 8)) & 1];
            break;
        case 4:
            // The high nibble holds the even-numbered pixel.
            out[x] = palette[(row[x / 2] >> (x % 2 ? 0 : 4)) & 0xF];
            break;
        case 8:
            out[x] = palette[row[x]];
            break;
        case 24: {
            const uint8_t* p = row + 3 * x;
            // Bytes are stored blue, green, red, which lands directly in the 0x00RRGGBB layout.
            out[x] = Pixel(p[0]) | (Pixel(p[1]) << 8) | (Pixel(p[2]) << 16);
            break;
        }
        case 16: {
            const uint8_t* p = row + 2 * x;
            out[x] = FromMasks(p[0] | (p[1] << 8), h);
            break;
        }
        default: {
            const uint8_t* p = row + 4 * x;
            out[x] = FromMasks(p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24), h);
            break;
        }
        }
    }
}

// Expands run-length coded rows (stored bottom row first) into palette indexes. Pixels the coding
// skips keep index 0; codes that reach outside the picture write nothing.
std::vector<uint8_t> DecodeRle(const Reader& in, size_t at, const Header& h) {
    const bool four = h.bitCount == 4;
    auto nibbleOrByte = [four](const uint8_t* bytes, uint32_t i) -> uint8_t {
        return four ? (i % 2 ? bytes[i / 2] & 0xF : bytes[i / 2] >> 4) : bytes[i];
    };
    std::vector<uint8_t> indexes(size_t(h.width) * h.height, 0);
    int x = 0, y = 0;
    auto put = [&](uint8_t index) {
        // A run past the row end is dropped instead of wrapping to the next row. Here y is always
        // below the height, because the loop checks it before each code.
        if (x < h.width) {
            indexes[size_t(y) * h.width + x] = index;
            ++x;
        }
    };
    while (y < h.height) {
        uint32_t count = in.U8(at), value = in.U8(at + 1);
        at += 2;
        if (count > 0) {
            for (uint32_t i = 0; i < count; ++i)
                put(four ? uint8_t(i % 2 ? value & 0xF : value >> 4) : uint8_t(value));
        } else if (value == 0) { // end of row
            x = 0;
            ++y;
        } else if (value == 1) { // end of picture
            break;
        } else if (value == 2) { // move right and up
            // A delta code takes two more bytes. The new x is clamped to the width, but y may move
            // past the last row, which ends the loop.
            x = std::min(h.width, x + int(in.U8(at)));
            y += int(in.U8(at + 1));
            at += 2;
        } else { // literal pixels, padded to an even number of bytes
            // At 4 bits two pixels share a byte, so value 5 needs 3 bytes, rounded up to 4 when
            // advancing. At 8 bits, value 5 reads 5 bytes and advances 6.
            size_t bytes = four ? (value + 1) / 2 : value;
            const uint8_t* run = in.Bytes(at, bytes);
            for (uint32_t i = 0; i < value; ++i)
                put(nibbleOrByte(run, i));
            at += (bytes + 1) & ~size_t(1);
        }
    }
    return indexes;
}

} // namespace

Bitmap LoadBitmapFile(base::TStream& stream) {
    // Only the bytes from the current position onward are loaded, up to 1 GiB, and they are then
    // parsed from memory.
    int64_t remaining = stream.Size() - stream.Position();
    if (remaining <= 0 || remaining > (int64_t(1) << 30))
        Invalid();
    std::vector<uint8_t> data(size_t(remaining), 0);
    stream.ReadBuffer(data.data(), remaining);
    Reader in(data);
    Header h = ReadHeader(in);
    std::vector<Pixel> palette = ReadPalette(in, h);

    // Bytes 10-13 of the file header say where the pixel data starts, counted from the first byte
    // read.
    size_t offset = in.U32(10);
    if (offset == 0)
        Invalid();
    Bitmap bitmap(h.width, h.height);
    if (h.compression == BI_RLE8 || h.compression == BI_RLE4) {
        std::vector<uint8_t> indexes = DecodeRle(in, offset, h);
        for (int y = 0; y < h.height; ++y) {
            // Run-length indexes come bottom row first, so bitmap row y takes coded row height - 1
            // - y.
            const uint8_t* row = indexes.data() + size_t(h.height - 1 - y) * h.width;
            for (int x = 0; x < h.width; ++x)
                bitmap.ScanLine(y)[x] = palette[row[x]];
        }
        return bitmap;
    }
    // Rows are padded to four bytes. Width 3 at 24 bits is 72 bits, rounded up to 96 bits, which
    // is 12 bytes; width 10 at 1 bit is 4 bytes.
    size_t stride = ((size_t(h.width) * h.bitCount + 31) / 32) * 4;
    // Checking the whole pixel area once lets DecodeRow read rows through a plain pointer.
    const uint8_t* pixels = in.Bytes(offset, stride * size_t(h.height));
    for (int y = 0; y < h.height; ++y) {
        int fileRow = h.topDown ? y : h.height - 1 - y;
        DecodeRow(pixels + size_t(fileRow) * stride, h, palette, bitmap.ScanLine(y));
    }
    return bitmap;
}

void SaveBitmapFile(const Bitmap& bitmap, base::TStream& stream) {
    const int w = bitmap.Width(), h = bitmap.Height();
    // Each pixel takes three bytes and the row is rounded up to four: width 5 gives 15 bytes,
    // padded to 16.
    const size_t stride = (size_t(w) * 3 + 3) & ~size_t(3);
    const size_t pixelBytes = stride * size_t(h);
    // The buffer starts zeroed, so compression (BI_RGB), resolution and colour-count fields need
    // no explicit writes.
    std::vector<uint8_t> out(FileHeaderSize + InfoHeaderSize + pixelBytes, 0);
    auto put = [&out](size_t at, uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out[at + size_t(i)] = uint8_t(value >> (8 * i));
    };
    out[0] = 'B';
    out[1] = 'M';
    put(2, uint32_t(out.size()), 4);
    put(10, uint32_t(FileHeaderSize + InfoHeaderSize), 4);
    put(14, InfoHeaderSize, 4);
    put(18, uint32_t(w), 4);
    // A positive height marks the rows as stored bottom-up. The loop below follows this by writing
    // bitmap row y to file row h - 1 - y.
    put(22, uint32_t(h), 4);
    // One plane, then 24 bits per pixel.
    put(26, 1, 2);
    put(28, 24, 2);
    put(34, uint32_t(pixelBytes), 4);
    for (int y = 0; y < h; ++y) {
        uint8_t* row = out.data() + FileHeaderSize + InfoHeaderSize + stride * size_t(h - 1 - y);
        const Pixel* line = bitmap.ScanLine(y);
        for (int x = 0; x < w; ++x) {
            // Bytes are written blue, green, red, and the top byte of each pixel is dropped.
            row[3 * x] = uint8_t(line[x]);
            row[3 * x + 1] = uint8_t(line[x] >> 8);
            row[3 * x + 2] = uint8_t(line[x] >> 16);
        }
    }
    stream.WriteBuffer(out.data(), int64_t(out.size()));
}

} // namespace winsys
