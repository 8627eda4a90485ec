/*
 * Checks TSkinData through its published properties and direct setters. The stored SkinStream form
 * is a four-byte little-endian count followed by the image, and a good image updates Model() at
 * once. A refused package posts one dialog, leaves the previous objects in place and marks the
 * skin pending. Active set between BeginLoading and Loaded is kept only if a skin was applied.
 * SetUpTestSuite registers toolkit and skin classes once, so property names resolve by name.
 */
#include "base/Service.h"
#include "skin/Skin3rd.h"
#include "skin/SkinData.h"
#include "tests/skin/SkinFixtures.h"
#include "tests/support/TempDir.h"
#include "toolkit/Registration.h"
#include "toolkit/TypeInfo.h"

#include <gtest/gtest.h>

#include <fstream>

namespace skin {
namespace {

using test::Bytes;

// The stored form of an image: its size, then its bytes.
toolkit::TBytes Stored(const std::vector<uint8_t>& image) {
    // A 300-byte image gets the prefix 2C 01 00 00, since 300 is 0x12C.
    toolkit::TBytes bytes(4 + image.size());
    const uint32_t n = uint32_t(image.size());
    for (int i = 0; i < 4; ++i)
        bytes[size_t(i)] = uint8_t(n >> (8 * i));
    std::copy(image.begin(), image.end(), bytes.begin() + 4);
    return bytes;
}

std::vector<uint8_t> GoodImage() {
    return test::ImageOf({{"bar.bmp", test::BmpFile(20, 8, winsys::RGB(1, 2, 3))},
                          {"skin.ini", Bytes("[Progress]\nBitmap=bar.bmp\n[Colours]\nButtonFace=9 8 7\n")}});
}

std::vector<uint8_t> OlderImage() {
    return PackSkinImage(test::RawPackage("", {}, "", 12345));
}

class SkinDataTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        toolkit::RegisterToolkitClasses();
        RegisterSkinClasses();
    }

    test::RecordingDialogs FDialogs;
    base::ServiceScope<base::Dialogs> FScope{FDialogs};
    base::Instance<TSkinData> FSkin;
};

TEST_F(SkinDataTest, StoredSkinStreamLoadsAtOnceAndIsWrittenBackAsRead) {
    // A new instance stays pending until an image loads.
    EXPECT_TRUE(FSkin.SkinPending());
    const toolkit::TBytes stored = Stored(GoodImage());
    toolkit::SetPropValue(FSkin, "SkinStream", stored);
    EXPECT_FALSE(FSkin.SkinPending());
    ASSERT_NE(FSkin.Model().Progress, nullptr);
    EXPECT_EQ(FSkin.Model().Progress->Image.Width(), 20);
    EXPECT_EQ(FSkin.Model().Colours.ButtonFace, toolkit::TColor(winsys::RGB(9, 8, 7)));
    // The property reads back byte for byte as it was written.
    EXPECT_EQ(std::get<toolkit::TBytes>(toolkit::GetPropValue(FSkin, "SkinStream")), stored);
    EXPECT_TRUE(FDialogs.Messages.empty());
}

TEST_F(SkinDataTest, EmptyOrShortStoredValues) {
    // A zero count empties the stream and leaves the skin pending; reading it back gives the four
    // zero bytes again.
    toolkit::SetPropValue(FSkin, "SkinStream", toolkit::TBytes{0, 0, 0, 0});
    EXPECT_EQ(FSkin.SkinStream().Size(), 0);
    EXPECT_TRUE(FSkin.SkinPending());
    EXPECT_EQ(std::get<toolkit::TBytes>(toolkit::GetPropValue(FSkin, "SkinStream")), (toolkit::TBytes{0, 0, 0, 0}));

    const toolkit::TBytes whole = Stored(GoodImage());
    // Dropping the last byte leaves the count one past the data. This must raise EReadError and
    // leave the skin pending.
    const toolkit::TBytes cut(whole.begin(), whole.end() - 1);
    try {
        toolkit::SetPropValue(FSkin, "SkinStream", cut);
        FAIL() << "a count beyond the bytes that follow is an error";
    } catch (const base::EReadError& error) {
        EXPECT_EQ(error.Message(), base::SReadError);
    }
    EXPECT_TRUE(FSkin.SkinPending());
}

