/*
 * Writes deflated ZIP entries and their directory into one seekable stream. AddItem writes a local
 * header with zero sizes and streams the source through raw deflate right behind it. It then seeks
 * back to rewrite that header with the CRC-32 and sizes, and keeps the entry in FItems. Finish
 * turns FItems into central directory records and the end record. Every record is assembled in a
 * TRecord and written whole, and Finish must follow the last AddItem.
 */
#include "ZipBuilder.h"

#include "base/Exception.h"

#include <array>
#include <zlib.h>

namespace tarvello_pack {
namespace {

constexpr uint32_t kLocalSignature = 0x04034B50;
constexpr uint32_t kCentralSignature = 0x02014B50;
constexpr uint32_t kEndSignature = 0x06054B50;
constexpr uint16_t kVersionNeeded = 20;
// The high byte of the version-made-by field names the host system. With the version in the low
// byte, MadeBy yields 3 << 8 | 20 = 788 for an item that has a Unix mode.
constexpr uint16_t kMadeOnUnix = 3 << 8;
constexpr uint16_t kMethodDeflate = 8;
constexpr uint32_t kArchiveAttribute = 0x20;

// Little-endian fields, gathered before one write.
class TRecord {
public:
    TRecord& U16(uint16_t value) { return Put(value, 2); }
    TRecord& U32(uint32_t value) { return Put(value, 4); }
    TRecord& Bytes(const std::string& bytes) {
        FBytes += bytes;
        return *this;
    }
    void WriteTo(base::TStream& stream) const { stream.WriteBuffer(FBytes.data(), int64_t(FBytes.size())); }

private:
    // Emits the low count bytes, least significant first: U16(0x1234) appends 0x34 then 0x12, and
    // any higher bits are dropped.
    TRecord& Put(uint64_t value, int count) {
        for (int i = 0; i < count; ++i)
            FBytes.push_back(char(value >> (8 * i)));
        return *this;
    }
    std::string FBytes;
};

// Values up to 0xFFFFFFFE pass. 0xFFFFFFFF, which ZIP readers take as a pointer to Zip64 fields,
// throws, and so does anything larger.
uint32_t Narrow(uint64_t value, const std::string& name) {
    if (value > 0xFFFFFFFEu)
        throw base::Exception("\"" + name + "\" does not fit an archive without Zip64 records");
    return uint32_t(value);
}

uint16_t MadeBy(const TItemOrigin& origin) { return origin.UnixMode ? kMadeOnUnix | kVersionNeeded : kVersionNeeded; }

uint32_t ExternalAttributes(const TItemOrigin& origin) {
    // The Unix mode goes into the high 16 bits and the archive bit into the low ones: mode 0100755
    // (0x81ED) gives 0x81ED0020.
    return origin.UnixMode ? origin.UnixMode << 16 | kArchiveAttribute : kArchiveAttribute;
}

} // namespace

TZipBuilder::TZipBuilder(base::TStream& target) : FTarget(target) {}

void TZipBuilder::AddItem(const std::string& name, base::TStream& source, const TItemOrigin& origin) {
    TWritten item{name, origin};
    item.Offset = uint64_t(FTarget.Position());
    // Checked before anything is written, so an item that would start beyond the 32-bit range is
    // rejected without leaving a partial header.
    Narrow(item.Offset, name);
    WriteLocalHeader(item);
    Deflate(source, item);
    // The sizes and the CRC-32 are known now: the header is written again with them.
    const int64_t end = FTarget.Position();
    FTarget.SetPosition(int64_t(item.Offset));
    // Rewriting in place works because the header's length depends only on the name, which has not
    // changed, so the file data right behind it is not overwritten.
    WriteLocalHeader(item);
    FTarget.SetPosition(end);
    FItems.push_back(std::move(item));
}

void TZipBuilder::WriteLocalHeader(const TWritten& item) {
    TRecord()
        .U32(kLocalSignature)
        .U16(kVersionNeeded)
        .U16(0)
        .U16(kMethodDeflate)
        .U32(item.Origin.DosDateTime)
        .U32(item.Crc)
        .U32(Narrow(item.PackedSize, item.Name))
        .U32(Narrow(item.Size, item.Name))
        .U16(uint16_t(item.Name.size()))
        .U16(0)
        .Bytes(item.Name)
        .WriteTo(FTarget);
}

void TZipBuilder::Deflate(base::TStream& source, TWritten& item) {
    z_stream z{};
    // A negative window size makes zlib produce raw deflate data without its own header and
    // trailer, which is the form ZIP entries hold.
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw base::Exception("deflate could not start");
    std::array<unsigned char, 1 << 16> in{}, out{};
    uLong crc = crc32(0, nullptr, 0);
    int flush = Z_NO_FLUSH;
    try {
        while (flush != Z_FINISH) {
            const int64_t got = source.Read(in.data(), int64_t(in.size()));
            // An empty read means the source is exhausted. That last pass still calls deflate,
            // with Z_FINISH and no input, so the final block is flushed.
            flush = got == 0 ? Z_FINISH : Z_NO_FLUSH;
            crc = crc32(crc, in.data(), uInt(got));
            item.Size += uint64_t(got);
            z.next_in = in.data();
            z.avail_in = uInt(got);
            do {
                z.next_out = out.data();
                z.avail_out = uInt(out.size());
                deflate(&z, flush);
                const size_t produced = out.size() - z.avail_out;
                FTarget.WriteBuffer(out.data(), int64_t(produced));
                item.PackedSize += produced;
            } while (z.avail_out == 0);
        }
    } catch (...) {
        // Releases zlib's state even when a read or a write throws, then passes the exception on.
        deflateEnd(&z);
        throw;
    }
    deflateEnd(&z);
    item.Crc = uint32_t(crc);
}

void TZipBuilder::Finish() {
    // The directory starts wherever the last item ended, and its size is how far the stream moves
    // while it is written.
    const uint64_t start = uint64_t(FTarget.Position());
    for (const TWritten& item : FItems)
        TRecord()
            .U32(kCentralSignature)
            .U16(MadeBy(item.Origin))
            .U16(kVersionNeeded)
            .U16(0)
            .U16(kMethodDeflate)
            .U32(item.Origin.DosDateTime)
            .U32(item.Crc)
            .U32(uint32_t(item.PackedSize))
            .U32(uint32_t(item.Size))
            .U16(uint16_t(item.Name.size()))
            .U16(0)
            .U16(0)
            .U16(0)
            .U16(0)
            .U32(ExternalAttributes(item.Origin))
            .U32(uint32_t(item.Offset))
            .Bytes(item.Name)
            .WriteTo(FTarget);
    const uint64_t size = uint64_t(FTarget.Position()) - start;
    if (FItems.size() > 0xFFFF)
        throw base::Exception("too many items for an archive without Zip64 records");
    // The end record holds two zero disk numbers, the item count twice (this disk and in all), the
    // directory's size and offset, and an empty comment.
    TRecord()
        .U32(kEndSignature)
        .U16(0)
        .U16(0)
        .U16(uint16_t(FItems.size()))
        .U16(uint16_t(FItems.size()))
        .U32(Narrow(size, "the central directory"))
        .U32(Narrow(start, "the central directory"))
        .U16(0)
        .WriteTo(FTarget);
}

} // namespace tarvello_pack
