/*
 * Drives popup menus through the headless screen. Each test builds a menu, schedules simulated
 * clicks or keys with WhenMenuShown, then blocks in TrackPopupMenu until that input ends the menu,
 * and checks the result. The fixture's Owner window answers owner-draw requests: it records each
 * item's data in Measured and Drawn and paints the items solid green, so tests can check both the
 * calls and the pixels. ItemPoint turns item heights into click coordinates inside the menu
 * window, relying on the three-pixel border that the last test checks.
 */
#include "HeadlessFixture.h"

#include "winsys/gdi/Shapes.h"
#include "winsys/user/Menus.h"

using namespace winsys;
using namespace winsys::testing;

namespace {

class MenuTest : public HeadlessTest {
protected:
    // Owner-drawn items are measured at 120 by 24 pixels, except the one whose item data is 100,
    // which gets 6. Tests that click owner-drawn rows add these heights to find an item.
    MenuTest() {
        Owner = CreateWindowEx(
            0, RegisterLogging([this](HWND, UINT m, WPARAM, LPARAM lp) -> std::optional<LRESULT> {
                if (m == WM_MEASUREITEM) {
                    auto* measure = LParamToPtr<MEASUREITEMSTRUCT>(lp);
                    Measured.push_back(measure->itemData);
                    measure->itemWidth = 120;
                    measure->itemHeight = measure->itemData == 100 ? 6 : 24;
                    return 1;
                }
                if (m == WM_DRAWITEM) {
                    auto* draw = LParamToPtr<DRAWITEMSTRUCT>(lp);
                    Drawn.push_back(draw->itemData);
                    EXPECT_EQ(draw->CtlType, ODT_MENU);
                    // Filling the whole item rectangle with green lets a screenshot show that the
                    // drawing reached the screen.
                    FillRect(*draw->hDC, draw->rcItem, CreateSolidBrush(RGB(0, 200, 0)));
                    return 1;
                }
                return std::nullopt;
            }),
            "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 400, 300);
    }
    ~MenuTest() override { DestroyWindow(Owner); }

    // Plays the user once the menu window is up.
    void WhenMenuShown(std::function<void(HWND)> act) {
        // The handler stays installed and is called on every idle pass, so done keeps act to a
        // single run. It must be set before calling TrackPopupMenu, which does not return until
        // the scheduled input ends the menu.
        Screen().SetIdleHandler([this, act, done = false]() mutable {
            HWND menu = FindWindow(WC_MENU);
            if (menu && !done) {
                done = true;
                act(menu);
            }
        });
    }

    // The screen point of a menu item's centre, given the heights of the items above it.
    static POINT ItemPoint(HWND menu, int top, int height) {
        RECT r;
        GetWindowRect(menu, r);
        // Adding 3 skips the border, and 30 lands inside the item horizontally. For the first
        // test's Close item, top 24 + 6 and height 24 give r.top + 3 + 30 + 12 = r.top + 45.
        return {r.left + 3 + 30, r.top + 3 + top + height / 2};
    }

    HWND Owner;
    std::vector<ULONG_PTR> Measured, Drawn;
};

TEST_F(MenuTest, OwnerDrawnMenuIsMeasuredDrawnAndReturnsTheChosenItem) {
    HMENU menu = CreatePopupMenu();
    // The menu data is set here so the test can later check that tracking leaves it unchanged.
    SetMenuData(menu, 33333);
    AppendMenu(menu, MF_OWNERDRAW, 11, "", 0);
    // The separator's item data is 100, so the fixture measures it at 6 pixels high.
    AppendMenu(menu, MF_OWNERDRAW | MF_SEPARATOR, 0, "", 100);
    AppendMenu(menu, MF_OWNERDRAW, 12, " Close \tShift+F4", 3);
    std::vector<std::string> classesSeen;
    HHOOK hook = nullptr;
    // The CBT hook records every window class created while tracking, and only the menu window's
    // class is expected. hook is declared first so the lambda can pass it to CallNextHookEx.
    hook = SetWindowsHookEx(WH_CBT, [&](int code, WPARAM wp, LPARAM lp) {
        if (code == HCBT_CREATEWND)
            classesSeen.push_back(LParamToPtr<CBT_CREATEWND>(lp)->lpcs->lpszClass);
        return CallNextHookEx(hook, code, wp, lp);
    });
    Bitmap shot;
    WhenMenuShown([&](HWND window) {
        Pump(); // paints the menu
        shot = Screen().Screenshot();
        // This skips the 24-pixel first item and the 6-pixel separator to click the centre of
        // Close, whose id is 12.
        Screen().Click(ItemPoint(window, 24 + 6, 24));
    });
    int chosen = TrackPopupMenu(menu, TPM_RETURNCMD, 100, 100, Owner);
    UnhookWindowsHookEx(hook);

    EXPECT_EQ(chosen, 12);
    EXPECT_EQ(Measured, (std::vector<ULONG_PTR>{0, 100, 3}));
    EXPECT_GE(Drawn.size(), 3u);
    EXPECT_EQ(classesSeen, (std::vector<std::string>{"#32768"}));
    // The menu opens at (100, 100), so 3 pixels of border plus 10 lands inside the first
    // owner-drawn item, which must be green in the screenshot.
    EXPECT_EQ(shot.GetPixel(100 + 3 + 10, 100 + 3 + 10), RGB(0, 200, 0));
    EXPECT_EQ(GetMenuData(menu), 33333u);
    // Once tracking returns, the menu window must already be gone.
    EXPECT_EQ(FindWindow(WC_MENU), nullptr);
    DestroyMenu(menu);
}

TEST_F(MenuTest, DisabledItemsAndSeparatorsCannotBeChosen) {
    HMENU menu = CreatePopupMenu();
    AppendMenu(menu, MF_STRING, 1, "First");
    AppendMenu(menu, MF_SEPARATOR, 0, "");
    AppendMenu(menu, MF_STRING, 2, "Second");
    // EnableMenuItem returns the item's previous state, which is enabled before the item is
    // grayed.
    EXPECT_EQ(EnableMenuItem(menu, 2, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED);
    // Position 2 is "Second", which is also command 2, so both lookups name the same item.
    EXPECT_EQ(GetMenuState(menu, 2, MF_BYPOSITION), MF_GRAYED);
    // Click the disabled item, then the separator (the menu stays), then the first item.
    WhenMenuShown([&](HWND window) {
        // These clicks assume 20-pixel text items and an 8-pixel separator, so the disabled item
        // starts at 20 + 8.
        Screen().Click(ItemPoint(window, 20 + 8, 20));
        Screen().Click(ItemPoint(window, 20, 8));
        Screen().Click(ItemPoint(window, 0, 20));
    });
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 10, 10, Owner), 1);
    DestroyMenu(menu);
}

TEST_F(MenuTest, KeysChooseOrDismissAndAChoiceIsPostedAsACommand) {
    HMENU menu = CreatePopupMenu();
    AppendMenu(menu, MF_STRING, 1, "One");
    AppendMenu(menu, MF_STRING | MF_GRAYED, 2, "Two");
    AppendMenu(menu, MF_STRING, 3, "Three");
    WhenMenuShown([&](HWND) {
        Screen().PressKey(VK_DOWN);
        Screen().PressKey(VK_DOWN); // skips the disabled item
        Screen().PressKey(VK_RETURN);
    });
    Log.clear();
    // Without TPM_RETURNCMD, a choice makes TrackPopupMenu return nonzero and post the chosen id
    // to Owner as WM_COMMAND.
    EXPECT_EQ(TrackPopupMenu(menu, 0, 10, 10, Owner), 1);
    MSG msg;
    ASSERT_TRUE(PeekMessage(msg, Owner, WM_COMMAND, WM_COMMAND));
    EXPECT_EQ(LOWORD(msg.wParam), 3);
    // Log was cleared just before tracking, so the menu loop's entry notice must be the first
    // message Owner receives.
    EXPECT_EQ(Log.front(), WM_ENTERMENULOOP);

    WhenMenuShown([&](HWND) { Screen().PressKey(VK_ESCAPE); });
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 10, 10, Owner), 0);
    // (600, 600) lies outside a one-item menu opened at (10, 10), so the click dismisses the menu
    // with no choice.
    WhenMenuShown([&](HWND) { Screen().Click({600, 600}); });
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 10, 10, Owner), 0);
    DestroyMenu(menu);
    EXPECT_FALSE(IsMenu(menu));
}