TEST_F(SkinDataTest, RefusedPackageKeepsThePreviousSkinAndSwitchesActiveOff) {
    toolkit::SetPropValue(FSkin, "SkinStream", Stored(GoodImage()));
    toolkit::SetPropValue(FSkin, "SkinStream", Stored(OlderImage()));
    ASSERT_EQ(FDialogs.Messages.size(), 1u);
    EXPECT_EQ(FDialogs.Messages[0], "This is Older Skin File\rPlease update to new version !");
    EXPECT_TRUE(FSkin.SkinPending());
    EXPECT_NE(FSkin.Model().Progress, nullptr) << "the objects of the previous skin stay";

    // While loading, Active keeps the value set. Loaded turns it off because the last package was
    // refused.
    FSkin.BeginLoading();
    toolkit::SetPropValue(FSkin, "Active", true);
    EXPECT_TRUE(FSkin.Active()) << "recorded while the layout is read";
    FSkin.Loaded();
    EXPECT_FALSE(FSkin.Active()) << "no skin was applied";
}

TEST_F(SkinDataTest, LoadedKeepsActiveWithAnAppliedSkinAndAdjustsTheMenuMembers) {
    using enum TSkinControlType;
    struct Case {
        TSkinControlTypes stored, expected;
    };
    // In these cases, with a skin applied, Loaded drops xcMenuItem when xcMainMenu is present, and
    // drops xcSystemMenu when it is not.
    const Case cases[] = {
        {{xcMainMenu, xcMenuItem, xcSystemMenu}, {xcMainMenu, xcSystemMenu}},
        {{xcMenuItem, xcSystemMenu, xcButton}, {xcMenuItem, xcButton}},
    };
    for (const Case& c : cases) {
        base::Instance<TSkinData> skin;
        skin.BeginLoading();
        skin.SetActive(true);
        skin.SkinControls = c.stored;
        toolkit::SetPropValue(skin, "SkinStream", Stored(GoodImage()));
        skin.Loaded();
        EXPECT_TRUE(skin.Active());
        EXPECT_EQ(skin.SkinControls, c.expected);
    }
}

TEST_F(SkinDataTest, SkinFileLoadsWhenItExists) {
    TempDir dir;
    const std::vector<uint8_t> image = GoodImage();
    std::ofstream(dir.Path("my.skn"), std::ios::binary).write(reinterpret_cast<const char*>(image.data()),
                                                              std::streamsize(image.size()));
    // A missing file keeps the name but loads nothing, so the stream stays empty.
    toolkit::SetPropValue(FSkin, "SkinFile", base::AnsiString(dir.Path("missing.skn")));
    EXPECT_EQ(FSkin.SkinFile(), dir.Path("missing.skn"));
    EXPECT_TRUE(FSkin.SkinPending());
    EXPECT_EQ(FSkin.SkinStream().Size(), 0);

    // Calling the setter directly loads at once, and the stream then holds the whole file.
    FSkin.SetSkinFile(dir.Path("my.skn"));
    EXPECT_FALSE(FSkin.SkinPending());
    EXPECT_EQ(FSkin.SkinStream().Size(), int64_t(image.size()));
    EXPECT_NE(FSkin.Model().Progress, nullptr);
}

TEST_F(SkinDataTest, DefaultsAndReadOnlyTexts) {
    EXPECT_EQ(FSkin.Skin3rd, DefaultSkin3rd());
    EXPECT_EQ(toolkit::GetStrProp(FSkin, "Version"), "3.02.03.07");
    // Version and SkinStore ignore writes: Version keeps its fixed text and SkinStore reads
    // "(none)".
    toolkit::SetStrProp(FSkin, "Version", "1.0");
    toolkit::SetStrProp(FSkin, "SkinStore", "(Good)");
    EXPECT_EQ(toolkit::GetStrProp(FSkin, "Version"), "3.02.03.07");
    EXPECT_EQ(toolkit::GetStrProp(FSkin, "SkinStore"), "(none)");
    // By default SkinControls includes xcSystemMenu and leaves out xcMenuItem.
    EXPECT_FALSE(FSkin.SkinControls.Contains(TSkinControlType::xcMenuItem));
    EXPECT_TRUE(FSkin.SkinControls.Contains(TSkinControlType::xcSystemMenu));
}

} // namespace
} // namespace skin
