// The program's own skin, as the build packs it from assets/skin/.
#include "skin/QuickIni.h"
#include "skin/SkinData.h"
#include "skin/SkinModel.h"
#include "skin/SkinReader.h"
#include "tests/skin/SkinFixtures.h"
#include "tests/support/TempDir.h"
#include "toolkit/Registration.h"
#include "toolkit/TypeInfo.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace skin {
namespace {

// Reads the whole file as bytes. A file that cannot be opened yields an empty vector, which
// SetUp's size check catches.
std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class StoredSkinTest : public ::testing::Test {
protected:
    // Loads the program's packed skin and opens it with the reader. The first ".ini" entry is
    // loaded into FIni as the description, and the model is built from the same image stream. An
    // ASSERT failing here skips the test body.
    void SetUp() override {
        test::Fill(FImage, ReadBytes(TARVELLO_SKIN_IMAGE));
        ASSERT_GT(FImage.Size(), 0) << TARVELLO_SKIN_IMAGE;
        ASSERT_TRUE(FReader.OpenPackage(FImage));
        base::TMemoryStream description;
        base::AnsiString name;
        FReader.ExtractFirstMatch(".ini", description, name);
        FIni.LoadFromStream(&description);
        ASSERT_TRUE(FModel.LoadFromImage(FImage));
    }

    base::TMemoryStream FImage;
    TSkinReader FReader;
    TQuickIni FIni;
    TSkinModel FModel;
};

// Every bitmap the description names is in the package and loads, and every object it describes
// is built with its image cut into whole frames.
TEST_F(StoredSkinTest, EveryObjectTheDescriptionNamesIsBuilt) {
    // Every value given under the keys below must name an entry that loads through LoadSkinBitmap.
    // The count of such values is compared with the package's ".bmp" entries.
    int images = 0, bitmaps = 0;
    for (const base::AnsiString& name : FReader.Names())
        bitmaps += name.ends_with(".bmp") ? 1 : 0;
    for (const base::AnsiString& section : FIni.ReadSections()) {
        for (const char* key : {"Image", "Bitmap", "ButtonImage", "Left", "Right", "Top", "Bottom", "TextBack",
                                "MenuBar", "CheckButton", "RadioButton", "Chunk"}) {
            const base::AnsiString value = FIni.ReadString(section, key, "");
            if (value.empty())
                continue;
            winsys::Bitmap bitmap;
            LoadSkinBitmap(FReader, bitmap, value);
            EXPECT_FALSE(bitmap.Empty()) << section << "/" << key << " = " << value;
            ++images;
        }
    }
    EXPECT_EQ(images, bitmaps) << "each bitmap of the package is used once";

    // The owned objects are taken with get(), so a section missing from the stored skin appears as
    // null and stops the loop's ASSERT.
    const std::vector<const TDataSkinObject*> objects = {
        &FModel.Left,          &FModel.Right,          &FModel.Top,           &FModel.Bottom,
        &FModel.Title,         &FModel.Buttons,        FModel.Progress.get(),  FModel.MenuBar.get(),
        FModel.MenuItem.get(), FModel.MenuBackground.get(), FModel.Scrollbar.get(), FModel.HorzScroll.get(),
        FModel.VertScroll.get(), FModel.HorzScrollThumb.get(), FModel.VertScrollThumb.get(),
    };
    for (const TDataSkinObject* o : objects) {
        ASSERT_NE(o, nullptr);
        EXPECT_FALSE(o->Image.Empty()) << o->Name;
        // Top, Bottom and Title stack their frames vertically, so their height is divided; every
        // other object divides its width.
        const bool stacked = o == &FModel.Top || o == &FModel.Bottom || o == &FModel.Title;
        const int length = stacked ? o->Image.Height() : o->Image.Width();
        EXPECT_EQ(length % o->FrameCount, 0) << o->Name << " is cut into " << o->FrameCount << " frames";
    }
    EXPECT_FALSE(FModel.Progress->Image2.Empty()) << "the chunk";
    // Fixed counts of the stored skin's scrollbar, check and radio images.
    EXPECT_EQ(FModel.Scrollbar->FrameCount, 23);
    EXPECT_EQ(FModel.Buttons.CheckFrameCount, 8);
    EXPECT_EQ(FModel.Buttons.RadioFrameCount, 8);
}

TEST_F(StoredSkinTest, FrameCaptionAndTitleButtons) {
    EXPECT_EQ(FModel.SkinName, "Pizarra");
    // Top's frame height: image height divided by its frame count.
    EXPECT_EQ(FModel.Top.Image.Height() / FModel.Top.FrameCount, 30) << "the title bar's height";
    EXPECT_EQ(FModel.Left.Image.Width() / FModel.Left.FrameCount, 4);
    // Magenta marks transparency: the corner pixel is magenta, and 40 pixels down the side is
    // solid.
    EXPECT_EQ(FModel.Left.Image.GetPixel(0, 0), winsys::RGB(255, 0, 255)) << "a rounded, transparent corner";
    EXPECT_NE(FModel.Left.Image.GetPixel(0, 40), winsys::RGB(255, 0, 255)) << "a solid side";
    EXPECT_EQ(FModel.Title.FontHeight, 14);
    std::vector<std::pair<base::AnsiString, int>> actions;
    // Every title button of this skin has 4 frames. Actions pair each name with its button: 0
    // close, 1 maximize and restore, 2 minimize, 3 the system menu, and 7 to 9 the child-window
    // buttons.
    for (const TDataSkinSysButton& b : FModel.SysButtons) {
        actions.emplace_back(b.Name, b.Action);
        EXPECT_EQ(b.FrameCount, 4) << b.Name;
    }
    EXPECT_EQ(actions, (std::vector<std::pair<base::AnsiString, int>>{{"BUTTON.SYSMENU", 3},
                                                                      {"BUTTON.CLOSE", 0},
                                                                      {"BUTTON.MAXIMIZE", 1},
                                                                      {"BUTTON.RESTORE", 1},
                                                                      {"BUTTON.MINIMIZE", 2},
                                                                      {"MDIMINIMIZE", 7},
                                                                      {"MDIRESTORE", 8},
                                                                      {"MDICLOSE", 9}}));
    const TColor black = winsys::RGB(0, 0, 0);
    EXPECT_TRUE(FModel.Buttons.HasNormalColour2 && FModel.Buttons.HasMouseOverColour2 &&
                FModel.Buttons.HasPressedColour2);
    EXPECT_EQ(FModel.Buttons.NormalColour2, black);
    EXPECT_EQ(FModel.Buttons.MouseOverColour2, black);
    EXPECT_EQ(FModel.Buttons.PressedColour2, black);
    EXPECT_EQ(FModel.Progress->Style, 0) << "the normal style";
}

// The value the build makes for the main window's layout loads through the skin component.
TEST_F(StoredSkinTest, StoredValueLoadsThroughTheSkinComponent) {
    // Both class registrations come before any property is set by name.
    toolkit::RegisterToolkitClasses();
    RegisterSkinClasses();
    const std::vector<uint8_t> value = ReadBytes(TARVELLO_SKIN_STREAM);
    // The stored property value is the packed image plus 4 more bytes.
    ASSERT_EQ(value.size(), size_t(FImage.Size()) + 4);
    base::Instance<TSkinData> component;
    // Setting SkinStream loads the skin at once, leaving nothing pending, and reading the property
    // back gives the same bytes.
    toolkit::SetPropValue(component, "SkinStream", toolkit::TBytes(value));
    EXPECT_FALSE(component.SkinPending());
    EXPECT_EQ(component.Model().SkinName, "Pizarra");
    EXPECT_EQ(std::get<toolkit::TBytes>(toolkit::GetPropValue(component, "SkinStream")), value);
}

// The committed artwork is what its generators draw: the skin's pictures, and the program's icons
// and menu glyphs.
TEST_F(StoredSkinTest, ArtworkIsReproducible) {
    struct Art {
        const char* tool;
        const char* folder;
    };
    // Each generator writes into a fresh temporary folder. Every committed file must match its
    // generated twin byte for byte, and the generator must write no other files.
    for (auto [tool, folder] : {Art{TARVELLO_SKIN_ART_TOOL, TARVELLO_SKIN_ASSETS},
                                Art{TARVELLO_ARTWORK_TOOL, TARVELLO_ICON_ASSETS}}) {
        TempDir dir;
        // A generator that does not exit with status 0 stops the test before any comparison.
        ASSERT_EQ(std::system((std::string(tool) + " " + dir.Path()).c_str()), 0) << tool;
        size_t files = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            ++files;
            EXPECT_EQ(ReadBytes(entry.path()), ReadBytes(dir.Path(entry.path().filename().string())))
                << entry.path().filename();
        }
        EXPECT_EQ(size_t(std::distance(std::filesystem::directory_iterator(dir.Path()), {})), files) << tool;
    }
}

} // namespace
} // namespace skin
