// The program's window under its stored skin, on the in-memory screen with injected input.
#include "SkinnedFixture.h"
#include "app/Form1.h"
#include "app/Program.h"
#include "skin/SkinButton.h"
#include "skin/SkinManage.h"
#include "skin/SkinMessages.h"
#include "tests/support/TempDir.h"
#include "toolkit/Application.h"
#include "winsys/backend/headless/HeadlessBackend.h"
#include "winsys/gdi/BitmapFile.h"
#include "winsys/user/Controls.h"
#include "winsys/user/Dialogs.h"

#include <chrono>
#include <filesystem>
#include <thread>
#include <gtest/gtest.h>

using namespace app;
using namespace toolkit;
using namespace winsys;
using skin::TSkinManage;
using skin::TWinSkinForm;

namespace {

using app::testing::SkinnedFixture;

// SkinnedWindowTest adds nothing to SkinnedFixture; every test uses the fixture's Start, Pump,
// Skinned, Button, ButtonCentre and FScreen.
class SkinnedWindowTest : public SkinnedFixture {};

TEST_F(SkinnedWindowTest, FirstActivationSkinsTheFrameAroundTheSameClientArea) {
    TForm1& form = Start();
    // The form is not skinned when Start returns; the skin attaches only once the form is shown
    // and the queued messages are pumped.
    ASSERT_EQ(Skinned(form.Handle()), nullptr);
    form.Show();
    Pump();
    TWinSkinForm* skinned = Skinned(form.Handle());
    ASSERT_NE(skinned, nullptr);
    EXPECT_EQ(skinned->LifeState(), TWinSkinForm::stSkinned);
    // SKN_QUERY answers 1 for a skinned window and 0 for one without a skin, as the tagged-form
    // and skin-off tests check.
    EXPECT_EQ(SendMessage(form.Handle(), skin::SKN_QUERY), 1);
    // Borders of 8 x 50 (two frames side by side), 56 x 60 and 56 x 8 (two frames stacked).
    EXPECT_EQ(skinned->FrameMetrics(), (RECT{4, 30, 4, 4}));
    // The client area keeps its 534 x 411 size, and the frame is added around it: 534 + 4 + 4 =
    // 542 wide and 411 + 30 + 4 = 445 high.
    RECT window, client;
    GetWindowRect(form.Handle(), window);
    GetClientRect(form.Handle(), client);
    EXPECT_EQ(client.Width(), 534);
    EXPECT_EQ(client.Height(), 411);
    EXPECT_EQ(window.Width(), 534 + 8);
    EXPECT_EQ(window.Height(), 411 + 34);
    EXPECT_EQ(skinned->Controls().size(), 4u); // three bit buttons and the bar; labels and images are not

    // Button index 0 is the close button; its centre, in screen coordinates, is one of the
    // hit-test points.
    const POINT closeAt = ButtonCentre(form.Handle(), *Button(*skinned, 0));
    struct Case {
        POINT Point;
        int Expected;
    } cases[] = {
        {{window.left + 200, window.top + 15}, HTCAPTION},
        {closeAt, HTCAPTION}, // the button itself is the skin's to answer
        {{window.left + 1, window.top + 200}, HTLEFT},
        {{window.left + 200, window.bottom - 2}, HTBOTTOM},
        {{window.left + 200, window.top + 200}, HTCLIENT},
    };
    // Each point goes through WM_NCHITTEST. With the 4/30/4/4 borders, y = 15 lies in the caption,
    // x = 1 in the left border, bottom - 2 in the bottom border and (200, 200) in the client area.
    // A failure prints the point relative to the window's top-left corner.
    for (const Case& c : cases)
        EXPECT_EQ(SendMessage(form.Handle(), WM_NCHITTEST, 0, PointToLParam(c.Point)), c.Expected)
            << c.Point.x - window.left << "," << c.Point.y - window.top;

    // The rounded corners of the borders are outside the window's shape.
    Region shape;
    // A nonzero result means the window has a region; its coordinates are window-relative, so (0,
    // 0) is the outer corner.
    ASSERT_NE(GetWindowRgn(form.Handle(), shape), 0);
    EXPECT_FALSE(shape.Contains(0, 0));
    EXPECT_TRUE(shape.Contains(window.Width() / 2, 2));
    EXPECT_TRUE(shape.Contains(window.Width() / 2, window.Height() / 2));
    // RegionBuilds counts rebuilds of the shape: a move at the same size must not rebuild it, and
    // a width change of 20 rebuilds it exactly once.
    const int builds = skinned->RegionBuilds();
    MoveWindow(form.Handle(), window.left, window.top, window.Width(), window.Height(), true);
    Pump();
    EXPECT_EQ(skinned->RegionBuilds(), builds);
    MoveWindow(form.Handle(), window.left, window.top, window.Width() + 20, window.Height(), true);
    Pump();
    EXPECT_EQ(skinned->RegionBuilds(), builds + 1);
}

TEST_F(SkinnedWindowTest, DraggingTheSkinnedCaptionMovesTheWindow) {
    TForm1& form = Start();
    form.Show();
    Pump();
    RECT before;
    GetWindowRect(form.Handle(), before);
    // The grip is the same caption point that the hit test answers with HTCAPTION.
    const POINT grip{before.left + 200, before.top + 15};
    FScreen->MouseMove(grip);
    FScreen->MouseDown(grip);
    // A pump between each injected event lets the press start the drag before the move arrives.
    Pump();
    FScreen->MouseMove({grip.x + 60, grip.y + 25});
    Pump();
    FScreen->MouseUp({grip.x + 60, grip.y + 25});
    Pump();
    RECT after;
    GetWindowRect(form.Handle(), after);
    // The window must move by exactly the mouse's offset of (60, 25).
    EXPECT_EQ(after.left - before.left, 60);
    EXPECT_EQ(after.top - before.top, 25);
}

TEST_F(SkinnedWindowTest, TitleButtonsShowTheMouseAndAct) {
    TForm1& form = Start();
    form.Show();
    Pump();
    TWinSkinForm& skinned = *Skinned(form.Handle());
    // Index 3 is the window-menu icon; a dialog frame has none.
    ASSERT_NE(Button(skinned, 3), nullptr); // the window-menu icon of a normal frame
    skin::TWinSysButton& minimise = *Button(skinned, 2);
    const POINT at = ButtonCentre(form.Handle(), minimise);
    // The button is hot while hovered, pressed while the mouse is down on it, and normal after
    // release; the release over it minimises the window.
    FScreen->MouseMove(at);
    Pump();
    EXPECT_EQ(minimise.State(), skin::TNCObject::Hot);
    FScreen->MouseDown(at);
    Pump();
    EXPECT_EQ(minimise.State(), skin::TNCObject::Pressed);
    FScreen->MouseUp(at);
    Pump();
    EXPECT_EQ(minimise.State(), skin::TNCObject::Normal);
    EXPECT_TRUE(IsIconic(form.Handle()));
    // The window is restored so that the next clicks land on visible title buttons.
    ShowWindow(form.Handle(), SW_RESTORE);
    Pump();

    // Maximise, then the restore button in its place brings the window back.
    FScreen->Click(ButtonCentre(form.Handle(), *Button(skinned, 1)));
    Pump();
    EXPECT_TRUE(IsZoomed(form.Handle()));
    // Index 1 is looked up again after maximising, because the restore button now holds that slot;
    // its Visibility1 is expected to be 1 while the window is zoomed.
    skin::TWinSysButton* restore = Button(skinned, 1);
    ASSERT_NE(restore, nullptr);
    EXPECT_EQ(restore->Data().Visibility1, 1);
    FScreen->Click(ButtonCentre(form.Handle(), *restore));
    Pump();
    EXPECT_FALSE(IsZoomed(form.Handle()));

    // Leaving a button takes its hot frame away.
    skin::TWinSysButton& close = *Button(skinned, 0);
    FScreen->MouseMove(ButtonCentre(form.Handle(), close));
    Pump();
    EXPECT_EQ(close.State(), skin::TNCObject::Hot);
    RECT window;
    GetWindowRect(form.Handle(), window);
    // Moving onto the caption, away from the button, must clear its hot state.
    FScreen->MouseMove({window.left + 200, window.top + 15});
    Pump();
    EXPECT_EQ(close.State(), skin::TNCObject::Normal);

    // The handle is kept before the click. The check passes if the window is hidden or no longer
    // exists, or if the application is terminating, so any of those outcomes of closing counts.
    HWND handle = form.Handle();
    FScreen->Click(ButtonCentre(handle, close));
    Pump();
    EXPECT_FALSE(IsWindowVisible(handle) && IsWindow(handle) && !Application().Terminated());
}

// Excluding xcMainMenu from SkinControls leaves the system frame. The window stays 550 x 450, the
// size the skin-off test shows around the 534 x 411 client, while the four controls are still
// skinned.
TEST_F(SkinnedWindowTest, WithoutTheFrameMemberTheControlsAloneAreSkinned) {
    TForm1& form = Start();
    form.SkinData1->SkinControls.Exclude(skin::TSkinControlType::xcMainMenu);
    form.Show();
    Pump();
    TWinSkinForm* skinned = Skinned(form.Handle());
    ASSERT_NE(skinned, nullptr);
    EXPECT_FALSE(skinned->FrameSkinned());
    RECT window;
    GetWindowRect(form.Handle(), window);
    EXPECT_EQ(window.Width(), 550);
    EXPECT_EQ(window.Height(), 450);
    EXPECT_EQ(skinned->Controls().size(), 4u);
}

// A Tag of 99 set before showing keeps the form out of skinning: there is no skin object and
// SKN_QUERY answers 0.
TEST_F(SkinnedWindowTest, AFormTaggedNinetyNineIsLeftAlone) {
    TForm1& form = Start();
    form.SetTag(99);
    form.Show();
    Pump();
    EXPECT_EQ(Skinned(form.Handle()), nullptr);
    EXPECT_EQ(SendMessage(form.Handle(), skin::SKN_QUERY), 0);
}

// The skin wrapper is found by matching Control() against ButComprar; dynamic_cast yields null if
// that wrapper is not a bit button, and the assert then stops the test.
TEST_F(SkinnedWindowTest, BitButtonCaptionsFollowTheSkinsColours) {
    TForm1& form = Start();
    form.Show();
    Pump();
    TWinSkinForm& skinned = *Skinned(form.Handle());
    skin::TSkinBitButton* comprar = nullptr;
    for (skin::TSkinControl* c : skinned.Controls())
        if (c->Control() == form.ButComprar)
            comprar = dynamic_cast<skin::TSkinBitButton*>(c);
    ASSERT_NE(comprar, nullptr);
    using B = skin::TSkinButton;
    // The normal, hot and pressed states all use black text, while the default state keeps the
    // button's own colour.
    for (int state : {B::bsNormal, B::bsHot, B::bsPressed})
        EXPECT_EQ(comprar->TextColour(state), RGB(0, 0, 0)) << state;
    EXPECT_EQ(comprar->TextColour(B::bsDefault), RGB(128, 0, 0)); // the button's own maroon
    // A "||" in a caption becomes a CR LF line break.
    EXPECT_EQ(skin::ButtonCaptionLines("Uno||Dos"), "Uno\r\nDos");
}

TEST_F(SkinnedWindowTest, AMessageBoxGetsTheDialogFrameWidenedForItsCaption) {
    TForm1& form = Start();
    form.Show();
    Pump();
    const base::AnsiString caption = "Actualizar el Programa Tesvira: una pregunta con un titulo largo";
    // The dialog is only 200 wide, too narrow for its long caption; pumping lets it be skinned
    // with a dialog frame.
    HWND box = CreateWindowEx(0, WC_DIALOG, caption, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 300, 300,
                              200, 120, form.Handle());
    HWND ok = CreateWindowEx(0, WC_BUTTON, "OK", WS_CHILD | WS_VISIBLE, 60, 40, 80, 26, box, IDOK);
    Pump();
    TWinSkinForm* skinned = Skinned(box);
    ASSERT_NE(skinned, nullptr);
    EXPECT_EQ(skinned->FrameKind(), TWinSkinForm::fkDialog);
    EXPECT_EQ(Button(*skinned, 3), nullptr); // no window-menu icon on a dialog frame
    RECT r;
    GetWindowRect(box, r);
    // The frame is widened beyond the 200 it was created with.
    EXPECT_GT(r.Width(), 200);
    RECT okAt;
    GetWindowRect(ok, okAt);
    EXPECT_GT(okAt.left - r.left, 60); // the children moved with the widening
    // The box is destroyed so that it does not outlive the test.
    DestroyWindow(box);
}

// Saves the screen around the window, with a margin, as a PNG of the screenshots folder.
void Photograph(HeadlessBackend& screen, HWND window, const std::string& name) {
    // The copy spans the window plus 10 pixels on every side; pixel (x, y) of the copy is screen
    // pixel (r.left - 10 + x, r.top - 10 + y).
    RECT r;
    GetWindowRect(window, r);
    Bitmap shot = screen.Screenshot();
    Bitmap around(r.Width() + 20, r.Height() + 20);
    for (int y = 0; y < around.Height(); ++y)
        for (int x = 0; x < around.Width(); ++x)
            around.SetPixel(x, y, shot.GetPixel(r.left - 10 + x, r.top - 10 + y));
    std::filesystem::create_directories(SCREENSHOT_DIR);
    const std::string path = std::string(SCREENSHOT_DIR) + "/" + name;
    SavePng(around, path);
    // A file of more than 1000 bytes is taken as a sign that real image data was written.
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
}

// The picture records the skinned main window once it is shown and pumped.
TEST_F(SkinnedWindowTest, TheSkinnedWindowIsPhotographed) {
    TForm1& form = Start();
    form.Show();
    Pump();
    Photograph(*FScreen, form.Handle(), "skinned-ready.png");
}

// MessageBox is modal, so the checks run from the idle handler, which FScreen calls while the
// box's loop waits. It returns early until a dialog window exists and is fully skinned, then
// records its frame kind, takes the photograph and presses Enter, which makes MessageBox return
// IDOK.
TEST_F(SkinnedWindowTest, TheProgramsMessageBoxIsSkinnedAndPhotographed) {
    TForm1& form = Start();
    form.Show();
    Pump();
    int frameKind = -1;
    FScreen->SetIdleHandler([&] {
        HWND box = FindWindow(WC_DIALOG);
        TWinSkinForm* skinned = box ? Skinned(box) : nullptr;
        if (!skinned || skinned->LifeState() != TWinSkinForm::stSkinned)
            return;
        frameKind = skinned->FrameKind();
        Photograph(*FScreen, form.Handle(), "skinned-message.png"); // the box over the window it speaks for
        FScreen->PressKey(VK_RETURN);
    });
    EXPECT_EQ(winsys::MessageBox(form.Handle(), "No se ha podido descargar el archivo de control.",
                                 "Actualizar el Programa Tesvira", MB_OK | MB_ICONEXCLAMATION),
              IDOK);
    EXPECT_EQ(frameKind, TWinSkinForm::fkDialog);
}

} // namespace

