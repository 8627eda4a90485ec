// An up-down control inside a skinned edit box: found when the edit paints, then drawn from the
// skin's up-down object half by half.
#include "skin/SkinUpDown.h"
#include "tests/skin_controls/SkinControlsFixture.h"
#include "winsys/user/UpDown.h"

namespace skin::test {
namespace {

using namespace winsys;

// The skin's vertical up-down image has frames coloured 1 to 8 and its glyph strip frames 17 to
// 24; Window stays null if the dialog was not skinned.
class SkinUpDownTest : public SkinControlsTest {
protected:
    SkinUpDownTest() {
        auto files = BaseSkinFiles("[UpDown.Vert]\nImage=updown.bmp\nGlyphImage=glyph.bmp\n");
        files.push_back({"updown.bmp", StripFile(10, 10, 8)});
        // Glyph colours start at 17 so that a glyph pixel cannot be mistaken for a background
        // frame.
        files.push_back({"glyph.bmp", StripFile(2, 2, 8, 17)});
        AddSkin(NewForm(), files);
        Dialog = CreateWindowEx(0, WC_DIALOG, "Dialog", WS_POPUP | WS_CAPTION | WS_VISIBLE, 50, 50, 300, 200, nullptr);
        Edit = CreateWindowEx(0, WC_EDIT, "", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 120, 44, Dialog, 3);
        TSkinManage::Instance().SkinWindow(Dialog);
        Pump();
        Window = Skinned(Dialog);
    }
    ~SkinUpDownTest() override { DestroyWindow(Dialog); }

    // A 20 by 40 child of the edit at x 90 with id 4, in the same place on every call.
    HWND Spinner(const std::string& className) {
        return CreateWindowEx(0, className, "", WS_CHILD | WS_VISIBLE, 90, 0, 20, 40, Edit, 4);
    }
    // Returns false both when no skin control holds the handle and when the one holding it is not
    // a TSkinUpDown.
    bool HasUpDownSkin(HWND control) const {
        for (TSkinControl* c : Window->Controls())
            if (c->Handle() == control)
                return dynamic_cast<TSkinUpDown*>(c) != nullptr;
        return false;
    }
    // Erasing and pumping makes the edit paint, which is when it searches for an up-down.
    void RepaintEdit() {
        InvalidateRect(Edit, nullptr, true);
        Pump();
    }

    HWND Dialog, Edit;
    TWinSkinForm* Window = nullptr;
};

TEST_F(SkinUpDownTest, TheEditLooksForItsUpDownAtEachPaintUntilFound) {
    ASSERT_NE(Window, nullptr);
    RepaintEdit(); // nothing inside yet
    WNDCLASS cls;
    cls.lpszClassName = "NumberSpinner";
    cls.lpfnWndProc = DefWindowProc;
    RegisterClass(cls);
    HWND spinner = Spinner("NumberSpinner");
    HWND updown = Spinner(UPDOWN_CLASS);
    EXPECT_FALSE(HasUpDownSkin(updown));
    RepaintEdit();
    // One of them is taken, the first the edit's list gives; the search then ends.
    EXPECT_NE(HasUpDownSkin(updown), HasUpDownSkin(spinner));
    // The child taken is the edit's first one in GetWindow order.
    EXPECT_EQ(HasUpDownSkin(updown), GetWindow(Edit, GW_CHILD) == updown);
}

TEST_F(SkinUpDownTest, EachHalfShowsTheFrameOfItsState) {
    HWND updown = Spinner(UPDOWN_CLASS);
    RepaintEdit();
    ASSERT_TRUE(HasUpDownSkin(updown));
    Pump();
    // The point (1, 1) lies in the up half and (1, 38) in the down half of the 40-high control.
    auto halves = [&] { return std::pair{PixelOf(updown, 1, 1), PixelOf(updown, 1, 38)}; };
    // The down frames 5 to 8 run normal, hot, pressed and disabled, and the up frames 1, 2 and 4
    // take the same places.
    EXPECT_EQ(halves(), std::pair(FrameColour(1), FrameColour(5)));
    // The down half's normal glyph is 17 + 4 = 21.
    EXPECT_EQ(PixelOf(updown, 10, 10), FrameColour(17)); // the glyph in the middle of the up half
    EXPECT_EQ(PixelOf(updown, 10, 30), FrameColour(21));

    RECT r;
    GetWindowRect(updown, r);
    Display().MouseMove({r.left + 10, r.top + 5});
    Pump();
    EXPECT_EQ(halves(), std::pair(FrameColour(2), FrameColour(5)));
    Display().MouseMove({r.left + 10, r.top + 35});
    Display().MouseDown({r.left + 10, r.top + 35});
    Pump();
    EXPECT_EQ(halves(), std::pair(FrameColour(1), FrameColour(7)));
    Display().MouseUp({r.left + 10, r.top + 35});
    Pump();
    EXPECT_EQ(halves(), std::pair(FrameColour(1), FrameColour(6)));
    // The pointer leaves before the control is disabled, so the disabled frames 4 and 8 show
    // rather than a hot one.
    Display().MouseMove({r.left + 200, r.top + 100});
    EnableWindow(updown, false);
    Pump();
    EXPECT_EQ(halves(), std::pair(FrameColour(4), FrameColour(8)));
}

} // namespace
} // namespace skin::test
