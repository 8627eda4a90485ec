/*
 * Builds skin images at design time. BuildSkinPackage writes a 16-byte header, the names (each
 * ended by CR LF), one size word per entry, and then the file bytes in entry order. PackSkinImage
 * puts the package's byte count in front of the encoder's output, which is the layout
 * TSkinReader::UnpackImage reads back.
 */
#include "skin/SkinPacker.h"

#include "skin/LZHEncoder.h"

namespace skin {

namespace {

// Writes the value low byte first, as TSkinReader's Int32At reads it. For example, 300 becomes the
// bytes 44, 1, 0, 0.
void PutInt32(std::vector<uint8_t>& out, int32_t value) {
    const uint32_t v = uint32_t(value);
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(v >> (8 * i)));
}

} // namespace

std::vector<uint8_t> BuildSkinPackage(std::span<const TSkinPackageEntry> entries) {
    base::AnsiString names;
    for (const TSkinPackageEntry& entry : entries)
        names += entry.Name + "\r\n";
    std::vector<uint8_t> out;
    PutInt32(out, SkinPackageMagic);
    PutInt32(out, int32_t(names.size()));
    PutInt32(out, 0);
    PutInt32(out, 0);
    out.insert(out.end(), names.begin(), names.end());
    for (const TSkinPackageEntry& entry : entries)
        PutInt32(out, int32_t(entry.Data.size()));
    for (const TSkinPackageEntry& entry : entries)
        out.insert(out.end(), entry.Data.begin(), entry.Data.end());
    return out;
}

std::vector<uint8_t> PackSkinImage(std::span<const uint8_t> package) {
    std::vector<uint8_t> image;
    PutInt32(image, int32_t(package.size()));
    const std::vector<uint8_t> bits = TLZHEncoder::Encode(package);
    image.insert(image.end(), bits.begin(), bits.end());
    return image;
}

} // namespace skin
