/*
 * Checks how TSkinModel turns a packed skin into frame objects, colours and title buttons; the
 * skin is a description text plus bitmaps. Most tests build a package in memory with the fixtures,
 * pack it into an image, load it through LoadFromImage, and read the model's public fields. Load
 * and Button are the helpers these tests share. The colour parser and the third-party kind list
 * are checked directly, without a package. The reapplying test installs recording dialogs, so any
 * message the refused package raises is recorded and answered OK.
 */
#include "base/Service.h"
#include "skin/Skin3rd.h"
#include "skin/SkinModel.h"
#include "tests/skin/SkinFixtures.h"
#include "winsys/user/Styles.h"

#include <gtest/gtest.h>

namespace skin {
namespace {

using test::Bytes;
using winsys::RGB;

// Loads a skin made of the description and bitmaps of the given sizes (named "WxH.bmp"; a name
// ending in "!" is a bitmap of its left-half colour red, else blue).
TSkinModel Load(const std::string& ini, const std::vector<std::pair<int, int>>& sizes = {}) {
    // Each size becomes one blue bitmap with a red left half, named after its size so the
    // description can refer to it. For example, {60, 20} becomes "60x20.bmp", 60 pixels wide, red
    // for x below 30. The description is added after all the bitmaps.
    std::vector<TSkinPackageEntry> entries;
    for (const auto& [w, h] : sizes)
        entries.push_back({std::to_string(w) + "x" + std::to_string(h) + ".bmp",
                           test::BmpFile(w, h, RGB(0, 0, 255), RGB(255, 0, 0))});
    entries.push_back({"skin.ini", Bytes(ini)});
    // Fill rewinds the stream, so LoadFromImage reads the packed image from its first byte.
    base::TMemoryStream image;
    test::Fill(image, test::ImageOf(entries));
    TSkinModel model;
    // A failed load is only recorded as a failure here, and the model is still returned, so the
    // caller's checks report what was built.
    EXPECT_TRUE(model.LoadFromImage(image));
    return model;
}

// Compares the stored name exactly, so lookups must use the upper-case form the model gives
// section names. Returns null when no button matches. The pointer is valid only while the model
// lives.
const TDataSkinSysButton* Button(const TSkinModel& model, std::string_view name) {
    for (const TDataSkinSysButton& b : model.SysButtons)
        if (b.Name == name)
            return &b;
    return nullptr;
}

// Only sections named "Button." plus a suffix become title buttons, kept in description order.
// [Buttons], [BUTTON], [Button.Radio] and [Button.CheckBox] add none. Hidden (Action=-1 with no
// Visibility key) is dropped, while Shown (the same action with Visibility=0) is kept. The three
// child-window buttons come last, even though the description has no section for them.
TEST(SkinModelTest, TitleButtonsAreKeptAndCountedByTheirSections) {
    const TSkinModel model = Load("[Button.Close]\nButtonImage=60x20.bmp\n"
                                  "[Button.Wide]\nButtonImage=100x20.bmp\nAction=1\n"
                                  "[Button.Counted]\nButtonImage=100x20.bmp\nframe=4\n"
                                  "[Button.Hidden]\nAction=-1\nButtonImage=60x20.bmp\n"
                                  "[Button.Shown]\nAction=-1\nVisibility=0\nButtonImage=60x20.bmp\n"
                                  "[Button.Icon]\nAction=3\nButtonImage=60x20.bmp\n"
                                  "[Button.None]\nAction=2\n"
                                  "[Buttons]\n[Button.Radio]\n[BUTTON]\n[Button.CheckBox]\n",
                                  {{60, 20}, {100, 20}});
    std::vector<base::AnsiString> names;
    for (const TDataSkinSysButton& b : model.SysButtons)
        names.push_back(b.Name);
    EXPECT_EQ(names, (std::vector<base::AnsiString>{"BUTTON.CLOSE", "BUTTON.WIDE", "BUTTON.COUNTED", "BUTTON.SHOWN",
                                                    "BUTTON.ICON", "BUTTON.NONE", "MDIMINIMIZE", "MDIRESTORE",
                                                    "MDICLOSE"}));
    // The frames, image width and Visibility1 each button must end with.
    struct Case {
        const char* name;
        int frames;
        int width;
        int visibility1;
    };
    // A frame key (COUNTED) overrides the count the image would give. A button with no image still
    // gets a frame count, and its width is 0.
    const Case cases[] = {
        {"BUTTON.CLOSE", 3, 60, 0},  // 60 / 20 = 3.0 is at most 3.8
        {"BUTTON.WIDE", 6, 100, 0},  // 5.0
        {"BUTTON.COUNTED", 4, 100, 0},
        {"BUTTON.SHOWN", 6, 60, -1}, // a negative action always has 6
        {"BUTTON.ICON", 3, 0, 0},    // the window-menu icon button drops its image
        {"BUTTON.NONE", 6, 0, 0},
    };
    for (const Case& c : cases) {
        const TDataSkinSysButton* b = Button(model, c.name);
        // ASSERT ends the test here, because b is dereferenced on the next lines.
        ASSERT_NE(b, nullptr) << c.name;
        EXPECT_EQ(b->FrameCount, c.frames) << c.name;
        EXPECT_EQ(b->Image.Width(), c.width) << c.name;
        EXPECT_EQ(b->Visibility1, c.visibility1) << c.name;
    }
    // The child-window close button gets these values even though the description never mentions
    // it.
    const TDataSkinSysButton* close = Button(model, "MDICLOSE");
    EXPECT_EQ(close->Action, 9);
    EXPECT_EQ(close->Visibility, 100);
    EXPECT_EQ(close->FrameCount, 4);
}

// The 120-pixel strip is cut into three 40-pixel images, one per child button. Restore is the
// middle cut, starting at x 40, which lies in the red half (x below 60). Close starts at x 80, in
// the blue half.
TEST(SkinModelTest, ChildWindowButtonsAreCutFromTheirStrip) {
    const TSkinModel model = Load("[MDICONTROLS]\nImage=120x9.bmp\n", {{120, 9}});
    const TDataSkinSysButton* restore = Button(model, "MDIRESTORE");
    ASSERT_NE(restore, nullptr);
    EXPECT_EQ(restore->Image.Width(), 40);
    EXPECT_EQ(restore->Xcoord, (10 + 4) * 2);
    EXPECT_EQ(restore->Image.GetPixel(0, 0), RGB(255, 0, 0)) << "cells 4 to 7 start in the red half";
    EXPECT_EQ(Button(model, "MDICLOSE")->Image.GetPixel(0, 0), RGB(0, 0, 255));
}

// Each case gives one bitmap to both the radio and the check button. Without a frame key, the
// count follows the bitmap: 52x13 gives 4 and 130x13 gives 10. With RadioButtonFrame and
// CheckButtonFrame set to 2, the same 52x13 bitmap gives 2.
TEST(SkinModelTest, RadioAndCheckFrameCounts) {
    struct Case {
        int w, h, key, expected;
    };
    const Case cases[] = {
        {52, 13, 0, 4}, {64, 16, 0, 4}, {40, 16, 0, 4}, {130, 13, 0, 10}, {96, 16, 0, 6}, {52, 13, 2, 2},
    };
    for (const Case& c : cases) {
        const std::string bmp = std::to_string(c.w) + "x" + std::to_string(c.h) + ".bmp";
        // A key of 0 adds no frame lines, so the count comes from the bitmap alone.
        const std::string key = c.key ? std::string("RadioButtonFrame=") + std::to_string(c.key) + "\nCheckButtonFrame=" +
                                            std::to_string(c.key) + "\n"
                                      : "";
        const TSkinModel model =
            Load("[Buttons]\nRadioButton=" + bmp + "\nCheckButton=" + bmp + "\n" + key, {{c.w, c.h}});
        EXPECT_EQ(model.Buttons.RadioFrameCount, c.expected) << bmp;
        EXPECT_EQ(model.Buttons.CheckFrameCount, c.expected) << bmp;
    }
}

// Numbers may be split by spaces or commas, and only the first three are used. A missing blue or
// green part is 0. A value above 255 keeps its remainder by 256: 300 gives 44 and 256 gives 0. One
// lone number, or text with no numbers, gives black. Only empty text returns the fallback 0x12345.
TEST(SkinModelTest, ParseColour) {
    const std::pair<const char*, TColor> cases[] = {
        {"55 82 116", RGB(55, 82, 116)},
        {"10 20", RGB(10, 0, 0)},
        {"  1,2,3  ", RGB(1, 2, 3)},
        {"1 2 3 4", RGB(1, 2, 3)},
        {"1 2 3 4 5 6 7", RGB(1, 2, 3)},
        {"300 0 256", RGB(44, 0, 0)},
        {"7", RGB(0, 0, 0)},
        {"none", RGB(0, 0, 0)},
        {"", 0x12345},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ParseColour(text, 0x12345), expected) << text;
}

// The description sets only ButtonFace and MenuText among the named colours, so the others fall
// back to their defaults.
TEST(SkinModelTest, ColoursTakeTheirDefaults) {
    const TSkinModel model = Load("[Colours]\nButtonFace=200 210 220\nMenuText=1 2 3\n"
                                  "[Colour1]\ncolor=9 9 9\n[Colours2]\n[colourX]\n[Customcolors]\nColor3=4 5 6\n");
    EXPECT_EQ(model.Colours.ButtonFace, RGB(200, 210, 220));
    EXPECT_EQ(model.Colours.Menubar, RGB(200, 210, 220)) << "the menu bar defaults to the face colour";
    EXPECT_EQ(model.Colours.MenuText, RGB(1, 2, 3));
    EXPECT_EQ(model.Colours.ButtonText, toolkit::SystemColor(winsys::COLOR_BTNTEXT));
    EXPECT_EQ(model.Colours.TitleTextNoActive, toolkit::SystemColor(winsys::COLOR_INACTIVECAPTIONTEXT));
    // Three numbered colours are expected. The first comes from [Colour1]'s color key; the other
    // two have no value and take the window text colour.
    EXPECT_EQ(model.NumberedColours,
              (std::vector<TColor>{RGB(9, 9, 9), toolkit::SystemColor(winsys::COLOR_WINDOWTEXT),
                                   toolkit::SystemColor(winsys::COLOR_WINDOWTEXT)}));
    // Color3 fills index 3 of the custom colours; indexes with no key stay white.
    EXPECT_EQ(model.CustomColours[3], RGB(4, 5, 6));
    EXPECT_EQ(model.CustomColours[0], toolkit::clWhite);
    // The face brush follows ButtonFace. With an empty description it takes the face colour the
    // test system gives.
    EXPECT_EQ(model.FaceBrush.Colour, RGB(200, 210, 220));
    EXPECT_EQ(Load("").FaceBrush.Colour, RGB(240, 240, 240)) << "the system's face colour";
}

// Folder parts before a backslash or a colon are dropped, and the file name matches whatever its
// case. The extension must be ".bmp" in lower case, so ".BMP" and ".tga" load nothing. An absent
// entry or a damaged bitmap also loads nothing. A found bitmap is 10 wide; every other case gives
// width 0.
TEST(SkinModelTest, BitmapValuesByFileNameAndExtension) {
    const std::pair<const char*, int> cases[] = {
        {"10x4.bmp", 10},         {"C:\\skins\\10X4.bmp", 10}, {"skins:10x4.bmp", 10}, {"10x4.BMP", 0},
        {"C:\\skins\\10x4.BMP", 0}, {"10x4.tga", 0},            {"missing.bmp", 0},    {"damaged.bmp", 0},
    };
    for (const auto& [value, width] : cases) {
        // The entries are rebuilt for every case, so each value is looked up in a package of its
        // own.
        std::vector<TSkinPackageEntry> entries = {{"10x4.bmp", test::BmpFile(10, 4, RGB(1, 1, 1))},
                                                  {"10x4.tga", test::BmpFile(10, 4, RGB(1, 1, 1))},
                                                  {"damaged.bmp", Bytes("BM not really")},
                                                  {"a.ini", Bytes(std::string("[Progress]\nBitmap=") + value)}};
        base::TMemoryStream image;
        test::Fill(image, test::ImageOf(entries));
        TSkinModel model;
        ASSERT_TRUE(model.LoadFromImage(image));
        ASSERT_NE(model.Progress, nullptr) << value << ": the object exists even when its image does not load";
        EXPECT_EQ(model.Progress->Image.Width(), width) << value;
    }
}

TEST(SkinModelTest, ObjectsAndTheirSettings) {
    const TSkinModel model = Load("[Personality]\nTop=40x30.bmp\nTopTopHeight=6\nTopBotHeight=7\nTopFrame=2\n"
                                  "TopStretch=3\nLeft=40x30.bmp\nLeftTopHeight=5\nLeftTrans=0\n"
                                  "MenuBar=40x30.bmp\nTextBack=40x30.bmp\nTextShift=8\nTextRightClip=9\n"
                                  "ActiveTextR=260\nActiveTextG=1\nActiveTextB=2\nInActiveTextR=1\n"
                                  "[Fonts]\nFontHeight=16\n"
                                  "[Progress]\nBitmap=40x30.bmp\nChunk=40x30.bmp\nLeftWidth=3\nTile=2\n"
                                  "[HorzScrollThumb]\nImage=40x30.bmp\n[VertScrollThumb]\nImage=40x30.bmp\nFrameCount=5\n"
                                  "[Tabs]\nImage=40x30.bmp\n[UpDown.Vert]\nImage=40x30.bmp\nGlyphImage=40x30.bmp\n"
                                  "[Trackbar.ThumbDown]\nImage=40x30.bmp\n[GroupBox]\nImage=40x30.bmp\n"
                                  "BackgroundLeftShift=4\n[Scrollbar]\nImage=\n",
                                  {{40, 30}});
    // TopTopHeight and TopBotHeight become Top's left and right margins. Tile=3 is stored as 0,
    // and Trans is 1 when no key is given.
    EXPECT_EQ(model.Top.Margins, (winsys::RECT{6, 0, 7, 0}));
    EXPECT_EQ(model.Top.FrameCount, 2);
    EXPECT_EQ(model.Top.Tile, 0) << "values above 1 are kept as 0";
    EXPECT_EQ(model.Top.Trans, 1);
    // LeftTopHeight becomes Left's top margin, and LeftTrans=0 is kept.
    EXPECT_EQ(model.Left.Margins, (winsys::RECT{0, 5, 0, 0}));
    EXPECT_EQ(model.Left.Trans, 0);
    EXPECT_TRUE(model.Bottom.Image.Empty());
    // TextShift and TextRightClip become the title's left and right margins. Its font height comes
    // from [Fonts].
    EXPECT_EQ(model.Title.Margins, (winsys::RECT{8, 0, 9, 0}));
    EXPECT_EQ(model.Title.FontHeight, 16);
    // ActiveTextR=260 wraps to 4, as 260 - 256. InactiveTextR alone, with no G or B, gives
    // TitleColourNotGiven.
    EXPECT_EQ(model.Title.ActiveTextColour, RGB(4, 1, 2));
    EXPECT_EQ(model.Title.InactiveTextColour, TitleColourNotGiven);
    ASSERT_TRUE(model.MenuBar && model.Progress && model.HorzScrollThumb && model.VertScrollThumb);
    // MenuBar has no margin keys, so it takes 1 at left and right.
    EXPECT_EQ(model.MenuBar->Margins, (winsys::RECT{1, 0, 1, 0}));
    // Progress reads TopFrame-style values from its own keys: Tile=2 is stored as 0, LeftWidth
    // becomes its left margin, and Chunk loads into Image2.
    EXPECT_EQ(model.Progress->FrameCount, 2);
    EXPECT_EQ(model.Progress->Margins.left, 3);
    EXPECT_EQ(model.Progress->Tile, 0);
    EXPECT_EQ(model.Progress->Image2.Width(), 40);
    // A scroll thumb has 3 frames unless FrameCount says otherwise.
    EXPECT_EQ(model.HorzScrollThumb->FrameCount, 3);
    EXPECT_EQ(model.VertScrollThumb->FrameCount, 5);
    // [Trackbar.ThumbDown] fills slot 5 of TrackBarThumbs. Tabs default to 5 frames, [UpDown.Vert]
    // defaults to 8, and its GlyphImage loads into Image2.
    ASSERT_TRUE(model.Tabs && model.UpDownVert && model.TrackBarThumbs[5] && model.GroupBox);
    EXPECT_EQ(model.Tabs->FrameCount, 5);
    EXPECT_EQ(model.UpDownVert->FrameCount, 8);
    EXPECT_EQ(model.UpDownVert->Image2.Width(), 40);
    EXPECT_EQ(model.GroupBox->BackgroundLeftShift, 4);
    // Absent sections such as [UpDown.Horz] also leave their pointer null.
    EXPECT_EQ(model.Scrollbar, nullptr) << "an empty image value makes no object";
    EXPECT_EQ(model.UpDownHorz, nullptr);
    EXPECT_EQ(model.Buttons.NormalColour2, toolkit::SystemColor(winsys::COLOR_BTNTEXT));
}

// Alone, the combo button keeps its 40-pixel image with style 0. Image2 is its left-to-right
// mirror, so the red left half (x 0 to 19) ends up at x 39.
TEST(SkinModelTest, ComboCompositeNeedsTheSunkenEdge) {
    const std::string combo = "[ComboButton]\nImage=40x21.bmp\n";
    const TSkinModel alone = Load(combo, {{40, 21}});
    ASSERT_NE(alone.ComboButton, nullptr);
    EXPECT_EQ(alone.ComboButton->Style, 0);
    EXPECT_EQ(alone.ComboButton->Image.Width(), 40);
    EXPECT_EQ(alone.ComboButton->Image2.GetPixel(39, 0), RGB(255, 0, 0)) << "the mirror has red at the right";

    // With a sunken edge, the combo button switches to style 2. Both images become four 50-pixel
    // cells (200 wide) at the bitmap's height of 21. The combo's margins are mirrored in the
    // sunken edge's: 2 and b + 2 swap sides, and the top stays 3.
    const TSkinModel both = Load(combo + "[SunkEdge]\nImage=40x21.bmp\nLeftWidth=2\nTopHeight=3\n", {{40, 21}});
    ASSERT_TRUE(both.ComboButton && both.SunkEdge);
    const int b = 17 + 2;
    EXPECT_EQ(both.ComboButton->Style, 2);
    EXPECT_EQ(both.ComboButton->Image.Width(), 4 * 50);
    EXPECT_EQ(both.ComboButton->Image.Height(), 21);
    EXPECT_EQ(both.ComboButton->Margins, (winsys::RECT{2, 3, b + 2, 0}));
    EXPECT_EQ(both.SunkEdge->Margins, (winsys::RECT{b + 2, 3, 2, 0}));
    // The field inside each cell is cleared; the button fills its right end.
    EXPECT_EQ(both.ComboButton->Image.GetPixel(10, 10), RGB(255, 0, 255));
    EXPECT_NE(both.ComboButton->Image.GetPixel(49, 10), RGB(255, 0, 255));
    // The sunken edge is the combo image mirrored: its x 189 mirrors x 10, and its x 0 equals the
    // combo's x 199.
    EXPECT_EQ(both.SunkEdge->Image.GetPixel(199 - 10, 10), RGB(255, 0, 255));
    EXPECT_EQ(both.SunkEdge->Image.GetPixel(0, 10), both.ComboButton->Image.GetPixel(199, 10));
}

// Loading another package replaces the whole model, so Progress, which the second description
// lacks, becomes null.
TEST(SkinModelTest, ReapplyingDropsObjectsTheNewSkinLacks) {
    TSkinModel model = Load("[Progress]\nBitmap=4x4.bmp\n", {{4, 4}});
    ASSERT_NE(model.Progress, nullptr);
    base::TMemoryStream image;
    test::Fill(image, test::ImageOf({{"other.ini", Bytes("[Buttons]\n")}}));
    ASSERT_TRUE(model.LoadFromImage(image));
    EXPECT_EQ(model.Progress, nullptr);

    // The scope lasts to the end of the test, so the refusal's message goes to these recording
    // dialogs.
    test::RecordingDialogs dialogs;
    base::ServiceScope<base::Dialogs> scope(dialogs);
    test::Fill(image, PackSkinImage(test::RawPackage("", {}, "", 1)));
    // Progress is set by hand because the previous load cleared it. Its survival then shows that
    // the refused load changed nothing.
    model.Progress = std::make_unique<TDataSkinBorder>();
    EXPECT_FALSE(model.LoadFromImage(image));
    EXPECT_NE(model.Progress, nullptr) << "a refused package leaves the model as it was";
}

// The default list holds 110 lines of the form class=kind. Lookup matches the whole class name in
// any case, so TAdvPanel does not match TAdvPanelGroup. The kind comes back in lower case, and an
// unlisted class gives "".
TEST(SkinModelTest, Skin3rdDefaultListAndLookup) {
    const std::vector<base::AnsiString>& list = DefaultSkin3rd();
    ASSERT_EQ(list.size(), 110u);
    EXPECT_EQ(list[0], "TAdvPanelGroup=embedscrollbar");
    EXPECT_EQ(list[5], "TTBToolbar=Panel");
    EXPECT_EQ(list[108], "TOVCNUMERICFIELD=Edit");
    EXPECT_EQ(list[109], "TOVCDBNUMERICFIELD=Edit");
    const std::pair<const char*, const char*> cases[] = {
        {"TComboBoxEx", "combobox"}, {"tadvpagecontrol", "nil"},     {"TLMDGroupBox", "panel"},
        {"TcxButton", "bitbtn"},     {"TDBCheckboxEh", "checkbox"}, {"TButton", ""},
        {"TAdvPanel", ""},
    };
    for (const auto& [cls, kind] : cases)
        EXPECT_EQ(FindSkin3rdKind(list, cls), kind) << cls;
    // The first line naming a class decides. A kind longer than 50 characters is cut to 50, so the
    // 60 x's come back as 50.
    const std::vector<base::AnsiString> own = {"TMine=", std::string("TLong=").append(60, 'x'), "TMine=button"};
    EXPECT_EQ(FindSkin3rdKind(own, "TMine"), "") << "the first line decides, even when empty";
    EXPECT_EQ(FindSkin3rdKind(own, "TLong").size(), 50u);
}

} // namespace
} // namespace skin
