// The skinned window's menus: the window menu, menu windows, the menu bar and the form's own hook.
#include "SkinnedFixture.h"
#include "skin/SkinData.h"
#include "skin/SkinDraw.h"
#include "skin/SkinMessages.h"
#include "winsys/user/Controls.h"
#include "winsys/user/Menus.h"

using namespace app;
using namespace app::testing;
using skin::TWindowMenu;

namespace {

class SkinnedMenuTest : public SkinnedFixture {
protected:
    // Runs the act once, as soon as a menu window is up, from inside the menu's own loop.
    void WhenMenuShown(std::function<void(HWND)> act) {
        FScreen->SetIdleHandler([this, act, done = false]() mutable {
            HWND menu = FindWindow(WC_MENU);
            if (menu && !done) {
                done = true;
                act(menu);
            }
        });
    }

    // The texts of a menu's items, and which of them are greyed.
    static std::vector<std::string> Items(HMENU menu, std::vector<bool>* greyed = nullptr) {
        std::vector<std::string> texts;
        for (int i = 0; i < GetMenuItemCount(menu); ++i) {
            texts.push_back(GetMenuString(menu, UINT(i), MF_BYPOSITION));
            if (greyed)
                greyed->push_back((GetMenuState(menu, UINT(i), MF_BYPOSITION) & MF_GRAYED) != 0);
        }
        return texts;
    }

    // The screen point inside a menu window's item that starts at top (client coordinates).
    static POINT MenuPoint(HWND menu, int top) {
        RECT r;
        GetWindowRect(menu, r);
        return {r.left + 3 + 30, r.top + 3 + top + 5};
    }

    TForm1& ShownForm() {
        TForm1& form = Start();
        form.Show();
        Pump();
        return form;
    }
};

TEST_F(SkinnedMenuTest, TheWindowMenuFollowsTheFrameAndItsClosePostsClose) {
    TForm1& form = ShownForm();
    TWinSkinForm& skinned = *Skinned(form.Handle());
    HMENU menu = skinned.WindowMenu()->Handle();
    EXPECT_EQ(GetMenuData(menu), TWindowMenu::Tag);
    EXPECT_EQ(Items(menu), (std::vector<std::string>{" Restore ", " Maximize ", " Minimize ", "-", " Close \tShift+F4"}));
    for (int i = 0; i < GetMenuItemCount(menu); ++i)
        EXPECT_NE(GetMenuState(menu, UINT(i), MF_BYPOSITION) & MF_OWNERDRAW, 0u) << i;

    // A fixed dialog has neither box, so neither item.
    HWND dialog = CreateWindowEx(0, WC_DIALOG, "Fijo", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 100, 100, 300,
                                 200, form.Handle());
    Pump();
    ASSERT_NE(Skinned(dialog), nullptr);
    EXPECT_EQ(Items(Skinned(dialog)->WindowMenu()->Handle()), (std::vector<std::string>{" Restore ", "-", " Close \tShift+F4"}));
    DestroyWindow(dialog);
    Pump();

    // Opened from the window-menu icon of the normal window: Restore is the one greyed item. The
    // menu window is skinned: its border on the screen and its printed background are the skin's
    // menu background at the window's size.
    std::vector<bool> greyed;
    bool skinnedMenu = false;
    std::vector<std::pair<COLORREF, COLORREF>> screenVsSkin, printVsSkin;
    WhenMenuShown([&](HWND window) {
        Items(menu, &greyed);
        skinnedMenu = SendMessage(window, skin::SKN_QUERY) == 1;
        Pump();
        RECT r;
        GetWindowRect(window, r);
        const skin::TDataSkinObject& object = *form.SkinData1->Model().MenuBackground;
        Bitmap background(r.Width(), r.Height());
        DC backgroundDC(background);
        skin::DrawSkinImage(backgroundDC, background.Bounds(), object.Image, false, object.Tile == 1, false, 1, 1,
                            object.Margins);
        Bitmap printed(r.Width(), r.Height());
        DC printDC(printed);
        SendMessage(window, WM_PRINT, reinterpret_cast<WPARAM>(&printDC), PRF_NONCLIENT | PRF_CLIENT);
        const Bitmap shot = FScreen->Screenshot();
        for (POINT p : {POINT{0, 0}, POINT{1, r.Height() / 2}, POINT{r.Width() / 2, 2}, POINT{r.Width() - 2, r.Height() - 1}})
            screenVsSkin.push_back({shot.GetPixel(r.left + p.x, r.top + p.y), background.GetPixel(p.x, p.y)});
        // The right end of the line, clear of any text.
        for (POINT p : {POINT{2, 2}, POINT{r.Width() - 6, 3 + 3 * 22 + 1}})
            printVsSkin.push_back({printed.GetPixel(p.x, p.y), background.GetPixel(p.x, p.y)});
        FScreen->Click(MenuPoint(window, 3 * 22 + 9)); // Close, below three items and the line
    });
    HWND handle = form.Handle();
    FScreen->Click(ButtonCentre(handle, *Button(skinned, 3)));
    Pump();
    EXPECT_EQ(greyed, (std::vector<bool>{true, false, false, false, false}));
    EXPECT_TRUE(skinnedMenu);
    ASSERT_FALSE(screenVsSkin.empty());
    for (auto [seen, wanted] : screenVsSkin)
        EXPECT_EQ(seen, wanted);
    for (auto [seen, wanted] : printVsSkin)
        EXPECT_EQ(seen, wanted);
    EXPECT_TRUE(TSkinManage::Existing()->PopMenus().empty());
    EXPECT_TRUE(Application().Terminated() || !IsWindow(handle));
}

TEST_F(SkinnedMenuTest, TheWindowMenuOfAMaximizedWindowRestoresIt) {
    TForm1& form = ShownForm();
    ShowWindow(form.Handle(), SW_MAXIMIZE);
    Pump();
    HMENU menu = Skinned(form.Handle())->WindowMenu()->Handle();
    std::vector<bool> greyed;
    WhenMenuShown([&](HWND window) {
        Items(menu, &greyed);
        FScreen->Click(MenuPoint(window, 0)); // Restore
    });
    RECT r;
    GetWindowRect(form.Handle(), r);
    const POINT caption{r.left + 200, r.top + 15};
    FScreen->Click(caption, 2);
    Pump();
    EXPECT_EQ(greyed, (std::vector<bool>{false, true, false, false, false}));
    EXPECT_FALSE(IsZoomed(form.Handle()));
}

} // namespace
