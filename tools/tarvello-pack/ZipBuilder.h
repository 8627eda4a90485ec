#pragma once
// Writes a ZIP archive into a stream from its current position on, every item deflated. Offsets
// are the stream's own positions, so an archive written behind a program image records absolute
// file offsets.
#include "base/Stream.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tarvello_pack {

struct TItemOrigin {
    // The item's mode bits when it was made on Unix; 0 makes an item of the classic kind, whose
    // attributes are the archive bit alone.
    uint32_t UnixMode = 0;
    // Local date-time in the DOS format (date high, time low).
    uint32_t DosDateTime = 0;
};

class TZipBuilder {
public:
    explicit TZipBuilder(base::TStream& target);

    // Deflates the whole source under name ("folder/file", forward slashes).
    void AddItem(const std::string& name, base::TStream& source, const TItemOrigin& origin);
    // Writes the central directory and the end record; nothing may be added afterwards.
    void Finish();

private:
    struct TWritten {
        std::string Name;
        TItemOrigin Origin;
        uint32_t Crc = 0;
        uint64_t PackedSize = 0;
        uint64_t Size = 0;
        uint64_t Offset = 0;
    };

    void WriteLocalHeader(const TWritten& item);
    void Deflate(base::TStream& source, TWritten& item);

    base::TStream& FTarget;
    std::vector<TWritten> FItems;
};

} // namespace tarvello_pack