namespace {

// The dark pixels (caption text) inside a rectangle of the client area, as a bounding box.
RECT InkBox(const Bitmap& shot, POINT origin, const RECT& area) {
    // The box starts inverted, with left at area.right and top at area.bottom, so the first dark
    // pixel sets all four edges. If no pixel is dark, left stays at or beyond right, which the
    // callers check. Results are in client coordinates; origin is added only to read the
    // screenshot.
    RECT box{area.right, area.bottom, area.left, area.top};
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            COLORREF c = shot.GetPixel(origin.x + x, origin.y + y);
            // A pixel counts as ink when its red, green and blue sum to less than 150.
            if (GetRValue(c) + GetGValue(c) + GetBValue(c) < 150) {
                box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                       std::max(box.bottom, y + 1)};
            }
        }
    return box;
}

TEST_F(SkinnedWindowTest, BitButtonsLayOutTheirCaptionsAndGlyphs) {
    TForm1& form = Start();
    // Each button is created with the form as owner and parent and placed in client coordinates.
    auto button = [&](const char* caption, RECT bounds) -> TBitBtn& {
        TBitBtn& b = base::CreateComponent<TBitBtn>(form);
        b.SetParent(&form);
        b.SetBounds(bounds.left, bounds.top, bounds.Width(), bounds.Height());
        b.SetCaption(caption);
        return b;
    };
    const RECT plainAt{10, 10, 210, 50}, linesAt{10, 60, 210, 120}, glyphAt{10, 130, 70, 170};
    TBitBtn& plain = button("Centro", plainAt);
    // Spacing 30 on a glyphless button must leave the caption centred, which the check on one
    // tests.
    plain.SetSpacing(30); // no glyph: the spacing takes no room
    button("Uno||Dos", linesAt);
    // Four 16 x 16 glyphs side by side: normal red, disabled green, pressed blue, fourth yellow.
    TBitBtn& disabled = button("", glyphAt);
    Icon glyphs(64, 16);
    const uint32_t colours[] = {0xFFF00000, 0xFF009600, 0xFF00005A, 0xFFF0F000};
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 64; ++x)
            glyphs.Set(x, y, colours[x / 16]);
    disabled.Glyph().Assign(glyphs);
    // With NumGlyphs 4, the 64-wide strip is read as four 16 x 16 images; a disabled button uses
    // the second.
    disabled.SetNumGlyphs(4);
    disabled.SetEnabled(false);
    form.Show();
    Pump();
    const Bitmap shot = FScreen->Screenshot();
    POINT origin{0, 0};
    ClientToScreen(form.Handle(), origin);
    // Shrinking each rectangle by 6 on every side keeps the button's border out of the ink search.
    auto inner = [](RECT r) { return RECT{r.left + 6, r.top + 6, r.right - 6, r.bottom - 6}; };

    const RECT one = InkBox(shot, origin, inner(plainAt));
    ASSERT_LT(one.left, one.right);
    // The caption's centre must be within 2 pixels of the button's centre at (110, 30).
    EXPECT_NEAR((one.left + one.right) / 2, (plainAt.left + plainAt.right) / 2, 2);
    EXPECT_NEAR((one.top + one.bottom) / 2, (plainAt.top + plainAt.bottom) / 2, 2);
    const RECT two = InkBox(shot, origin, inner(linesAt));
    // Two lines of text must be taller than one and a half single-line heights.
    EXPECT_GT(two.Height(), one.Height() * 3 / 2); // two lines

    // Disabled: the second glyph, in grey, centred.
    const COLORREF centre = shot.GetPixel(origin.x + glyphAt.left + 30, origin.y + glyphAt.top + 20);
    EXPECT_EQ(centre, RGB(50, 50, 50));
}

