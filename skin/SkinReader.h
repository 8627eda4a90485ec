#pragma once
#include "base/MemoryStream.h"
#include "base/Text.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace skin {

inline constexpr const char* SOlderSkinFile = "This is Older Skin File\rPlease update to new version !";

// Unpacks a skin image and hands out the files of its package by name.
//
// A damaged package is read only as far as it goes: a name text or size table cut short ends where
// the package ends, negative sizes count as empty, and an entry that reaches past the data area
// gives only the part that is there. Only the first MaxEntries entries are indexed; the sizes of
// any further ones are skipped, so the data of the indexed ones is still found.
class TSkinReader {
public:
    static constexpr int MaxEntries = 1001;
    // Images that claim a larger package are taken as damaged: they unpack to nothing.
    static constexpr int32_t MaxPackageSize = 16 << 20;

    // Unpacks and indexes the image (read from its start). A package without the right magic shows
    // the older-file message and gives false.
    bool OpenPackage(base::TStream& image);

    // Decodes the whole image into the package stream, from the image's start.
    static void UnpackImage(base::TStream& image, base::TStream& package);

    // Copies the first entry whose name equals name (without regard to letter case) into out,
    // rewound; out stays empty when there is none.
    void ExtractFile(std::string_view name, base::TMemoryStream& out) const;
    // Copies the first entry whose lower-cased name contains text into out, rewound, and gives its
    // name; with no such entry out stays empty and name unchanged.
    void ExtractFirstMatch(std::string_view text, base::TMemoryStream& out, base::AnsiString& name) const;

    // The entry names, lower-cased, and their sizes as indexed.
    const std::vector<base::AnsiString>& Names() const { return FNames; }
    int Count() const { return int(FNames.size()); }
    int32_t Size(int index) const { return FSizes[size_t(index)]; }

private:
    void CopyEntry(size_t index, base::TMemoryStream& out) const;

    std::vector<base::AnsiString> FNames;
    std::array<int32_t, MaxEntries> FSizes{};
    std::array<int64_t, MaxEntries> FStarts{};
    std::vector<uint8_t> FData;
    std::array<uint8_t, 16> FHeader{};
};

} // namespace skin
