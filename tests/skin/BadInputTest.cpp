/*
 * Feeds damaged skin images and description texts to the loader. Truncations, bit flips and random
 * ini text must either load or be refused with exactly one dialog message each, and unpacking must
 * never grow past TSkinReader::MaxPackageSize. SkinEntries builds the reference package. Every
 * attempt goes through BadInputTest::Load with a fresh TSkinModel, while RecordingDialogs stands
 * in as the Dialogs service so refusals can be counted.
 */
#include "base/Service.h"
#include "skin/QuickIni.h"
#include "skin/SkinModel.h"
#include "skin/SkinReader.h"
#include "tests/skin/SkinFixtures.h"

#include <gtest/gtest.h>

namespace skin {
namespace {

using test::Bytes;

// A small skin that names most kinds of object, in the layout a real one has.
std::vector<TSkinPackageEntry> SkinEntries() {
    return {
        {"frame.bmp", test::BmpFile(30, 60, winsys::RGB(40, 60, 80), winsys::RGB(255, 0, 255))},
        {"button.bmp", test::BmpFile(100, 20, winsys::RGB(200, 200, 200))},
        {"radio.bmp", test::BmpFile(52, 13, winsys::RGB(10, 10, 10))},
        {"skin.ini", Bytes("[Personality]\r\nLeft=frame.bmp\r\nRight=frame.bmp\r\nTop=frame.bmp\r\nTopFrame=2\r\n"
                           "Bottom=frame.bmp\r\nTextBack=button.bmp\r\nMenuBar=button.bmp\r\n"
                           "[Button.Close]\r\nButtonImage=button.bmp\r\nAction=0\r\nAlign=1\r\n"
                           "[Buttons]\r\nBitmap=button.bmp\r\nRadioButton=radio.bmp\r\nCheckButton=radio.bmp\r\n"
                           "[Progress]\r\nBitmap=button.bmp\r\nChunk=radio.bmp\r\n"
                           "[SunkEdge]\r\nImage=button.bmp\r\n[ComboButton]\r\nImage=radio.bmp\r\n"
                           "[ExtraImages]\r\nImage=radio.bmp\r\n[MDICONTROLS]\r\nImage=button.bmp\r\n"
                           "[Colours]\r\nButtonFace=1 2 3\r\n")},
    };
}

class BadInputTest : public ::testing::Test {
protected:
    // Loads the image into a model; a refused package must leave every object as it was.
    bool Load(const std::vector<uint8_t>& image) {
        // FImage is refilled on every call, and a new model is built each time, so attempts do not
        // affect each other.
        test::Fill(FImage, image);
        TSkinModel model;
        return model.LoadFromImage(FImage);
    }

    test::RecordingDialogs FDialogs;
    // Declared after FDialogs, so the scope is built after it and torn down before it, and the
    // service never points at a destroyed recorder.
    base::ServiceScope<base::Dialogs> FScope{FDialogs};
    base::TMemoryStream FImage;
};

TEST_F(BadInputTest, TruncatedImagesLoadOrAreRefused) {
    const std::vector<uint8_t> image = test::ImageOf(SkinEntries());
    ASSERT_TRUE(Load(image));
    int refused = 0;
    // Cuts run 0, 7, 14 and so on. Cut 0 must be refused, cut 7 may go either way, and every cut
    // from 14 up must load.
    for (size_t cut = 0; cut < image.size(); cut += 7) {
        const bool loaded = Load(std::vector<uint8_t>(image.begin(), image.begin() + long(cut)));
        refused += loaded ? 0 : 1;
        if (cut < 4) {
            EXPECT_FALSE(loaded) << "no package size: nothing to unpack";
        } else if (cut >= 8) {
            EXPECT_TRUE(loaded) << cut << ": the header comes first, the rest decodes against zeros";
        }
    }
    // Each refusal posts one message, so the count of refusals equals the number of messages
    // recorded.
    EXPECT_EQ(size_t(refused), FDialogs.Messages.size());
}

TEST_F(BadInputTest, BitFlippedImagesNeverReachOutsideTheirBuffers) {
    const std::vector<uint8_t> image = test::ImageOf(SkinEntries());
    std::mt19937 random(11);
    int loaded = 0;
    for (int i = 0; i < 300; ++i) {
        std::vector<uint8_t> damaged = image;
        // One to three flips, each at a random byte and bit. The fixed seed makes the damage
        // repeatable from run to run.
        for (int flips = 1 + int(random() % 3); flips > 0; --flips)
            damaged[random() % damaged.size()] ^= uint8_t(1u << (random() % 8));
        loaded += Load(damaged) ? 1 : 0;
        base::TMemoryStream package;
        test::Fill(FImage, damaged);
        // The image is also unpacked directly, ignoring the result, to check the size cap on its
        // own.
        TSkinReader::UnpackImage(FImage, package);
        EXPECT_LE(package.Size(), TSkinReader::MaxPackageSize);
    }
    // At least one of the 300 damaged images must still load.
    EXPECT_GT(loaded, 0);
}

TEST_F(BadInputTest, BitFlippedPackagesNeverReachOutsideTheirBuffers) {
    const std::vector<uint8_t> package = BuildSkinPackage(SkinEntries());
    std::mt19937 random(12);
    for (int i = 0; i < 300; ++i) {
        std::vector<uint8_t> damaged = package;
        // Most flips land in the header, the names and the sizes, where they hurt most.
        const size_t span = i % 2 ? damaged.size() : 16 + 60 + 16;
        // The offset starts at 4, so the first four bytes are never flipped and every package must
        // still load.
        damaged[4 + random() % (span - 4)] ^= uint8_t(1u << (random() % 8));
        EXPECT_TRUE(Load(PackSkinImage(damaged))) << "the magic is never touched";
    }
    // Sizes and name lengths at their extremes.
    for (int32_t value : {INT32_MIN, -1, 0x7FFFFFFF, 0x40000000}) {
        for (size_t field : {size_t(4), size_t(16 + 41), size_t(16 + 45)}) {
            std::vector<uint8_t> damaged = package;
            for (int b = 0; b < 4; ++b)
                damaged[field + size_t(b)] = uint8_t(uint32_t(value) >> (8 * b));
            EXPECT_TRUE(Load(PackSkinImage(damaged))) << value << " at " << field;
        }
    }
}

TEST_F(BadInputTest, RandomDescriptionsParse) {
    const std::string alphabet = "[]=;\r\n\t 0123456789xX$-abcBUTTONPersonalityImage.bmpframe.bmp";
    std::mt19937 random(13);
    for (int i = 0; i < 300; ++i) {
        std::string text(size_t(random() % 400), ' ');
        for (char& c : text)
            c = i % 3 ? alphabet[random() % alphabet.size()] : char(random());
        std::vector<TSkinPackageEntry> entries = SkinEntries();
        // The random text replaces skin.ini, the last entry, and the image must still load.
        entries.back().Data = Bytes(text);
        ASSERT_TRUE(Load(test::ImageOf(entries)));

        TQuickIni ini;
        ini.LoadFromText(text);
        for (const base::AnsiString& section : ini.ReadSections()) {
            const base::AnsiString value = ini.ReadString(section, "Image", "");
            // The length argument 3 keeps the NUL in the set; a plain literal would stop before
            // it.
            EXPECT_EQ(value.find_first_of(std::string("\r\n\0", 3)), std::string::npos);
            EXPECT_EQ(value, base::Trim(value));
        }
    }
}

} // namespace
} // namespace skin