TEST_F(SkinnedWindowTest, AnEmptyOrRangelessBarShowsOnlyItsTrack) {
    TForm1& form = Start();
    form.Show();
    Pump();
    HWND bar = form.ProgressBar1->Handle();
    // Each sample takes a fresh screenshot and reads the bar at mid-height, at a fraction of its
    // width.
    auto sample = [&](double along) {
        RECT r;
        GetWindowRect(bar, r);
        return FScreen->Screenshot().GetPixel(r.left + int(r.Width() * along), r.top + r.Height() / 2);
    };
    struct Case {
        int Max;
        int Position;
        bool Filled;
    } cases[] = {{100, 0, false}, {0, 0, false}, {100, 50, true}};
    for (const Case& c : cases) {
        SendMessage(bar, PBM_SETRANGE32, 0, c.Max);
        SendMessage(bar, PBM_SETPOS, WPARAM(c.Position));
        InvalidateRect(bar, nullptr, true);
        Pump();
        EXPECT_EQ(sample(0.25) != sample(0.75), c.Filled) << c.Max << " " << c.Position;
    }
}

} // namespace

namespace {

TEST_F(SkinnedWindowTest, SwitchingTheSkinOffGivesTheSystemFrameBack) {
    TForm1& form = Start();
    form.Show();
    Pump();
    ASSERT_NE(Skinned(form.Handle()), nullptr);
    int changed = 0;
    // OnSkinChanged is counted so the test knows when switching off has taken effect.
    form.SkinData1->OnSkinChanged = [&](base::TObject*) { ++changed; };
    form.SkinData1->SetActive(false);
    // The change arrives later, so the test polls up to 100 times at 10 ms, pumping each time, and
    // stops at the first notification.
    for (int i = 0; i < 100 && changed == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        Pump();
    }
    EXPECT_EQ(changed, 1); // the command ran once, a moment after it was given
    EXPECT_EQ(Skinned(form.Handle()), nullptr);
    EXPECT_EQ(SendMessage(form.Handle(), skin::SKN_QUERY), 0);
    RECT window;
    GetWindowRect(form.Handle(), window);
    EXPECT_EQ(window.Width(), 550); // the system frame around the same client area
    EXPECT_EQ(window.Height(), 450);
    EXPECT_EQ(form.ClientWidth(), 534);
    EXPECT_EQ(form.ClientHeight(), 411);
    // The form's colour goes back to clBtnFace.
    EXPECT_EQ(form.Color(), clBtnFace);
    Region shape;
    // A result of 0 means the window no longer has a region.
    EXPECT_EQ(GetWindowRgn(form.Handle(), shape), 0);
    EXPECT_EQ(form.ButComprar->Components().size(), 0u); // the buttons' skins are gone
}

} // namespace
