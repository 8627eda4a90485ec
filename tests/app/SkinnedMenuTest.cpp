// The skinned window's menus: the window menu, menu windows, the menu bar and the form's own hook.
#include "SkinnedFixture.h"
#include "skin/SkinData.h"
#include "skin/SkinDraw.h"
#include "skin/SkinMessages.h"
#include "toolkit/Menus.h"
#include "toolkit/Messages.h"
#include "winsys/gdi/BitmapFile.h"
#include "winsys/user/Controls.h"
#include "winsys/user/Menus.h"

#include <fstream>
#include <iterator>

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

    // Near the right end of a menu window's first item, clear of its text: as the skin's selected
    // menu item frame has it, and as the screen shows it.
    static COLORREF SelectedItemPixel(TForm1& form, HWND menu) {
        const skin::TDataSkinObject& object = *form.SkinData1->Model().MenuItem;
        Bitmap item(ClientRect(menu).Width(), 22);
        DC dc(item);
        skin::DrawSkinImage(dc, item.Bounds(), object.Image, false, object.Tile == 1, false,
                            object.FrameCount, 2, object.Margins);
        return item.GetPixel(item.Width() - 10, 11);
    }
    COLORREF FirstItemPixel(HWND menu) const {
        RECT r;
        GetWindowRect(menu, r);
        return FScreen->Screenshot().GetPixel(r.left + 3 + ClientRect(menu).Width() - 10, r.top + 3 + 11);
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
    EXPECT_EQ(Items(menu),
              (std::vector<std::string>{" Restore ", " Maximize ", " Minimize ", "-", " Close \tShift+F4"}));
    for (int i = 0; i < GetMenuItemCount(menu); ++i)
        EXPECT_NE(GetMenuState(menu, UINT(i), MF_BYPOSITION) & MF_OWNERDRAW, 0u) << i;

    // A fixed dialog has neither box, so neither item.
    HWND dialog = CreateWindowEx(0, WC_DIALOG, "Fijo", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 100,
                                 100, 300, 200, form.Handle());
    Pump();
    ASSERT_NE(Skinned(dialog), nullptr);
    EXPECT_EQ(Items(Skinned(dialog)->WindowMenu()->Handle()),
              (std::vector<std::string>{" Restore ", "-", " Close \tShift+F4"}));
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
        skin::DrawSkinImage(backgroundDC, background.Bounds(), object.Image, false, object.Tile == 1, false,
                            1, 1, object.Margins);
        Bitmap printed(r.Width(), r.Height());
        DC printDC(printed);
        SendMessage(window, WM_PRINT, reinterpret_cast<WPARAM>(&printDC), PRF_NONCLIENT | PRF_CLIENT);
        const Bitmap shot = FScreen->Screenshot();
        for (POINT p : {POINT{0, 0}, POINT{1, r.Height() / 2}, POINT{r.Width() / 2, 2},
                        POINT{r.Width() - 2, r.Height() - 1}})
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

// The committed glyph strip, as the artwork tool drew it.
Bitmap GlyphStrip() {
    std::ifstream in(TARVELLO_ICON_ASSETS "/menu-glyphs.bmp", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    base::TMemoryStream file;
    file.WriteBuffer(bytes.data(), int64_t(bytes.size()));
    file.SetPosition(0);
    return LoadBitmapFile(file);
}

// Where the screen shows glyph k exactly in the colour ink: its non-white pixels in ink and none of
// its white ones. Every such place in the area, as top-left corners.
std::vector<POINT> GlyphPlaces(const Bitmap& shot, const RECT& area, const Bitmap& strip, int k,
                               COLORREF ink) {
    const COLORREF white = RGB(255, 255, 255);
    std::vector<POINT> places;
    for (int y = area.top; y + 16 <= area.bottom; ++y)
        for (int x = area.left; x + 16 <= area.right; ++x) {
            bool match = true;
            for (int gy = 0; gy < 16 && match; ++gy)
                for (int gx = 0; gx < 16 && match; ++gx)
                    match =
                        (strip.GetPixel(16 * k + gx, gy) != white) == (shot.GetPixel(x + gx, y + gy) == ink);
            if (match)
                places.push_back({x, y});
        }
    return places;
}

// Each item of the window menu shows the glyph its tag names, in one column left of the texts and
// in item order; the greyed Restore shows its glyph in the disabled text colour.
TEST_F(SkinnedMenuTest, TheWindowMenusItemsShowTheirGlyphs) {
    TForm1& form = ShownForm();
    Bitmap shot;
    RECT area{};
    WhenMenuShown([&](HWND window) {
        Pump();
        GetWindowRect(window, area);
        shot = FScreen->Screenshot();
        FScreen->PressKey(VK_ESCAPE);
    });
    FScreen->Click(ButtonCentre(form.Handle(), *Button(*Skinned(form.Handle()), 3)));
    Pump();
    ASSERT_FALSE(shot.Empty());

    const Bitmap strip = GlyphStrip();
    ASSERT_EQ(strip.Width(), 4 * 16);
    const COLORREF ink = strip.GetPixel(3 * 16 + 7, 7); // the centre of the X
    const COLORREF grey = ColorToRGB(form.SkinData1->Model().Colours.ButtonShadow);
    ASSERT_NE(ink, grey);
    std::vector<POINT> column;
    for (int tag :
         {TWindowMenu::tgRestore, TWindowMenu::tgMaximize, TWindowMenu::tgMinimize, TWindowMenu::tgClose}) {
        const std::vector<POINT> places =
            GlyphPlaces(shot, area, strip, tag, tag == TWindowMenu::tgRestore ? grey : ink);
        ASSERT_EQ(places.size(), 1u) << "glyph " << tag;
        column.push_back(places[0]);
    }
    EXPECT_TRUE(GlyphPlaces(shot, area, strip, TWindowMenu::tgRestore, ink).empty()); // not drawn enabled
    for (size_t i = 1; i < column.size(); ++i) {
        EXPECT_EQ(column[i].x, column[0].x);
        EXPECT_GT(column[i].y, column[i - 1].y);
    }
    EXPECT_LT(column[0].x - area.left, 16); // in the item's left margin area, clear of the text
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

TEST_F(SkinnedMenuTest, ARefreshPutsTheSkinBackAroundTheSameClientArea) {
    TForm1& form = ShownForm();
    TWinSkinForm& skinned = *Skinned(form.Handle());
    form.SetColor(clRed);
    SetFocus(form.ButComprar->Handle());
    const int builds = skinned.RegionBuilds();
    RECT before;
    GetWindowRect(form.Handle(), before);
    SendMessage(form.Handle(), skin::SKN_REFRESH);
    Pump();
    RECT after;
    GetWindowRect(form.Handle(), after);
    EXPECT_EQ(form.ClientWidth(), 534);
    EXPECT_EQ(form.ClientHeight(), 411);
    EXPECT_EQ(after, before);
    EXPECT_EQ(form.Color(), form.SkinData1->Model().Colours.ButtonFace);
    EXPECT_GT(skinned.RegionBuilds(), builds);
    EXPECT_EQ(GetFocus(), form.ButComprar->Handle());
}

TEST_F(SkinnedMenuTest, ACaptionChangeRedrawsTheCaption) {
    TForm1& form = ShownForm();
    RECT window;
    GetWindowRect(form.Handle(), window);
    // The caption's text lies in the title strip between the icon and the buttons.
    auto caption = [&] {
        const Bitmap shot = FScreen->Screenshot();
        std::vector<COLORREF> pixels;
        for (int y = 8; y < 24; ++y)
            for (int x = 40; x < 200; ++x)
                pixels.push_back(shot.GetPixel(window.left + x, window.top + y));
        return pixels;
    };
    const auto before = caption();
    SetWindowText(form.Handle(), "Otro titulo muy distinto, WWWWWWWW");
    Pump();
    EXPECT_NE(caption(), before);
}

TEST_F(SkinnedMenuTest, TheFormsContextMenuIsDrawnByTheSkin) {
    TForm1& form = Start();
    auto& menu = base::CreateComponent<TPopupMenu>(form);
    std::vector<std::string> clicked;
    for (const char* caption : {"Copiar", "-", "Pegar"}) {
        auto& item = base::CreateComponent<TMenuItem>(form);
        item.SetCaption(caption);
        item.OnClick = [&clicked, caption](base::TObject*) { clicked.push_back(caption); };
        menu.Items().Add(item);
    }
    form.Show();
    Pump();
    EXPECT_TRUE(menu.OwnerDraw);
    RECT shown{};
    COLORREF hotSeen = 0, hotWanted = 1;
    WhenMenuShown([&](HWND window) {
        GetWindowRect(window, shown);
        FScreen->MouseMove(MenuPoint(window, 0));
        Pump();
        hotWanted = SelectedItemPixel(form, window);
        hotSeen = FirstItemPixel(window);
        FScreen->Click(MenuPoint(window, 22 + 9)); // Pegar, below an item and the line
    });
    menu.Popup(300, 200);
    EXPECT_EQ(shown.Height(), 3 + 22 + 9 + 22 + 3); // the skin's measures
    EXPECT_EQ(hotSeen, hotWanted);
    EXPECT_EQ(clicked, (std::vector<std::string>{"Pegar"}));
    Skinned(form.Handle())->Detach();
    EXPECT_FALSE(menu.OwnerDraw);
}

// The program's window with a menu of two items set before it is first shown: a drop-down and a
// plain command.
class SkinnedMenuBarTest : public SkinnedMenuTest {
protected:
    static constexpr UINT Open = 101, About = 201;

    TForm1& FormWithMenu() {
        TForm1& form = Start();
        HMENU file = CreatePopupMenu();
        AppendMenu(file, MF_STRING, Open, "Abrir");
        FMenu = CreatePopupMenu();
        AppendMenu(FMenu, MF_POPUP, UINT_PTR(file), "&Archivo");
        AppendMenu(FMenu, MF_STRING, About, "A&yuda");
        SetMenu(form.Handle(), FMenu);
        // What reaches the window beneath its skin: commands, and keyboard-menu requests.
        SetWindowSubclass(form.Handle(), &FCommands,
                          [this](HWND w, UINT m, WPARAM wp, LPARAM lp, const WNDPROC& next) {
                              if (m == WM_COMMAND)
                                  FCommands.push_back(LOWORD(wp));
                              if (m == WM_SYSCOMMAND && (wp & 0xFFF0) == SC_KEYMENU)
                                  FKeyMenus.push_back(char(lp));
                              return next(w, m, wp, lp);
                          });
        form.Show();
        Pump();
        return form;
    }

    // The screen point at the centre of a menu-bar item.
    static POINT ItemCentre(HWND window, const skin::TMenuBtn& item) {
        RECT r;
        GetWindowRect(window, r);
        return {r.left + (item.Rect.left + item.Rect.right) / 2,
                r.top + (item.Rect.top + item.Rect.bottom) / 2};
    }

    HMENU FMenu = nullptr;
    std::vector<UINT> FCommands;
    std::string FKeyMenus;
};

TEST_F(SkinnedMenuBarTest, TheMenuIsDrawnInTheFrameAroundTheSameClientArea) {
    TForm1& form = FormWithMenu();
    TWinSkinForm& skinned = *Skinned(form.Handle());
    ASSERT_NE(skinned.MenuBar(), nullptr);
    EXPECT_EQ(GetMenu(form.Handle()), nullptr); // the skin draws it now
    const int bar = GetSystemMetrics(SM_CYMENU);
    EXPECT_EQ(skinned.MenuBarHeight(), bar);
    RECT window, client;
    GetWindowRect(form.Handle(), window);
    GetClientRect(form.Handle(), client);
    EXPECT_EQ(client.Width(), 534);
    EXPECT_EQ(client.Height(), 411);
    EXPECT_EQ(window.Height(), 411 + 34 + bar);
    POINT origin{0, 0};
    ClientToScreen(form.Handle(), origin);
    EXPECT_EQ(origin.y - window.top, 30 + bar);

    const auto& items = skinned.MenuBar()->Items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->Accelerator(), 'A');
    EXPECT_EQ(items[1]->Accelerator(), 'Y');
    EXPECT_EQ(items[0]->Rect.top, 30);
    EXPECT_EQ(items[0]->Rect.bottom, 30 + bar);
    EXPECT_LE(items[0]->Rect.right, items[1]->Rect.left);
    const POINT about = ItemCentre(form.Handle(), *items[1]);
    EXPECT_EQ(SendMessage(form.Handle(), WM_NCHITTEST, 0, PointToLParam(about)), HTMENU);

    // The bar's own pixels, away from the items, are the skin's menu bar.
    const Bitmap shot = FScreen->Screenshot();
    const skin::TDataSkinObject& object = *form.SkinData1->Model().MenuBar;
    Bitmap expected(window.Width() - 8, bar);
    DC expectedDC(expected);
    skin::DrawSkinImage(expectedDC, expected.Bounds(), object.Image, false, object.Tile == 1, false,
                        object.FrameCount, 1, object.Margins);
    const int x = window.Width() - 40;
    EXPECT_EQ(shot.GetPixel(window.left + x, window.top + 30 + bar / 2), expected.GetPixel(x - 4, bar / 2));

    // Hovering lights the item; a click on the plain item posts its command.
    FScreen->MouseMove(about);
    Pump();
    EXPECT_EQ(items[1]->State(), skin::TNCObject::Hot);
    FScreen->Click(about);
    Pump();
    EXPECT_EQ(FCommands, (std::vector<UINT>{About}));
}

// The drop-down is skinned and its items are drawn by the skin while it is open: the item under
// the pointer shows the skin's menu item behind it.
TEST_F(SkinnedMenuBarTest, AnItemsDropDownOpensAtItsLowerLeftCorner) {
    TForm1& form = FormWithMenu();
    TWinSkinForm& skinned = *Skinned(form.Handle());
    const skin::TMenuBtn& file = *skinned.MenuBar()->Items()[0];
    HMENU dropDown = file.DropDown();
    RECT window, shown{};
    GetWindowRect(form.Handle(), window);
    int kind = -1;
    bool open = false, menuSkinned = false, ownerDrawn = false;
    COLORREF hotSeen = 0, hotWanted = 1;
    WhenMenuShown([&](HWND menu) {
        GetWindowRect(menu, shown);
        kind = TSkinManage::Existing()->MenuKind;
        open = TSkinManage::Existing()->MenuOpen;
        menuSkinned = SendMessage(menu, skin::SKN_QUERY) == 1;
        ownerDrawn = (GetMenuState(dropDown, Open, MF_BYCOMMAND) & MF_OWNERDRAW) != 0;
        FScreen->MouseMove(MenuPoint(menu, 0));
        Pump();
        hotWanted = SelectedItemPixel(form, menu);
        hotSeen = FirstItemPixel(menu);
        FScreen->Click(MenuPoint(menu, 0)); // Abrir
    });
    FScreen->Click(ItemCentre(form.Handle(), file));
    Pump();
    EXPECT_EQ(shown.left, window.left + file.Rect.left);
    EXPECT_EQ(shown.top, window.top + file.Rect.bottom);
    EXPECT_EQ(kind, 1);
    EXPECT_TRUE(open);
    EXPECT_TRUE(menuSkinned);
    EXPECT_TRUE(ownerDrawn);
    EXPECT_EQ(hotSeen, hotWanted);
    EXPECT_EQ(GetMenuState(dropDown, Open, MF_BYCOMMAND) & MF_OWNERDRAW, 0u); // plain again
    EXPECT_FALSE(TSkinManage::Existing()->MenuOpen);
    EXPECT_EQ(TSkinManage::Existing()->MenuKind, 0);
    EXPECT_EQ(FCommands, (std::vector<UINT>{Open}));
}

TEST_F(SkinnedMenuBarTest, TheFormOpensItsItemsByAltAndLetterAndFollowsMenuChanges) {
    TForm1& form = FormWithMenu();
    TWinSkinForm& skinned = *Skinned(form.Handle());
    constexpr LPARAM alt = 0x20000000;
    EXPECT_EQ(SendMessage(form.Handle(), CM_DIALOGCHAR, 'y', 0), 0); // a letter without Alt is not a menu's
    EXPECT_EQ(SendMessage(form.Handle(), CM_DIALOGCHAR, 'y', alt), 1);
    bool dropped = false;
    WhenMenuShown([&](HWND) {
        dropped = true;
        FScreen->PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(SendMessage(form.Handle(), CM_DIALOGCHAR, 'a', alt), 1);
    Pump();
    EXPECT_TRUE(dropped);
    EXPECT_EQ(FCommands, (std::vector<UINT>{About}));

    AppendMenu(FMenu, MF_STRING, 301, "&Salir");
    SendMessage(form.Handle(), CM_MENUCHANGED);
    ASSERT_EQ(skinned.MenuBar()->Items().size(), 3u);
    EXPECT_EQ(skinned.MenuBar()->Items()[2]->Accelerator(), 'S');
}

// Alt and a letter typed on the keyboard reach the form, also from its focused control: an item's letter
// opens that item's drop-down, another letter opens nothing and leaves the window as it was.
TEST_F(SkinnedMenuBarTest, AltAndAnItemsLetterTypedOpensItsDropDown) {
    TForm1& form = FormWithMenu();
    struct Case {
        HWND focus;
        char letter;
        int drops;
    };
    const HMENU file = Skinned(form.Handle())->MenuBar()->Items()[0]->DropDown();
    const HWND button = form.BitBtn1->Handle();
    for (auto [focus, letter, drops] : {Case{form.Handle(), 'z', 0}, Case{form.Handle(), 'a', 1},
                                        Case{button, 'A', 1}, Case{button, 'q', 0}}) {
        SetFocus(focus);
        ASSERT_EQ(GetFocus(), focus);
        int shown = 0;
        bool fileShown = false;
        WhenMenuShown([&](HWND) {
            ++shown;
            fileShown = (GetMenuState(file, Open, MF_BYCOMMAND) & MF_OWNERDRAW) != 0; // drawn by the skin
            FScreen->PressKey(VK_ESCAPE);
        });
        FScreen->KeyDown(VK_MENU);
        FScreen->Type(std::string(1, letter));
        FScreen->KeyUp(VK_MENU);
        Pump();
        EXPECT_EQ(shown, drops) << letter;
        EXPECT_EQ(fileShown, drops == 1) << letter;
        EXPECT_TRUE(IsWindowVisible(form.Handle())) << letter;
        EXPECT_EQ(FindWindow(WC_MENU), nullptr) << letter;
    }
    EXPECT_EQ(FCommands, (std::vector<UINT>{})); // "Archivo" only drops down
}

// Alt alone and Alt with an item's letter are kept from a keyboard menu the bar does not have;
// space, "-" and other letters go on.
TEST_F(SkinnedMenuBarTest, KeyboardMenuRequestsForTheBarAreSwallowed) {
    TForm1& form = FormWithMenu();
    for (char key : std::string("\0aYz -", 6))
        SendMessage(form.Handle(), WM_SYSCOMMAND, SC_KEYMENU, LPARAM(key));
    EXPECT_EQ(FKeyMenus, "z -");
}

TEST_F(SkinnedMenuBarTest, DetachingGivesTheMenuBackAroundTheSameClientArea) {
    TForm1& form = FormWithMenu();
    Skinned(form.Handle())->Detach();
    Pump();
    EXPECT_EQ(GetMenu(form.Handle()), FMenu);
    EXPECT_EQ(form.ClientWidth(), 534);
    EXPECT_EQ(form.ClientHeight(), 411);
}

} // namespace
