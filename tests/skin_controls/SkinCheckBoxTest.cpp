// Check boxes, radio buttons and group boxes under the skin: in plain dialogs and by class name.
#include "skin/SkinCheckBox.h"
#include "skin/SkinGroupBox.h"
#include "tests/skin_controls/SkinControlsFixture.h"
#include "toolkit/Button.h"
#include "toolkit/Edit.h"
#include "toolkit/Panel.h"
#include "toolkit/ProgressBar.h"

namespace skin::test {
namespace {

using namespace winsys;

// Builds raw button children on one dialog that is made on first use and destroyed with the
// fixture, then has the skin manager skin that dialog.
class SkinCheckBoxTest : public SkinControlsTest {
protected:
    // Every call after the first returns the same handle, so all children share one parent.
    HWND Dialog() {
        if (!FDialog)
            FDialog = CreateWindowEx(0, WC_DIALOG, "Dialog", WS_POPUP | WS_CAPTION | WS_VISIBLE, 50, 50, 300, 300, nullptr);
        return FDialog;
    }
    // Each child is a 150 by 20 button at x 10 with id 5; only the style and y differ.
    HWND Child(DWORD style, int y = 10) {
        return CreateWindowEx(0, WC_BUTTON, "Option", WS_CHILD | WS_VISIBLE | style, 10, y, 150, 20, Dialog(), 5);
    }
    // The result of Skinned is used as a reference, so callers count on the dialog being skinned
    // once the pump ends.
    TWinSkinForm& SkinDialog() {
        TSkinManage::Instance().SkinWindow(Dialog());
        Pump();
        return *Skinned(Dialog());
    }
    // Names the skin control holding this handle by the first cast that succeeds, in the order
    // radio, check, button; "none" means no skin control was attached.
    static std::string KindOf(TWinSkinForm& window, HWND child) {
        for (TSkinControl* c : window.Controls())
            if (c->Handle() == child)
                return dynamic_cast<TSkinRadioButton*>(c) ? "radio"
                       : dynamic_cast<TSkinCheckBox*>(c)  ? "check"
                       : dynamic_cast<TSkinButton*>(c)    ? "button"
                                                          : "other";
        return "none";
    }
    ~SkinCheckBoxTest() override {
        if (FDialog)
            DestroyWindow(FDialog);
    }

private:
    HWND FDialog = nullptr;
};

// All ten children exist before the single skinning pass; group boxes and owner-drawn buttons are
// expected to get no skin control.
TEST_F(SkinCheckBoxTest, EachButtonStyleOfADialogGetsItsSkin) {
    AddSkin(NewForm());
    const struct {
        DWORD Style;
        const char* Kind;
    } cases[] = {
        {BS_PUSHBUTTON, "button"}, {BS_DEFPUSHBUTTON, "button"},   {BS_CHECKBOX, "check"},
        {BS_AUTOCHECKBOX, "check"}, {BS_3STATE, "check"},          {BS_AUTO3STATE, "check"},
        {BS_RADIOBUTTON, "radio"},  {BS_AUTORADIOBUTTON, "radio"}, {BS_GROUPBOX, "none"},
        {BS_OWNERDRAW, "none"},
    };
    std::vector<HWND> children;
    for (const auto& c : cases)
        children.push_back(Child(c.Style, 10 + 25 * int(children.size())));
    TWinSkinForm& window = SkinDialog();
    for (size_t i = 0; i < children.size(); ++i)
        EXPECT_EQ(KindOf(window, children[i]), cases[i].Kind) << "style " << cases[i].Style;
}

TEST_F(SkinCheckBoxTest, TheMarkShowsTheFrameOfTheCheckAndMouseState) {
    AddSkin(NewForm());
    // The dialog is skinned while empty, and each child is later passed to ClassifyChildWindow on
    // its own.
    TWinSkinForm& window = SkinDialog();
    enum Setup { Plain, Checked, Third, Disabled, Pushed, Hot };
    const struct {
        DWORD Style;
        Setup How;
        int Colour; // the strip frame's colour number: check frames are 1-8, radio frames 9-16
    } cases[] = {
        {BS_AUTOCHECKBOX, Plain, 1},   {BS_AUTOCHECKBOX, Checked, 5},  {BS_3STATE, Third, 5},
        {BS_AUTOCHECKBOX, Disabled, 8}, {BS_AUTOCHECKBOX, Pushed, 3},  {BS_AUTOCHECKBOX, Hot, 6},
        {BS_AUTORADIOBUTTON, Plain, 9}, {BS_AUTORADIOBUTTON, Checked, 13}, {BS_RADIOBUTTON, Hot, 14},
    };
    for (const auto& c : cases) {
        HWND button = Child(c.Style);
        ClassifyChildWindow(window, button);
        // A screen point left of the dialog, so no child starts a case hot.
        Display().MouseMove({5, 290});
        switch (c.How) {
        case Checked:
        case Hot:
            // Hot reuses the checked setup: 6 is the checked group's first frame, 5, plus one.
            SendMessage(button, BM_SETCHECK, BST_CHECKED);
            break;
        case Third:
            SendMessage(button, BM_SETCHECK, BST_INDETERMINATE); // no third group in eight frames
            break;
        case Disabled:
            SendMessage(button, BM_SETCHECK, BST_CHECKED);
            // Disabled and checked expects 8, the last of the checked frames 5 to 8; pushed and
            // unchecked expects 3, among the unchecked frames 1 to 4.
            EnableWindow(button, false);
            break;
        case Pushed:
            SendMessage(button, BM_SETSTATE, 1);
            break;
        default:
            break;
        }
        Pump();
        if (c.How == Hot) {
            // The pointer moves over the button only after the checked state is painted.
            Display().MouseMove(CentreOf(button));
            Pump();
        }
        EXPECT_EQ(PixelOf(button, 6, 10), FrameColour(c.Colour)) << "style " << c.Style << " case " << c.How;
        // ButtonFace 200 200 200 comes from the skin's [Colours] section.
        EXPECT_EQ(PixelOf(button, 100, 1), RGB(200, 200, 200)) << "the face colour around the caption";
        DestroyWindow(button);
    }
}

// The expected values split frames into equal groups per check state: twelve frames give groups of
// four, so indeterminate disabled is 8 + 4 = 12, while six frames give two groups of three and
// indeterminate normal takes the checked group's first frame, 4.
TEST(CheckFrameTest, FramesAreGroupedByCheckStateAsTheImageAllows) {
    const struct {
        int Frames;
        unsigned Check;
        int State;
        int Frame;
    } cases[] = {
        {4, 0, TSkinButton::bsHot, 2},      {4, 1, TSkinButton::bsNormal, 3}, {4, 1, TSkinButton::bsPressed, 3},
        {12, 2, TSkinButton::bsNormal, 9},  {12, 2, TSkinButton::bsDisabled, 12}, {12, 1, TSkinButton::bsHot, 6},
        {2, 1, TSkinButton::bsHot, 2},      {1, 1, TSkinButton::bsNormal, 1}, {6, 2, TSkinButton::bsNormal, 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckFrame(c.Frames, c.Check, c.State), c.Frame) << c.Frames << " " << c.Check << " " << c.State;
}

TEST_F(SkinCheckBoxTest, AGroupBoxWearsTheEdgeObjectAroundItsControls) {
    // Three pixels of edge on each side, drawn from a strip of two 10 by 10 frames: the first
    // while enabled and the second while disabled.
    auto files = BaseSkinFiles("[GroupBoxEdge]\nImage=edge.bmp\nLeftWidth=3\nRightWidth=3\nTopHeight=3\nBottomHeight=3\n");
    files.push_back({"edge.bmp", StripFile(10, 10, 2)});
    AddSkin(NewForm(), files);
    TWinSkinForm& window = SkinDialog();
    HWND group = CreateWindowEx(0, WC_BUTTON, "Grupo", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 10, 10, 200, 120, Dialog(), 9);
    ClassifyChildWindow(window, group);
    // Classifying attaches nothing to a group box, so the test inserts a TSkinGroupBox and binds
    // it to the window and skin.
    EXPECT_EQ(KindOf(window, group), "none");
    window.InsertComponent(base::MakeComponent<TSkinGroupBox>()).InitWindow(group, *window.Skin(), window);
    Pump();
    // The point (1, 60) lies on the 3-pixel left edge, and (198, 118) lies in the bottom-right
    // corner of the 200 by 120 box.
    EXPECT_EQ(PixelOf(group, 1, 60), FrameColour(1));
    EXPECT_EQ(PixelOf(group, 198, 118), FrameColour(1));
    EXPECT_EQ(PixelOf(group, 100, 60), RGB(200, 200, 200)); // the inside in the face colour
    EXPECT_NE(PixelOf(group, 12, 2), FrameColour(1));   // the caption stands over the edge
    EnableWindow(group, false);
    Pump();
    EXPECT_EQ(PixelOf(group, 1, 60), FrameColour(2));
}

} // namespace
} // namespace skin::test

namespace skin::test {
namespace {

// Matches by toolkit control instead of handle and, unlike KindOf, names group boxes; the first
// matching skin control decides.
std::string SkinKind(TWinSkinForm& window, toolkit::TControl& control) {
    for (TSkinControl* c : window.Controls())
        if (c->Control() == &control)
            return dynamic_cast<TSkinRadioButton*>(c) ? "radio"
                   : dynamic_cast<TSkinCheckBox*>(c)  ? "check"
                   : dynamic_cast<TSkinGroupBox*>(c)  ? "group"
                                                      : "other";
    return "none";
}

TEST_F(SkinControlsTest, TheClassNameListGivesControlsTheChoiceKinds) {
    toolkit::TForm& form = NewForm();
    auto& group = Place<toolkit::TPanel>(form, form, 10, 10, 200, 100);
    std::vector<toolkit::TButton*> options;
    for (int i = 0; i < 2; ++i) {
        auto& option = Place<toolkit::TButton>(form, group, 10, 10 + 30 * i, 100, 25);
        options.push_back(&option);
    }
    auto& edit = Place<toolkit::TEdit>(form, form, 10, 120, 100, 24);
    auto& bar = Place<toolkit::TProgressBar>(form, form, 10, 150, 100, 20);
    TSkinData& skin = AddSkin(form);
    // Set before Show, so the first skinning pass reads it; the mixed-case kind names still take
    // effect.
    skin.Skin3rd = {"TPanel=RadioGroup", "TEdit=Checkbox", "TProgressBar=groupbox"};
    form.Show();
    Pump();
    TWinSkinForm& window = *Skinned(form.Handle());
    EXPECT_EQ(SkinKind(window, group), "group");
    // The buttons inside the panel become radios, though TButton has no entry of its own.
    EXPECT_EQ(SkinKind(window, *options[0]), "radio");
    EXPECT_EQ(SkinKind(window, *options[1]), "radio");
    EXPECT_EQ(SkinKind(window, edit), "check");
    EXPECT_EQ(SkinKind(window, bar), "group");
}

} // namespace
} // namespace skin::test
