#pragma once
// Small skin packages, bitmaps and images made in code for the skin tests.
#include "base/Dialogs.h"
#include "base/MemoryStream.h"
#include "skin/SkinPacker.h"
#include "winsys/gdi/BitmapFile.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace skin::test {

// Joins texts by appending; "literal" + string makes GCC 12 report overlapping copies at -O3.
template <class... Parts> std::string Join(const Parts&... parts) {
    std::string text;
    (text.append(std::string_view(parts)), ...);
    return text;
}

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

// A package laid out by hand: the name text as given, then the sizes, then the data.
inline std::vector<uint8_t> RawPackage(std::string_view names, const std::vector<int32_t>& sizes,
                                       std::string_view data, int32_t magic = SkinPackageMagic,
                                       int32_t nameLength = -1) {
    std::vector<uint8_t> out;
    auto put = [&out](int32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(uint8_t(uint32_t(v) >> (8 * i)));
    };
    put(magic);
    put(nameLength < 0 ? int32_t(names.size()) : nameLength);
    put(0);
    put(0);
    out.insert(out.end(), names.begin(), names.end());
    for (int32_t size : sizes)
        put(size);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

// Records the messages it is asked to show; every one is answered OK.
class RecordingDialogs : public base::Dialogs {
public:
    std::vector<base::AnsiString> Messages;

    int MessageDlg(const base::AnsiString& text, base::TMsgDlgType, base::TMsgDlgButtons) override {
        Messages.push_back(text);
        return base::mrOk;
    }
    bool InputQuery(const base::AnsiString&, const base::AnsiString&, base::AnsiString&) override {
        return false;
    }
};

} // namespace skin::test