TEST_F(MenuTest, MenuStaysOnTheScreen) {
    HMENU menu = CreatePopupMenu();
    AppendMenu(menu, MF_STRING, 1, "Item");
    RECT r{};
    WhenMenuShown([&](HWND window) {
        GetWindowRect(window, r);
        Screen().PressKey(VK_ESCAPE);
    });
    // Asked to open at (1020, 760), next to the corner of the 1024 by 768 screen the checks
    // assume, the menu must be moved so its whole rectangle fits.
    TrackPopupMenu(menu, TPM_RETURNCMD, 1020, 760, Owner);
    EXPECT_LE(r.right, 1024);
    EXPECT_LE(r.bottom, 768);
    EXPECT_GT(r.Width(), 0);
    DestroyMenu(menu);
}

} // namespace

namespace {

TEST_F(MenuTest, RightClickOnTheCaptionOffersTheWindowMenu) {
    RECT r;
    GetWindowRect(Owner, r);
    // A point 60 pixels in from the left and 5 below the frame width lands on the caption bar.
    POINT caption{r.left + 60, r.top + GetSystemMetrics(SM_CXFRAME) + 5};
    HMENU seen = nullptr;
    std::vector<UINT> states;
    WhenMenuShown([&](HWND window) {
        HMENU menu = GetSystemMenu(Owner, false);
        // Owner is not maximized before the click, so Restore is grayed while Maximize and Close
        // are enabled.
        for (UINT command : {SC_RESTORE, SC_MAXIMIZE, SC_CLOSE})
            states.push_back(GetMenuState(menu, command, MF_BYCOMMAND) & MF_GRAYED);
        seen = menu;
        // Maximize is the fifth item, each 20 pixels high.
        Screen().Click(ItemPoint(window, 4 * 20, 20));
    });
    Screen().Click(caption, 2);
    Pump();
    EXPECT_EQ(seen, GetSystemMenu(Owner, false));
    EXPECT_EQ(states, (std::vector<UINT>{MF_GRAYED, 0, 0}));
    // Choosing Maximize from the window menu must zoom Owner.
    EXPECT_TRUE(IsZoomed(Owner));
}

} // namespace

