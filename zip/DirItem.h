#pragma once
#include "base/Text.h"
#include "zip/ZATypes.h"
#include "zip/ZipRecords.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace zip {

struct TExtraBlock {
    uint16_t ID = 0;
    std::vector<uint8_t> Data;
};

// One entry of the archive directory: its central header as read and the values derived from it.
struct TDirItem {
    TCentralDirHeader Header;
    base::WideString Name;
    base::AnsiString Comment;
    std::vector<TExtraBlock> ExtraBlocks;
    bool Zip64 = false;
    uint64_t Zip64UncompressedSize = 0;
    uint64_t Zip64CompressedSize = 0;
    uint64_t Zip64LocalHeaderOffset = 0;
    uint32_t Zip64DiskStart = 0;
    bool Selected = false;
    TZAProcessOperation Operation = TZAProcessOperation::poAdd;

    // A field of all ones stands for its Zip64 value (zero when no Zip64 block gave one).
    uint64_t UncompressedSize() const;
    uint64_t CompressedSize() const;
    uint64_t LocalHeaderOffset() const;
    uint32_t DiskStart() const;
    // Moves the local header offset by delta; an offset beyond the 32-bit field goes to the Zip64 value.
    void ShiftLocalHeaderOffset(uint64_t delta);

    bool IsDirectory() const;
    bool IsEncrypted() const { return (Header.Flags & kFlagEncrypted) != 0; }

    // Stores every block of an extra field and interprets the Zip64 and the two Unicode name
    // blocks; rawName is the name as stored, which a UTF-8 path block must match by its CRC-32.
    void ParseExtraField(std::string_view extra, std::string_view rawName);
};

} // namespace zip
