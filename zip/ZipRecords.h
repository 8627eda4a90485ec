/*
 * Declares the ZIP format's signatures, flag bits, attribute bits and method numbers. It also
 * declares one struct per fixed record, each with its byte size and a Parse that fills the fields
 * from raw bytes. Local and central headers inherit their common middle fields from one base. Each
 * Size counts only the fixed part; the names, extra fields and comments that follow are sized by
 * the length fields.
 */
#pragma once
// The fixed-size records of the ZIP format, parsed from loaded bytes.
#include <cstdint>
#include <string_view>

namespace zip {

constexpr uint32_t kLocalHeaderSignature = 0x04034B50;
constexpr uint32_t kCentralHeaderSignature = 0x02014B50;
constexpr uint32_t kEndOfCentralDirSignature = 0x06054B50;
constexpr uint32_t kZip64EndOfCentralDirSignature = 0x06064B50;
constexpr uint32_t kZip64LocatorSignature = 0x07064B50;
constexpr uint32_t kDataDescriptorSignature = 0x08074B50;

// Bits of the Flags field: encrypted data, sizes and CRC kept in a data descriptor after the data,
// and a UTF-8 name.
constexpr uint16_t kFlagEncrypted = 0x0001;
constexpr uint16_t kFlagDataDescriptor = 0x0008;
constexpr uint16_t kFlagUtf8Name = 0x0800;
// The same bit values as the read-only, folder and archive bits of kDefaultSearchAttr.
constexpr uint32_t kAttrReadOnly = 0x01;
constexpr uint32_t kAttrDirectory = 0x10;
constexpr uint32_t kAttrArchive = 0x20;

constexpr uint16_t kMethodStored = 0;
constexpr uint16_t kMethodDeflated = 8;
// Deflate64 has its own number so that the decoder can report it as an error of its own.
constexpr uint16_t kMethodDeflate64 = 9;

class TZAByteReader;

// The fields that local and central headers share, in the same order in both.
struct TZAEntryFields {
    uint16_t VersionNeeded = 0;
    uint16_t Flags = 0;
    uint16_t Method = 0;
    uint16_t ModTime = 0;
    uint16_t ModDate = 0;
    uint32_t Crc32 = 0;
    uint32_t CompressedSize = 0;
    uint32_t UncompressedSize = 0;
    uint16_t NameLength = 0;
    uint16_t ExtraLength = 0;

    void ReadEntryFields(TZAByteReader& reader);
};

struct TLocalFileHeader : TZAEntryFields {
    // 30 = 4 signature bytes + 26 shared bytes.
    static constexpr size_t Size = 30;
    uint32_t Signature = 0;

    // bytes must hold at least Size bytes.
    static TLocalFileHeader Parse(std::string_view bytes);
};

struct TCentralDirHeader : TZAEntryFields {
    // 46 = 4 signature + 2 made-by + 26 shared + 14 for comment length, disk, attributes and
    // offset.
    static constexpr size_t Size = 46;
    uint32_t Signature = 0;
    uint16_t VersionMadeBy = 0;
    uint16_t CommentLength = 0;
    uint16_t DiskNumberStart = 0;
    uint16_t InternalAttributes = 0;
    uint32_t ExternalAttributes = 0;
    uint32_t LocalHeaderOffset = 0;

    static TCentralDirHeader Parse(std::string_view bytes);
};

struct TEndOfCentralDir {
    static constexpr size_t Size = 22;
    uint32_t Signature = 0;
    uint16_t DiskNumber = 0;
    uint16_t CentralDirDisk = 0;
    uint16_t EntriesOnDisk = 0;
    uint16_t TotalEntries = 0;
    uint32_t CentralDirSize = 0;
    // These are 32-bit sizes and offsets; the Zip64 records carry the 64-bit ones.
    uint32_t CentralDirOffset = 0;
    uint16_t CommentLength = 0;

    static TEndOfCentralDir Parse(std::string_view bytes);
};

struct TZip64Locator {
    static constexpr size_t Size = 20;
    uint32_t Signature = 0;
    uint32_t EndRecordDisk = 0;
    // The position of the Zip64 end record.
    uint64_t EndRecordOffset = 0;
    uint32_t TotalDisks = 0;

    static TZip64Locator Parse(std::string_view bytes);
};

struct TZip64EndOfCentralDir {
    static constexpr size_t Size = 56;
    uint32_t Signature = 0;
    uint64_t RecordSize = 0;
    uint16_t VersionMadeBy = 0;
    uint16_t VersionNeeded = 0;
    uint32_t DiskNumber = 0;
    uint32_t CentralDirDisk = 0;
    uint64_t EntriesOnDisk = 0;
    uint64_t TotalEntries = 0;
    uint64_t CentralDirSize = 0;
    uint64_t CentralDirOffset = 0;

    static TZip64EndOfCentralDir Parse(std::string_view bytes);
};

struct TDataDescriptor {
    static constexpr size_t Size = 16;
    uint32_t Signature = 0;
    uint32_t Crc32 = 0;
    uint32_t CompressedSize = 0;
    uint32_t UncompressedSize = 0;

    static TDataDescriptor Parse(std::string_view bytes);
};

} // namespace zip
