#include "winsys/gdi/BitmapFile.h"
#include "base/MemoryStream.h"
#include "winsys/gdi/GdiError.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <vector>

namespace winsys {
namespace {

using Bytes = std::vector<uint8_t>;
using Picture = std::vector<std::vector<COLORREF>>;

void Put16(Bytes& b, size_t at, uint32_t v) {
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
}
void Put32(Bytes& b, size_t at, uint32_t v) {
    Put16(b, at, v & 0xFFFF);
    Put16(b, at + 2, v >> 16);
}

// Writes a bitmap file the long way round: header, palette of the picture's colours, rows padded
// to four bytes, bottom-up unless asked otherwise.
Bytes EncodeBmp(const Picture& picture, int bits, bool topDown) {
    int w = int(picture[0].size()), h = int(picture.size());
    std::vector<COLORREF> palette;
    std::map<COLORREF, int> index;
    if (bits <= 8)
        for (const auto& row : picture)
            for (COLORREF c : row)
                if (!index.count(c)) {
                    index[c] = int(palette.size());
                    palette.push_back(c);
                }
    size_t stride = ((size_t(w) * bits + 31) / 32) * 4;
    size_t paletteSize = bits <= 8 ? (size_t(1) << bits) * 4 : 0;
    size_t offset = 14 + 40 + paletteSize;
    Bytes b(offset + stride * h, 0);
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 2, uint32_t(b.size()));
    Put32(b, 10, uint32_t(offset));
    Put32(b, 14, 40);
    Put32(b, 18, uint32_t(w));
    Put32(b, 22, uint32_t(topDown ? -h : h));
    Put16(b, 26, 1);
    Put16(b, 28, uint32_t(bits));
    for (size_t i = 0; i < palette.size(); ++i) {
        b[54 + 4 * i] = GetBValue(palette[i]);
        b[55 + 4 * i] = GetGValue(palette[i]);
        b[56 + 4 * i] = GetRValue(palette[i]);
    }
    for (int y = 0; y < h; ++y) {
        size_t row = offset + size_t(topDown ? y : h - 1 - y) * stride;
        for (int x = 0; x < w; ++x) {
            COLORREF c = picture[size_t(y)][size_t(x)];
            switch (bits) {
            case 1:
                b[row + x / 8] |= uint8_t(index[c] << (7 - x % 8));
                break;
            case 4:
                b[row + x / 2] |= uint8_t(index[c] << (x % 2 ? 0 : 4));
                break;
            case 8:
                b[row + x] = uint8_t(index[c]);
                break;
            default: {
                size_t at = row + size_t(x) * (bits / 8);
                b[at] = GetBValue(c);
                b[at + 1] = GetGValue(c);
                b[at + 2] = GetRValue(c);
                if (bits == 32)
                    b[at + 3] = 0x80; // an alpha byte the bitmap does not keep
            }
            }
        }
    }
    return b;
}

Bitmap Load(const Bytes& bytes) {
    base::TMemoryStream stream;
    stream.WriteBuffer(bytes.data(), int64_t(bytes.size()));
    stream.SetPosition(0);
    return LoadBitmapFile(stream);
}

Picture PixelsOf(const Bitmap& b) {
    Picture rows(size_t(b.Height()), std::vector<COLORREF>(size_t(b.Width())));
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            rows[size_t(y)][size_t(x)] = b.GetPixel(x, y);
    return rows;
}

// Odd widths so that every depth has padding and a partly used last byte.
Picture TestPicture(int colours) {
    const COLORREF all[] = {RGB(255, 0, 255), RGB(12, 34, 56), RGB(255, 255, 255), RGB(0, 0, 0),
                            RGB(200, 100, 0), RGB(1, 2, 3),    RGB(90, 90, 90),    RGB(0, 128, 255)};
    Picture p(3, std::vector<COLORREF>(9));
    for (size_t y = 0; y < 3; ++y)
        for (size_t x = 0; x < 9; ++x)
            p[y][x] = all[(x * 3 + y * 5 + x * y) % size_t(colours)];
    return p;
}

TEST(BitmapFileTest, EveryDepthAndRowOrderDecodesToTheSamePixels) {
    for (int bits : {1, 4, 8, 24, 32})
        for (bool topDown : {false, true}) {
            Picture picture = TestPicture(bits == 1 ? 2 : 8);
            EXPECT_EQ(PixelsOf(Load(EncodeBmp(picture, bits, topDown))), picture)
                << bits << " bits, " << (topDown ? "top-down" : "bottom-up");
        }
}

TEST(BitmapFileTest, ThirtyTwoBitsWithBitFieldMasks) {
    Picture picture = TestPicture(8);
    Bytes b = EncodeBmp(picture, 32, false);
    // The same file with explicit masks after the header (blue in the high byte this time).
    Bytes withMasks(b.begin(), b.begin() + 54);
    Put32(withMasks, 30, 3);
    withMasks.resize(54 + 12);
    Put32(withMasks, 54, 0x0000FF00);
    Put32(withMasks, 58, 0x00FF0000);
    Put32(withMasks, 62, 0xFF000000);
    Put32(withMasks, 10, 54 + 12);
    for (size_t at = 54; at < b.size(); at += 4) {
        // B G R A -> A R G B bytes in file order, matching the masks above.
        withMasks.insert(withMasks.end(), {0, b[at + 2], b[at + 1], b[at]});
    }
    EXPECT_EQ(PixelsOf(Load(withMasks)), picture);
}

TEST(BitmapFileTest, DamagedFilesAreRejected) {
    const Bytes good = EncodeBmp(TestPicture(8), 8, false);
    struct Case {
        const char* what;
        void (*damage)(Bytes&);
    };
    const Case cases[] = {
        {"wrong signature", [](Bytes& b) { b[0] = 'X'; }},
        {"cut inside the pixels", [](Bytes& b) { b.resize(b.size() - 1); }},
        {"cut inside the header", [](Bytes& b) { b.resize(30); }},
        {"16 bits per pixel", [](Bytes& b) { Put16(b, 28, 16); }},
        {"run-length compression", [](Bytes& b) { Put32(b, 30, 1); }},
        {"zero width", [](Bytes& b) { Put32(b, 18, 0); }},
        {"huge size",
         [](Bytes& b) {
             Put32(b, 18, 0x7FFFFFFF);
             Put32(b, 22, 0x7FFFFFFF);
         }},
        {"pixel offset past the end", [](Bytes& b) { Put32(b, 10, 0x7FFFFFF0); }},
        {"empty", [](Bytes& b) { b.clear(); }},
    };
    for (const Case& c : cases) {
        Bytes damaged = good;
        c.damage(damaged);
        try {
            Load(damaged);
            ADD_FAILURE() << c.what << " was accepted";
        } catch (const EGdiError& e) {
            EXPECT_EQ(e.Message(), SInvalidBitmap) << c.what;
        }
    }
}

TEST(BitmapFileTest, SavePngWritesFileOrRaises) {
    Bitmap b(3, 2);
    b.Fill(RGB(10, 20, 30));
    std::string path = (std::filesystem::temp_directory_path() / "winsys_gdi_save_test.png").string();
    SavePng(b, path);
    EXPECT_GT(std::filesystem::file_size(path), 8u);
    std::filesystem::remove(path);
    EXPECT_THROW(SavePng(b, "/nonexistent-folder/x.png"), EGdiError);
}

} // namespace
} // namespace winsys
