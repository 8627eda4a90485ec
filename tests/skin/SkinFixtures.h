#pragma once
// Small skin packages, bitmaps and images made in code for the skin tests.
#include "base/MemoryStream.h"
#include "skin/SkinPacker.h"
#include "winsys/gdi/BitmapFile.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace skin::test {

inline std::vector<uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

inline std::vector<uint8_t> RandomBytes(size_t count, uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<uint8_t> bytes(count);
    for (uint8_t& b : bytes)
        b = uint8_t(random());
    return bytes;
}

// A Windows bitmap file of one colour, or with a second colour in its left half when given.
inline std::vector<uint8_t> BmpFile(int width, int height, winsys::COLORREF colour,
                                    winsys::COLORREF leftHalf = winsys::CLR_INVALID) {
    winsys::Bitmap bitmap(width, height);
    bitmap.Fill(colour);
    for (int y = 0; leftHalf != winsys::CLR_INVALID && y < height; ++y)
        for (int x = 0; x < width / 2; ++x)
            bitmap.SetPixel(x, y, leftHalf);
    base::TMemoryStream stream;
    winsys::SaveBitmapFile(bitmap, stream);
    return {stream.Memory(), stream.Memory() + stream.Size()};
}

// Replaces the stream's content by the bytes and rewinds it.
inline void Fill(base::TMemoryStream& stream, const std::vector<uint8_t>& bytes) {
    stream.Clear();
    stream.WriteBuffer(bytes.data(), int64_t(bytes.size()));
    stream.SetPosition(0);
}

inline std::string TextOf(base::TMemoryStream& stream) {
    return std::string(reinterpret_cast<const char*>(stream.Memory()), size_t(stream.Size()));
}

inline std::vector<uint8_t> ImageOf(const std::vector<TSkinPackageEntry>& entries) {
    return PackSkinImage(BuildSkinPackage(entries));
}

} // namespace skin::test