namespace {

TEST_F(MenuTest, ModifyingAnItemKeepsItsData) {
    HMENU menu = CreatePopupMenu();
    HMENU sub = CreatePopupMenu();
    AppendMenu(menu, MF_STRING, 7, "Uno", 70);
    AppendMenu(menu, MF_STRING, 8, "Dos", 80);
    // Modifying by command 7 changes the id to 9, along with the text and flags, but keeps the
    // item data 70.
    EXPECT_TRUE(ModifyMenu(menu, 7, MF_BYCOMMAND | MF_OWNERDRAW | MF_GRAYED, 9, "Nueve"));
    // Turning position 1 into a popup keeps its item data 80, and a popup item reports -1 as its
    // id.
    EXPECT_TRUE(ModifyMenu(menu, 1, MF_BYPOSITION | MF_POPUP, UINT_PTR(sub), "Sub"));
    EXPECT_FALSE(ModifyMenu(menu, 7, MF_BYCOMMAND, 7, "")); // no item 7 any more
    EXPECT_EQ(GetMenuState(menu, 9, MF_BYCOMMAND), MF_OWNERDRAW | MF_GRAYED);
    EXPECT_EQ(GetMenuString(menu, 9, MF_BYCOMMAND), "Nueve");
    EXPECT_EQ(GetMenuItemData(menu, 9, MF_BYCOMMAND), 70u);
    EXPECT_EQ(GetSubMenu(menu, 1), sub);
    EXPECT_EQ(GetMenuItemID(menu, 1), UINT(-1));
    EXPECT_EQ(GetMenuItemData(menu, 1, MF_BYPOSITION), 80u);
    // Destroying the parent menu also destroys the attached submenu, so sub stops being a menu.
    DestroyMenu(menu);
    EXPECT_FALSE(IsMenu(sub));
}

// A menu window keeps a three-pixel border outside its client area, and prints itself into a
// given device context: the border with PRF_NONCLIENT, the items with PRF_CLIENT, and the items'
// background only when PRF_ERASEBKGND asks for it.
TEST_F(MenuTest, MenuWindowHasAThreePixelBorderAndPrintsItself) {
    HMENU menu = CreatePopupMenu();
    AppendMenu(menu, MF_STRING, 1, "Uno");
    AppendMenu(menu, MF_STRING, 2, "Dos");
    const COLORREF marker = RGB(0, 200, 0);
    // Each print names its WM_PRINT options and the colours expected at the window's top-left
    // corner and at the right end of the first item. Pixels the print does not paint keep the
    // marker fill.
    struct Print {
        LPARAM Options;
        COLORREF Corner, ItemBackground;
    };
    const COLORREF border = GetSysColor(COLOR_BTNSHADOW), menuColour = GetSysColor(COLOR_MENU);
    const Print prints[] = {
        {PRF_NONCLIENT, border, marker},
        {PRF_CLIENT, marker, marker},
        {PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND, border, menuColour},
    };
    RECT window{}, client{};
    std::vector<std::pair<COLORREF, COLORREF>> seen;
    bool inked = false;
    WhenMenuShown([&](HWND shown) {
        GetWindowRect(shown, window);
        GetClientRect(shown, client);
        for (const Print& p : prints) {
            Bitmap target(window.Width(), window.Height());
            // Prefilling with the marker shows which parts each print leaves untouched.
            target.Fill(marker);
            DC dc(target);
            SendMessage(shown, WM_PRINT, reinterpret_cast<WPARAM>(&dc), p.Options);
            // The right end of the first item, clear of its text.
            seen.push_back({target.GetPixel(0, 0), target.GetPixel(window.Width() - 5, 3 + 10)});
            // Only prints that draw the client area must put the menu-text colour somewhere along
            // the first item's row between the borders.
            for (int x = 3; x < window.Width() - 3 && (p.Options & PRF_CLIENT); ++x)
                inked |= target.GetPixel(x, 3 + 10) == GetSysColor(COLOR_MENUTEXT);
        }
        Screen().PressKey(VK_ESCAPE);
    });
    TrackPopupMenu(menu, TPM_RETURNCMD, 100, 100, Owner);
    DestroyMenu(menu);
    // The client area is 6 pixels smaller in each direction: 3 pixels of border on each side.
    EXPECT_EQ(client.Width(), window.Width() - 6);
    EXPECT_EQ(client.Height(), window.Height() - 6);
    ASSERT_EQ(seen.size(), std::size(prints));
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].first, prints[i].Corner) << i;
        EXPECT_EQ(seen[i].second, prints[i].ItemBackground) << i;
    }
    EXPECT_TRUE(inked);
}

} // namespace
