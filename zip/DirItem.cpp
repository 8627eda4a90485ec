/*
 * Resolves the central header's sizes, offset and disk number against Zip64 values: a field set to
 * all ones defers to the value read from the Zip64 extra block. ParseExtraField relies on Header
 * being filled already, because it reads only the Zip64 values whose header field is all ones.
 * Unicode name blocks may replace Name, and a later block wins over an earlier one.
 */
#include "zip/DirItem.h"

#include "zip/ZAByteReader.h"
#include "zip/ZACipher.h"

#include <algorithm>

namespace zip {
namespace {

constexpr uint16_t kZip64ExtraID = 0x0001;
constexpr uint16_t kUnicodeNameExtraID = 0x554E;
constexpr uint32_t kUnicodeNameSignature = 0x5843554E;
// A version byte 1, the CRC-32 of the stored name, then the name in UTF-8.
constexpr uint16_t kUtf8PathExtraID = 0x7075;
constexpr uint8_t kUtf8PathVersion = 1;
constexpr uint32_t kAllOnes32 = 0xFFFFFFFF;
constexpr uint16_t kAllOnes16 = 0xFFFF;

} // namespace

uint64_t TDirItem::UncompressedSize() const {
    return Header.UncompressedSize == kAllOnes32 ? Zip64UncompressedSize : Header.UncompressedSize;
}

uint64_t TDirItem::CompressedSize() const {
    return Header.CompressedSize == kAllOnes32 ? Zip64CompressedSize : Header.CompressedSize;
}

uint64_t TDirItem::LocalHeaderOffset() const {
    return Header.LocalHeaderOffset == kAllOnes32 ? Zip64LocalHeaderOffset : Header.LocalHeaderOffset;
}

uint32_t TDirItem::DiskStart() const {
    return Header.DiskNumberStart == kAllOnes16 ? Zip64DiskStart : Header.DiskNumberStart;
}

// Example: offset 0xFFFFFF00 plus 0x200 no longer fits, so the field becomes all ones and the
// Zip64 value holds it. A shifted value of exactly all ones also goes to Zip64, since the field
// would read as the sentinel, and once in Zip64 an offset stays there.
void TDirItem::ShiftLocalHeaderOffset(uint64_t delta) {
    const uint64_t shifted = LocalHeaderOffset() + delta;
    if (Header.LocalHeaderOffset != kAllOnes32 && shifted < kAllOnes32) {
        Header.LocalHeaderOffset = uint32_t(shifted);
        return;
    }
    Header.LocalHeaderOffset = kAllOnes32;
    Zip64LocalHeaderOffset = shifted;
}

bool TDirItem::IsDirectory() const {
    return (Header.ExternalAttributes & kAttrDirectory) != 0 || (!Name.empty() && Name.back() == u'/');
}

void TDirItem::ParseExtraField(std::string_view extra, std::string_view rawName) {
    TZAByteReader field(extra);
    // A block needs at least its 4-byte ID and size. A declared size larger than what is left is
    // cut down, so a truncated last block is still stored with the bytes it has.
    while (field.Ok() && field.Remaining() >= 4) {
        TExtraBlock block;
        block.ID = field.U16();
        const uint16_t declared = field.U16();
        const size_t size = std::min<size_t>(declared, field.Remaining());
        const std::string_view data = field.Bytes(size);
        block.Data.assign(data.begin(), data.end());

        TZAByteReader r(data);
        // The Zip64 values appear only for header fields at all ones, in this fixed order, and
        // each is read only if enough bytes remain; a value not given stays zero.
        if (block.ID == kZip64ExtraID) {
            Zip64 = true;
            if (Header.UncompressedSize == kAllOnes32 && r.Remaining() >= 8)
                Zip64UncompressedSize = r.U64();
            if (Header.CompressedSize == kAllOnes32 && r.Remaining() >= 8)
                Zip64CompressedSize = r.U64();
            if (Header.LocalHeaderOffset == kAllOnes32 && r.Remaining() >= 8)
                Zip64LocalHeaderOffset = r.U64();
            if (Header.DiskNumberStart == kAllOnes16 && r.Remaining() >= 4)
                Zip64DiskStart = r.U32();
        } else if (block.ID == kUnicodeNameExtraID && r.U32() == kUnicodeNameSignature) {
            // The count of UTF-16 units is capped at half the remaining bytes, and the name is
            // replaced only if the reader stayed in a good state.
            const size_t units = std::min<size_t>(r.U32(), r.Remaining() / 2);
            base::WideString name(units, u'\0');
            for (char16_t& unit : name)
                unit = r.U16();
            if (r.Ok())
                Name = std::move(name);
        } else if (block.ID == kUtf8PathExtraID && r.Remaining() >= 5 && uint8_t(r.Bytes(1)[0]) == kUtf8PathVersion &&
                   r.U32() == UpdateCrc32(0, reinterpret_cast<const uint8_t*>(rawName.data()), rawName.size())) {
            // A UTF-8 path whose CRC-32 (seeded with 0) differs from that of the stored name is
            // ignored; the accepted text ends at its first NUL.
            const std::string_view utf8 = r.Bytes(r.Remaining());
            Name = base::Utf8ToWide(utf8.substr(0, utf8.find('\0')));
        }
        ExtraBlocks.push_back(std::move(block));
    }
}

} // namespace zip
