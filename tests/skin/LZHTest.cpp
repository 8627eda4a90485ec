#include "skin/LZH.h"
#include "skin/LZHEncoder.h"
#include "skin/SkinPacker.h"
#include "tests/skin/SkinFixtures.h"

#include <gtest/gtest.h>

namespace skin {
namespace {

using test::Bytes;

std::vector<uint8_t> Decode(const std::vector<uint8_t>& bits, int64_t size) {
    base::TMemoryStream input;
    test::Fill(input, bits);
    base::TMemoryStream output;
    TLZH().Decode(input, output, size);
    return {output.Memory(), output.Memory() + output.Size()};
}

// A package as large as a real skin: bitmaps with flat bands and edges, noise, and a text.
std::vector<uint8_t> LargePackage() {
    std::vector<TSkinPackageEntry> entries;
    for (int i = 0; i < 40; ++i) {
        winsys::Bitmap bitmap(96, 48);
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 96; ++x)
                bitmap.SetPixel(x, y, winsys::RGB(uint8_t(x < 4 ? x * 40 : 200), uint8_t(y / 8 * 30), uint8_t(i * 6)));
        base::TMemoryStream stream;
        winsys::SaveBitmapFile(bitmap, stream);
        entries.push_back({std::string("part") + std::to_string(i) + ".bmp", {stream.Memory(), stream.Memory() + stream.Size()}});
    }
    entries.push_back({"noise.bmp", test::RandomBytes(20000, 7)});
    std::string ini;
    for (int i = 0; i < 400; ++i)
        ini += std::string("[Section") + std::to_string(i) + "]\r\nImage=part" + std::to_string(i % 40) + ".bmp\r\nTrans=1\r\n";
    entries.push_back({"skin.ini", Bytes(ini)});
    return BuildSkinPackage(entries);
}

TEST(LZHTest, EncodedDataDecodesToItself) {
    struct Case {
        const char* name;
        std::vector<uint8_t> data;
    };
    std::string text;
    for (int i = 0; i < 300; ++i)
        text += std::string("Line ") + std::to_string(i % 17) + ": the quick brown fox jumps over the lazy dog.\r\n";
    const std::vector<Case> cases = {
        {"empty", {}},
        {"one byte", {0x41}},
        {"text", Bytes(text)},
        {"random", test::RandomBytes(70000, 1)},
        {"one byte repeated past the tree's rebuilds", std::vector<uint8_t>(300000, 0)},
        {"every byte value", [] {
             std::vector<uint8_t> v;
             for (int i = 0; i < 256 * 40; ++i)
                 v.push_back(uint8_t(i * 7));
             return v;
         }()},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> bits = TLZHEncoder::Encode(c.data);
        EXPECT_EQ(Decode(bits, int64_t(c.data.size())), c.data) << c.name;
    }
}

TEST(LZHTest, SkinSizedPackageRoundTripsAndShrinks) {
    const std::vector<uint8_t> package = LargePackage();
    ASSERT_GE(package.size(), 549808u);
    const std::vector<uint8_t> bits = TLZHEncoder::Encode(package);
    EXPECT_LT(bits.size(), package.size() / 3);
    EXPECT_EQ(Decode(bits, int64_t(package.size())), package);
}

// Worked out by hand from the starting tree: 'A' is leaf 65, nine levels below the root; symbol
// 313 (a copy of 60) is eight levels below, and position 0 is the three-bit code 000 and six zero
// bits. A copy from position 0 at the start reads the ring's initial spaces.
TEST(LZHTest, DecodesStreamsBuiltFromTheStartingTree) {
    EXPECT_EQ(Decode({0xE6, 0x80}, 1), Bytes("A"));
    EXPECT_EQ(TLZHEncoder::Encode(Bytes("A")), (std::vector<uint8_t>{0xE6, 0x80}));
    EXPECT_EQ(Decode({0xC5, 0x00, 0x00}, 60), std::vector<uint8_t>(60, ' '));
}

TEST(LZHTest, InputEndingEarlyReadsAsZeroBytes) {
    const std::vector<uint8_t> data = test::RandomBytes(5000, 3);
    std::vector<uint8_t> bits = TLZHEncoder::Encode(data);
    const size_t half = bits.size() / 2;
    std::vector<uint8_t> cut(bits.begin(), bits.begin() + long(half));
    std::vector<uint8_t> padded = cut;
    padded.resize(bits.size() + 4000, 0);

    const std::vector<uint8_t> fromCut = Decode(cut, int64_t(data.size()));
    ASSERT_EQ(fromCut.size(), data.size());
    EXPECT_EQ(fromCut, Decode(padded, int64_t(data.size())));
    // Random bytes are literals of about eight bits each, so well over a third survives the cut.
    EXPECT_TRUE(std::equal(data.begin(), data.begin() + long(data.size() / 3), fromCut.begin()));
    EXPECT_EQ(Decode({}, 500).size(), 500u);
}

TEST(LZHTest, OutputNeverExceedsTheAskedSize) {
    // A copy of 60 spaces asked to stop after 10.
    EXPECT_EQ(Decode({0xC5, 0x00, 0x00}, 10), std::vector<uint8_t>(10, ' '));
}

} // namespace
} // namespace skin
