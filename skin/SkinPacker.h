#pragma once
// The design-time side of skin images: a package of named files and its compressed image.
#include "base/Text.h"

#include <cstdint>
#include <span>
#include <vector>

namespace skin {

inline constexpr int32_t SkinPackageMagic = 20000;

struct TSkinPackageEntry {
    base::AnsiString Name;
    std::vector<uint8_t> Data;
};

// The package: magic, name-text length, two reserved words, the names (one per line, each ended by
// CR LF), the sizes, then the files in the same order.
std::vector<uint8_t> BuildSkinPackage(std::span<const TSkinPackageEntry> entries);

// The image: the package's size, then the package compressed.
std::vector<uint8_t> PackSkinImage(std::span<const uint8_t> package);

} // namespace skin
