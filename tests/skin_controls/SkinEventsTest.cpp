// The application's say in what is skinned: OnSkinControl, OnFormSkin, a skin made for one form,
// and the skinned frame's answer to the size-limits question.
#include "skin/SkinBox.h"
#include "skin/SkinControl.h"
#include "skin/SkinEdit.h"
#include "tests/skin_controls/SkinControlsFixture.h"
#include "toolkit/Button.h"
#include "toolkit/Edit.h"
#include "toolkit/Panel.h"

#include <chrono>
#include <thread>

namespace skin::test {
namespace {

using namespace winsys;

// Stops at the first skin control bound to the control, so one of another type yields null.
template <class T>
T* SkinOf(TWinSkinForm& window, toolkit::TControl& control) {
    for (TSkinControl* c : window.Controls())
        if (c->Control() == &control)
            return dynamic_cast<T*>(c);
    return nullptr;
}

// What OnSkinControl was offered: the class name and the owner argument.
struct Offer {
    base::AnsiString ClassName;
    base::TComponent* Form;
};

TEST_F(SkinControlsTest, OnSkinControlSuppliesTheSkinningObjectAndStopsTheBuiltInRules) {
    toolkit::TForm& form = NewForm();
    auto& edit = Place<toolkit::TEdit>(form, form, 10, 10, 100, 24);
    auto& panel = Place<toolkit::TPanel>(form, form, 10, 50, 200, 100);
    auto& inner = Place<toolkit::TButton>(panel, panel, 5, 5, 80, 25);
    auto& left = Place<toolkit::TButton>(form, form, 220, 10, 60, 25);
    TSkinData& skin = AddSkin(form);
    std::vector<Offer> offers;
    // Leaving result untouched gives the control no skin object at all.
    skin.OnSkinControl = [&](base::TComponent* sender, TSkinData& data, base::TComponent& owner,
                             toolkit::TControl& control, const base::AnsiString& cls, base::TComponent*& result) {
        EXPECT_EQ(&data, &skin);
        EXPECT_NE(dynamic_cast<TWinSkinForm*>(sender), nullptr);
        offers.push_back({cls, &owner});
        if (&control == &left)
            return; // nothing for it, and no built-in skin either
        // The box is owned by the control and handed back through result, taking the place of the
        // skin control the built-in rules would pick.
        auto& object = base::CreateComponent<TSkinBox>(control);
        // Only the edit's box changes colour, so only the edit takes ButtonFace below.
        object.SetChangeColour(&control == &edit);
        result = &object;
    };
    form.Show();
    Pump();
    TWinSkinForm* window = Skinned(form.Handle());
    ASSERT_NE(window, nullptr);

    ASSERT_EQ(offers.size(), 4u); // the panel's own button too
    // Offers come in creation order: the edit, the panel, the panel's button with the panel as
    // owner, and then the form's button.
    EXPECT_EQ(offers[0].ClassName, "TEDIT");
    EXPECT_EQ(offers[1].ClassName, "TPANEL");
    EXPECT_EQ(offers[2].ClassName, "TBUTTON");
    EXPECT_EQ(offers[2].Form, &panel);
    EXPECT_EQ(offers[3].Form, &form);
    ASSERT_NE(SkinOf<TSkinBox>(*window, edit), nullptr);
    EXPECT_EQ(SkinOf<TSkinBox>(*window, edit)->AttachState(), TSkinControl::asAttached);
    // The edit carries the handler's box, not a TSkinEdit.
    EXPECT_EQ(SkinOf<TSkinEdit>(*window, edit), nullptr);
    EXPECT_EQ(edit.Color(), skin.Model().Colours.ButtonFace); // its own change-colour flag
    EXPECT_NE(panel.Color(), skin.Model().Colours.ButtonFace);
    EXPECT_NE(SkinOf<TSkinBox>(*window, inner), nullptr);
    EXPECT_EQ(SkinOf<TSkinControl>(*window, left), nullptr);
    // The edit, the panel and the inner button carry skin controls, and the refused button carries
    // none.
    EXPECT_EQ(window->Controls().size(), 3u);
}

// TopLevel registers a class of the given name with DefWindowProc and makes a 200 by 150 window of
// it; all such windows die with the fixture.
class FormSkinTest : public SkinControlsTest {
protected:
    HWND TopLevel(const std::string& className) {
        WNDCLASS cls;
        cls.lpszClassName = className;
        cls.lpfnWndProc = DefWindowProc;
        RegisterClass(cls);
        HWND window = CreateWindowEx(0, className, "x", WS_OVERLAPPEDWINDOW, 10, 10, 200, 150, nullptr);
        FWindows.push_back(window);
        return window;
    }
    ~FormSkinTest() override {
        for (HWND w : FWindows)
            DestroyWindow(w);
    }
    std::vector<HWND> FWindows;
};

// With no OnFormSkin handler, SysMonthCal32 is always refused, TfrPreviewForm only while
// xcFastReport is included, TFRDesigner with it included, and other names are skinned.
TEST_F(FormSkinTest, WithoutAHandlerOnlyTheBuiltInRefusalsApply) {
    TSkinData& skin = AddSkin(NewForm());
    TSkinManage& manager = TSkinManage::Instance();
    manager.Enabled = true;
    const struct {
        const char* ClassName;
        bool FastReport;
        bool Skinned;
    } cases[] = {
        {"SysMonthCal32", false, false},
        {"TfrPreviewForm", true, false},
        {"TfrPreviewForm", false, true},
        {"TFRDesigner", true, false},
        {"PlainWindow", true, true},
    };
    for (const auto& c : cases) {
        // The set persists across cases on the same skin, so each case sets the flag itself.
        if (c.FastReport)
            skin.SkinControls.Include(TSkinControlType::xcFastReport);
        else
            skin.SkinControls.Exclude(TSkinControlType::xcFastReport);
        HWND window = TopLevel(c.ClassName);
        EXPECT_EQ(manager.SkinWindow(window), c.Skinned) << c.ClassName << " " << c.FastReport;
    }
}

TEST_F(FormSkinTest, TheMainSkinsHandlerDecidesAlone) {
    TSkinData& skin = AddSkin(NewForm());
    TSkinManage& manager = TSkinManage::Instance();
    manager.Enabled = true;
    std::vector<base::AnsiString> asked;
    // doSkin arrives true, and whatever the handler leaves in it is final.
    skin.OnFormSkin = [&](base::TObject* sender, const base::AnsiString& name, bool& doSkin) {
        EXPECT_EQ(sender, &skin);
        EXPECT_TRUE(doSkin);
        asked.push_back(name);
        doSkin = name != "PlainWindow";
    };
    EXPECT_FALSE(manager.SkinWindow(TopLevel("PlainWindow")));
    // The built-in rules refuse SysMonthCal32, yet the handler's answer lets it be skinned.
    EXPECT_TRUE(manager.SkinWindow(TopLevel("SysMonthCal32")));
    // Both names reached the handler, in call order.
    EXPECT_EQ(asked, (std::vector<base::AnsiString>{"PlainWindow", "SysMonthCal32"}));
}

TEST_F(SkinControlsTest, ASkinForOneFormSkinsThatFormWhenLoadedAndNoOtherWindow) {
    toolkit::TForm& own = NewForm();
    own.Show();
    Pump();
    // Loaded onto a form that is already shown, with the one-form type.
    TSkinData& skin = AddSkin(own, BaseSkinFiles(), TSkinFormType::sfOnlyThisForm);
    EXPECT_NE(Skinned(own.Handle()), nullptr); // at once, not at its next activation
    Pump();
    EXPECT_EQ(Skinned(own.Handle())->LifeState(), TWinSkinForm::stSkinned);

    toolkit::TForm& other = NewForm(150, 150);
    other.Show();
    Pump();
    // A one-form skin leaves other windows alone.
    EXPECT_EQ(Skinned(other.Handle()), nullptr);

    // Switched off, it gives its form back and leaves the manager on for others.
    int changed = 0;
    skin.OnSkinChanged = [&](base::TObject*) { ++changed; };
    skin.SetActive(false);
    // Sleeps and pumps for up to 100 rounds of 10 ms, stopping once OnSkinChanged has run; exactly
    // one call is expected.
    for (int i = 0; i < 100 && changed == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        Pump();
    }
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(Skinned(own.Handle()), nullptr);
    EXPECT_TRUE(TSkinManage::Instance().Enabled);
}

TEST_F(SkinControlsTest, TheSizeLimitsFollowTheWindowsStateAndFrame) {
    toolkit::TForm& form = NewForm();
    AddSkin(form);
    form.Show();
    Pump();
    ASSERT_NE(Skinned(form.Handle()), nullptr);
    // The 5000 by 5000 seed shows whether the form wrote a maximum in answer to WM_GETMINMAXINFO.
    auto limits = [&] {
        MINMAXINFO info{};
        info.ptMaxTrackSize = {5000, 5000};
        SendMessage(form.Handle(), WM_GETMINMAXINFO, 0, PtrToLParam(&info));
        return info.ptMaxTrackSize;
    };
    const POINT maximised{GetSystemMetrics(SM_CXMAXIMIZED), GetSystemMetrics(SM_CYMAXIMIZED)};
    // A sizeable skinned form gets the maximised size as its limit and keeps no WS_CAPTION.
    EXPECT_EQ(limits(), maximised);
    EXPECT_EQ(GetWindowLong(form.Handle(), GWL_STYLE) & WS_CAPTION, 0);

    // While the form is minimised, a limits query leaves WS_CAPTION set; after a restore, the next
    // query leaves it cleared.
    ShowWindow(form.Handle(), SW_MINIMIZE);
    Pump();
    limits();
    EXPECT_EQ(DWORD(GetWindowLong(form.Handle(), GWL_STYLE)) & WS_CAPTION, WS_CAPTION);
    ShowWindow(form.Handle(), SW_RESTORE);
    Pump();
    limits();
    EXPECT_EQ(GetWindowLong(form.Handle(), GWL_STYLE) & WS_CAPTION, 0);


    toolkit::TForm& fixed = NewForm(150, 150);
    // A single-border form gets fkFixed, and its limits come back as the untouched seed.
    fixed.SetBorderStyle(toolkit::TFormBorderStyle::bsSingle);
    fixed.Show();
    Pump();
    ASSERT_NE(Skinned(fixed.Handle()), nullptr);
    EXPECT_EQ(Skinned(fixed.Handle())->FrameKind(), TWinSkinForm::fkFixed);
    MINMAXINFO info{};
    info.ptMaxTrackSize = {5000, 5000};
    SendMessage(fixed.Handle(), WM_GETMINMAXINFO, 0, PtrToLParam(&info));
    EXPECT_EQ(info.ptMaxTrackSize, (POINT{5000, 5000}));
}

} // namespace
} // namespace skin::test
