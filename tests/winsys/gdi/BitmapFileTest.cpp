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

// The file and info headers and the palette (padded to the depth's full size), followed by
// dataSize zero bytes for the pixels.
Bytes BmpHeader(int w, int h, int bits, uint32_t compression, const std::vector<COLORREF>& palette,
                size_t dataSize) {
    size_t paletteSize = bits <= 8 ? (size_t(1) << bits) * 4 : 0;
    size_t offset = 14 + 40 + paletteSize;
    Bytes b(offset + dataSize, 0);
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 2, uint32_t(b.size()));
    Put32(b, 10, uint32_t(offset));
    Put32(b, 14, 40);
    Put32(b, 18, uint32_t(w));
    Put32(b, 22, uint32_t(h));
    Put16(b, 26, 1);
    Put16(b, 28, uint32_t(bits));
    Put32(b, 30, compression);
    for (size_t i = 0; i < palette.size(); ++i) {
        b[54 + 4 * i] = GetBValue(palette[i]);
        b[55 + 4 * i] = GetGValue(palette[i]);
        b[56 + 4 * i] = GetRValue(palette[i]);
    }
    return b;
}

// Writes a bitmap file the long way round: palette of the picture's colours, rows padded to four
// bytes, bottom-up unless asked otherwise.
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
    Bytes b = BmpHeader(w, topDown ? -h : h, bits, 0, palette, stride * h);
    size_t offset = b.size() - stride * h;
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
            case 16: // five bits per channel, red highest
                Put16(b, row + 2 * size_t(x),
                      (GetRValue(c) >> 3) << 10 | (GetGValue(c) >> 3) << 5 | GetBValue(c) >> 3);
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

// Odd widths so that every depth has padding and a partly used last byte. Pure colours (channels 0
// or 255) survive the five bits per channel of 16-bit files.
Picture TestPicture(int colours, bool pure = false) {
    const COLORREF mixed[] = {RGB(255, 0, 255), RGB(12, 34, 56), RGB(255, 255, 255), RGB(0, 0, 0),
                              RGB(200, 100, 0), RGB(1, 2, 3),    RGB(90, 90, 90),    RGB(0, 128, 255)};
    const COLORREF pures[] = {RGB(255, 0, 255), RGB(0, 0, 0),   RGB(255, 255, 255), RGB(255, 0, 0),
                              RGB(0, 255, 0),   RGB(0, 0, 255), RGB(255, 255, 0),   RGB(0, 255, 255)};
    const COLORREF* set = pure ? pures : mixed;
    Picture p(3, std::vector<COLORREF>(9));
    for (size_t y = 0; y < 3; ++y)
        for (size_t x = 0; x < 9; ++x)
            p[y][x] = set[(x * 3 + y * 5 + x * y) % size_t(colours)];
    return p;
}

TEST(BitmapFileTest, EveryDepthAndRowOrderDecodesToTheSamePixels) {
    for (int bits : {1, 4, 8, 16, 24, 32})
        for (bool topDown : {false, true}) {
            Picture picture = TestPicture(bits == 1 ? 2 : 8, bits == 16);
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

// Run-length coded files, written code by code: runs, literal runs with their padding, moves that
// skip pixels, rows ended early, a run longer than its row, and the end mark.
TEST(BitmapFileTest, RunLengthCodedPixelsExpand) {
    const std::vector<COLORREF> palette{RGB(9, 9, 9),   RGB(200, 0, 0), RGB(0, 200, 0), RGB(0, 0, 200),
                                        RGB(1, 100, 1), RGB(2, 2, 150), RGB(60, 60, 0), RGB(0, 60, 60)};
    auto file = [&](int w, int h, int bits, const Bytes& codes) {
        Bytes b = BmpHeader(w, h, bits, bits == 8 ? 1 : 2, palette, 0);
        b.insert(b.end(), codes.begin(), codes.end());
        return b;
    };
    auto colours = [&](const std::vector<std::vector<int>>& indexes) {
        Picture p;
        for (const auto& row : indexes) {
            p.emplace_back();
            for (int i : row)
                p.back().push_back(palette[size_t(i)]);
        }
        return p;
    };
    const Bytes rle8{
        2, 1, 0, 3, 2, 3, 1, 0, 0, 0, // bottom row: two 1s, literal 2 3 1 and a pad byte, end of row
        0, 2, 2, 0, 1, 3, 0, 0,       // middle row: move right by 2, one 3, end of row
        7, 2, 0, 1,                   // top row: seven 2s of which five fit, end of picture
    };
    EXPECT_EQ(PixelsOf(Load(file(5, 3, 8, rle8))),
              colours({{2, 2, 2, 2, 2}, {0, 0, 3, 0, 0}, {1, 1, 2, 3, 1}}));

    const Bytes rle4{
        5, 0x12, 0,    0,             // bottom row: nibbles 1 2 1 2 1
        0, 3,    0x34, 0x50, 2, 0x67, // top row: literal 3 4 5 (two bytes, no pad), then 6 7
        0, 1,
    };
    EXPECT_EQ(PixelsOf(Load(file(5, 2, 4, rle4))), colours({{3, 4, 5, 6, 7}, {1, 2, 1, 2, 1}}));

    Bytes topDown = file(5, 3, 8, rle8);
    Put32(topDown, 22, uint32_t(-3));
    EXPECT_THROW(Load(topDown), EGdiError) << "coded rows are bottom-up only";
    Bytes cut = file(5, 3, 8, rle8);
    cut.resize(cut.size() - 3);
    EXPECT_THROW(Load(cut), EGdiError) << "coding cut before its end";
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
        {"12 bits per pixel", [](Bytes& b) { Put16(b, 28, 12); }},
        {"run-length coding at 24 bits",
         [](Bytes& b) {
             Put16(b, 28, 24);
             Put32(b, 30, 1);
         }},
        {"unknown compression", [](Bytes& b) { Put32(b, 30, 4); }},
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
