/*
 * Drives toolkit controls through the fixture's in-memory screen as a user would, then checks the
 * results through the controls and through the window system's own calls. The tests cover freeing
 * a form with its windows, reading and writing settings by name, message hooks, error boxes,
 * anchoring, centring, cursors, ending the program, label sizing, progress ranges, timers, popup
 * menus and inherited colours. Two text helpers of the application are checked without a running
 * fixture.
 */
#include "ToolkitFixture.h"

#include "toolkit/BitBtn.h"
#include "toolkit/ExceptionBarrier.h"
#include "toolkit/Label.h"
#include "toolkit/Panel.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/Menus.h"
#include "toolkit/Screen.h"
#include "toolkit/Timer.h"

using namespace toolkit;
using namespace toolkit::testing;

namespace {

class ControlTest : public ToolkitTest {
protected:
    // Returns a 400 by 300 form owned by the application, with its window already created, so
    // tests can read handles and client sizes straight away.
    TForm& NewForm() {
        TForm& form = base::CreateComponent<TForm>(App());
        form.SetBounds(100, 100, 400, 300);
        form.HandleNeeded();
        return form;
    }
};

// A form that keeps a record its controls write into as they go, and hands it out last.
class Recorder : public TForm {
public:
    explicit Recorder(std::vector<std::string>& out) : FOut(out) {}
    // Copies the record into the caller's vector, which outlives the form, so the test can read it
    // after the reset.
    ~Recorder() override { FOut = Gone; }
    // Filled by each Leaving label as it is destroyed.
    std::vector<std::string> Gone;

private:
    // Refers to a vector the caller owns; that vector must outlive the Recorder.
    std::vector<std::string>& FOut;
};

// A label that, when destroyed, records its name and how many controls its parent still lists; it
// requires its owner to be a Recorder and a parent to be set.
class Leaving : public TLabel {
public:
    ~Leaving() override {
        static_cast<Recorder*>(Owner())->Gone.push_back(Name() + ":" + std::to_string(Parent()->Controls().size()));
    }
};

} // namespace

TEST_F(ControlTest, AFormWhoseControlsPointBackIsFreedWhole) {
    std::vector<std::string> gone;
    auto form = base::MakeComponent<Recorder>(gone);
    auto& panel = base::CreateComponent<TPanel>(*form);
    panel.SetParent(form.get());
    for (const char* name : {"a", "b"}) {
        auto& label = base::CreateComponent<Leaving>(*form);
        label.SetName(name);
        label.SetParent(&panel);
    }
    auto& button = base::CreateComponent<TBitBtn>(*form);
    button.SetParent(&panel);
    auto& last = base::CreateComponent<Leaving>(*form);
    last.SetName("last");
    last.SetParent(form.get());
    // The handles are read before the reset so the windows can be checked as destroyed afterwards.
    winsys::HWND buttonWindow = button.Handle();
    winsys::HWND formWindow = form->Handle();
    // Freeing the form destroys last, then the button, then b and a: last sees the panel and
    // itself on the form (2), b sees a and itself because the button is already gone (2), and a
    // sees only itself (1).
    form.reset();
    // Last created goes first, each while its parent still lists it.
    EXPECT_EQ(gone, (std::vector<std::string>{"last:2", "b:2", "a:1"}));
    EXPECT_FALSE(winsys::IsWindow(buttonWindow));
    EXPECT_FALSE(winsys::IsWindow(formWindow));
}

TEST_F(ControlTest, SettingsAreReadAndWrittenByNameAsASkinDoes) {
    TForm& form = NewForm();
    auto& button = base::CreateComponent<TBitBtn>(form);
    button.SetParent(&form);
    button.SetCaption("Cerrar");
    button.Font().SetStyle({TFontStyle::fsBold});
    auto& label = base::CreateComponent<TLabel>(form);

    struct Case {
        const char* Property;
        const char* Text;
        int64_t Ordinal;
    };
    // Each row pairs a setting name with its expected text and ordinal: Font.Style reaches into
    // the font, Font and Glyph read as their class names, and Images and MultiLine read as empty
    // text and zero.
    const Case cases[] = {
        {"Caption", "Cerrar", 0}, {"Layout", "blGlyphLeft", 0}, {"Default", "False", 0},
        {"NumGlyphs", "1", 1},    {"Margin", "-1", -1},         {"Spacing", "4", 4},
        {"Font.Style", "[fsBold]", 0}, {"Font", "TFont", 0},    {"Glyph", "TPicture", 0},
        {"Images", "", 0},        {"MultiLine", "", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetStrProp(button, c.Property), c.Text) << c.Property;
        EXPECT_EQ(GetOrdProp(button, c.Property), c.Ordinal) << c.Property;
    }
    // Reading an object setting by name gives the button's own font object; the unassigned Images
    // reads as null.
    EXPECT_EQ(GetObjectProp(button, "Font"), &button.Font());
    EXPECT_EQ(GetObjectProp(button, "Images"), nullptr);

    // Text is parsed by the setting's type, so "True" sets a boolean.
    SetStrProp(label, "Transparent", "True");
    EXPECT_TRUE(label.Transparent());
    SetStrProp(button, "Flat", "True"); // a button without that setting is left alone
    SetStrProp(button, "Default", "True");
    EXPECT_TRUE(button.Default());
    // Unlike SetStrProp, SetPropValue raises EPropertyError for a setting the button lacks.
    EXPECT_THROW(SetPropValue(button, "Flat", true), EPropertyError);
}

TEST_F(ControlTest, WindowProcSeesTheMouseComeAndGoAndTheEnabledStateChange) {
    TForm& form = NewForm();
    form.Show();
    auto& button = base::CreateComponent<TBitBtn>(form);
    button.SetParent(&form);
    button.SetBounds(10, 10, 100, 30);
    int clicks = 0;
    // The count rises only when the sender passed is the button itself.
    button.OnClick = [&](base::TObject* sender) { clicks += sender == &button; };
    std::vector<UINT> seen;
    // The hook wraps the previous window procedure and passes every message on, so the button
    // keeps its behaviour while its component messages are recorded.
    TWndMethod previous = button.WindowProc;
    button.WindowProc = [&, previous](TMessage& m) {
        // Only messages from CM_BASE up to but excluding CN_BASE are kept, so ordinary window
        // traffic and notifications stay out of the record.
        if (m.Msg >= CM_BASE && m.Msg < CN_BASE)
            seen.push_back(m.Msg);
        previous(m);
    };
    Pump();
    // The two moves inside the button must give a single CM_MOUSEENTER, and the move far outside a
    // single CM_MOUSELEAVE.
    Display().MouseMove(ScreenPoint(button, 5, 5));
    Pump();
    Display().MouseMove(ScreenPoint(button, 50, 15));
    Pump();
    Display().Click(ScreenPoint(button, 50, 15));
    Pump();
    Display().MouseMove(ScreenPoint(button, 200, 200));
    Pump();
    // Disabling must send CM_ENABLEDCHANGED through the hook and also disable the real window.
    button.SetEnabled(false);
    EXPECT_EQ(seen, (std::vector<UINT>{CM_MOUSEENTER, CM_MOUSELEAVE, CM_ENABLEDCHANGED}));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(winsys::IsWindowEnabled(button.Handle()));
}

TEST_F(ControlTest, AnErrorInAHandlerIsShownAndTheProgramGoesOn) {
    TForm& form = NewForm();
    form.Show();
    auto& button = base::CreateComponent<TBitBtn>(form);
    button.SetParent(&form);
    button.SetBounds(10, 10, 100, 30);
    int clicks = 0;
    // Only the first click throws; later ones return normally, so exactly one box should appear.
    button.OnClick = [&](base::TObject*) {
        if (++clicks == 1)
            throw base::Exception("No se puede crear el archivo");
    };
    // Installs the idle handler that records each message box and presses its button, so the modal
    // box cannot block the test.
    AnswerBoxes();
    Pump();
    Display().Click(ScreenPoint(button, 50, 15));
    Pump();
    ASSERT_EQ(Boxes().size(), 1u);
    // The caption is the title derived from the fixture's executable path, and the text gains a
    // full stop because it ends in a letter.
    EXPECT_EQ(Boxes()[0].Caption, "Tarvello");
    EXPECT_EQ(Boxes()[0].Text, "No se puede crear el archivo.");
    EXPECT_EQ(Boxes()[0].Buttons, 1);
    EXPECT_TRUE(Boxes()[0].ErrorIcon);
    // Nothing is left held: the next click reaches the button again.
    EXPECT_EQ(winsys::GetCapture(), nullptr);
    EXPECT_TRUE(winsys::IsWindowEnabled(form.Handle()));
    Display().Click(ScreenPoint(button, 50, 15));
    Pump();
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(Boxes().size(), 1u);
}

TEST(ApplicationText, ErrorBoxAddsAFullStopOnlyAfterCharactersThatSortAfterIt) {
    struct Case {
        const char* Text;
        const char* Shown;
    };
    // A full stop is added when the last byte sorts after '.', as a letter, '/' or a byte above
    // 0x7F does, so bytes compare as unsigned; '.', '%', '!' and ')' do not sort after it and
    // leave the text alone, and empty text stays empty.
    const Case cases[] = {
        {"Fallo", "Fallo."},   {"Fallo.", "Fallo."}, {"50%", "50%"},  {"Listo!", "Listo!"},
        {"", ""},              {"a/", "a/."},        {"ma\xF1", "ma\xF1."}, {"(x)", "(x)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TApplication::ErrorBoxText(c.Text), c.Shown) << c.Text;
}

TEST(ApplicationText, TitleIsTheFileNameUpToItsFirstFullStopInLowerCaseAfterTheFirstLetter) {
    struct Case {
        const char* Path;
        const char* Title;
    };
    // Only the part before the first full stop of the file name is kept, its first letter as is
    // and the rest lowered: an all-capitals name becomes capital then lower case, an all-lower
    // name stays lower, and a name starting with a full stop gives empty text.
    const Case cases[] = {
        {"/opt/Tarvello.Setup.bin", "Tarvello"},
        {"build/app/TARVELLO", "Tarvello"},
        {"tarvello", "tarvello"},
        {"/x/\xC3\x81RBOL.exe", "\xC1rbol"},
        {"/x/.hidden", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TApplication::TitleFromExeName(c.Path), c.Title) << c.Path;
}

TEST_F(ControlTest, AnchoredControlsFollowTheWidthOfTheirForm) {
    TForm& form = NewForm();
    int clientWidth = form.ClientWidth();
    auto& stretched = base::CreateComponent<TProgressBar>(form);
    stretched.SetParent(&form);
    // Anchored left and right, the bar keeps 20 pixels on its left and 40 on its right, so its
    // width is the client width minus 60.
    stretched.SetBounds(20, 20, clientWidth - 60, 20);
    stretched.SetAnchors({TAnchorKind::akLeft, TAnchorKind::akTop, TAnchorKind::akRight});
    auto& moved = base::CreateComponent<TLabel>(form);
    moved.SetParent(&form);
    moved.SetAutoSize(false);
    // Anchored only to the top and right, this label keeps 10 pixels from the right edge and its
    // own 40 pixel width.
    moved.SetBounds(clientWidth - 50, 60, 40, 16);
    moved.SetAnchors({TAnchorKind::akTop, TAnchorKind::akRight});
    auto& fixed = base::CreateComponent<TLabel>(form);
    fixed.SetParent(&form);
    fixed.SetAutoSize(false);
    fixed.SetBounds(20, 90, 40, 16);

    // The form grows by 100, shrinks by 30, then returns to 400; for a grow of 100 the bar must be
    // clientWidth + 40 wide and the right-anchored label at clientWidth + 50.
    for (int grow : {100, -30, 0}) {
        winsys::RECT r;
        winsys::GetWindowRect(form.Handle(), r);
        // As a user's drag would: the window changes, the controls follow.
        winsys::MoveWindow(form.Handle(), r.left, r.top, 400 + grow, r.Height());
        EXPECT_EQ(stretched.Width(), clientWidth + grow - 60) << grow;
        winsys::RECT bar;
        // The bar's own window is measured too, so the real window must have been resized, not
        // only the control's stored width.
        winsys::GetClientRect(stretched.Handle(), bar);
        EXPECT_EQ(bar.Width(), clientWidth + grow - 60) << grow;
        EXPECT_EQ(moved.Left(), clientWidth + grow - 50) << grow;
        EXPECT_EQ(moved.Width(), 40);
        // The label left with its default anchors stays at 20,90 with its 40 by 16 size whatever
        // the form does.
        EXPECT_EQ(fixed.BoundsRect(), (winsys::RECT{20, 90, 60, 106}));
    }
}

TEST_F(ControlTest, AFormAskedToBeCentredIsCentredWhenFirstShown) {
    TForm& form = NewForm();
    form.SetPosition(TPosition::poScreenCenter);
    form.SetBounds(5, 5, 550, 450);
    form.SetCaption("Actualizar");
    form.Show();
    winsys::RECT r;
    winsys::GetWindowRect(form.Handle(), r);
    // The expected rectangle assumes a 1024 by 768 screen: a 550 by 450 window centred there
    // starts at (237, 159).
    EXPECT_EQ(r, (winsys::RECT{(1024 - 550) / 2, (768 - 450) / 2, (1024 - 550) / 2 + 550, (768 - 450) / 2 + 450}));
    EXPECT_EQ(winsys::GetWindowText(form.Handle()), "Actualizar");
    EXPECT_TRUE(Display().IsShown(form.Handle()));
    // A second showing keeps the place the user gave it.
    winsys::MoveWindow(form.Handle(), 10, 10, 550, 450);
    form.Hide();
    form.Show();
    winsys::GetWindowRect(form.Handle(), r);
    EXPECT_EQ(r.left, 10);
}

TEST_F(ControlTest, TheScreenCursorShowsEverywhereAndAControlsCursorOverIt) {
    TForm& form = NewForm();
    form.Show();
    auto& button = base::CreateComponent<TBitBtn>(form);
    button.SetParent(&form);
    button.SetBounds(10, 10, 100, 30);
    button.SetCursor(crHandPoint);
    Pump();
    Display().MouseMove(ScreenPoint(button, 20, 10));
    Pump();
    EXPECT_EQ(Display().Cursor(), winsys::IDC_HAND);
    // A screen cursor other than crDefault overrides the control's own cursor, even over the
    // button.
    Screen().SetCursor(crHourGlass);
    Display().MouseMove(ScreenPoint(button, 30, 10));
    Pump();
    EXPECT_EQ(Display().Cursor(), winsys::IDC_WAIT);
    // With the screen cursor back to crDefault, the pointer away from the button shows the arrow.
    Screen().SetCursor(crDefault);
    Display().MouseMove(ScreenPoint(button, 200, 100));
    Pump();
    EXPECT_EQ(Display().Cursor(), winsys::IDC_ARROW);
}

TEST_F(ControlTest, EndingTheProgramStopsTheHandlerAndTheLoop) {
    TForm& form = base::CreateComponent<TForm>(App());
    std::vector<std::string> steps;
    form.OnCreate = [&](base::TObject*) {
        steps.push_back("before");
        // EndProgram ends the handler at once, so the second push never runs.
        App().EndProgram();
        steps.push_back("after");
    };
    form.InitializeForm();
    // Run returns without the form ever being shown, with the application marked terminated.
    App().Run();
    EXPECT_EQ(steps, (std::vector<std::string>{"before"}));
    EXPECT_TRUE(App().Terminated());
    EXPECT_FALSE(Display().IsShown(form.Handle()));
}

TEST_F(ControlTest, ALabelSizesItselfToItsTextWithCarriageReturnsBreakingLines) {
    TForm& form = NewForm();
    auto& label = base::CreateComponent<TLabel>(form);
    label.SetParent(&form);
    label.SetCaption("Pulsa");
    // Measured on one line so the two-line caption below can be compared with it.
    int oneLine = label.Height();
    int width = label.Width();
    // The carriage return splits the caption into two lines, so the height doubles.
    label.SetCaption("Pulsa\ren el bot\xF3n de abajo");
    EXPECT_EQ(label.Height(), 2 * oneLine);
    EXPECT_GT(label.Width(), width); // the second line is the wider
    width = label.Width();
    // An auto-sized label resizes on font changes, and bold text is wider.
    label.Font().SetStyle({TFontStyle::fsBold});
    EXPECT_GT(label.Width(), width);
    // Fixed size keeps the bounds it was given.
    label.SetAutoSize(false);
    label.SetBounds(0, 0, 40, 10);
    label.SetCaption("a much longer text than before");
    EXPECT_EQ(label.BoundsRect(), (winsys::RECT{0, 0, 40, 10}));
}

TEST_F(ControlTest, AProgressBarTakes32BitPositionsWithinItsRange) {
    TForm& form = NewForm();
    auto& bar = base::CreateComponent<TProgressBar>(form);
    bar.SetParent(&form);
    // The range and positions exceed 16 bits, so the window must keep the full 32-bit value.
    bar.SetRange(0, 3'000'000);
    bar.SetPosition(2'500'000);
    EXPECT_EQ(winsys::SendMessage(bar.Handle(), winsys::PBM_GETPOS), 2'500'000);
    // Positions are clamped to the range: 4,000,000 reads back as 3,000,000 and -5 as 0.
    bar.SetPosition(4'000'000);
    EXPECT_EQ(bar.Position(), 3'000'000);
    bar.SetPosition(-5);
    EXPECT_EQ(winsys::SendMessage(bar.Handle(), winsys::PBM_GETPOS), 0);
}

TEST_F(ControlTest, ATimerTicksFromTheMessageLoopUntilDisabled) {
    TForm& form = NewForm();
    auto& timer = base::CreateComponent<TTimer>(form);
    int ticks = 0;
    timer.OnTimer = [&](base::TObject*) {
        if (++ticks == 3)
            timer.SetEnabled(false);
    };
    timer.SetInterval(5);
    // The loop below has no other exit: the idle handler terminates the application once the third
    // tick has disabled the timer.
    Display().SetIdleHandler([&] {
        if (!timer.Enabled())
            App().Terminate();
    });
    while (!App().Terminated())
        App().HandleMessage();
    EXPECT_EQ(ticks, 3);
}

TEST_F(ControlTest, APopupMenuRunsTheItemChosen) {
    TForm& form = NewForm();
    form.Show();
    auto& menu = base::CreateComponent<TPopupMenu>(form);
    std::vector<std::string> clicked;
    // The separator "-" still takes a row, giving the popup three rows.
    for (const char* caption : {" Restore ", "-", " Close "}) {
        auto& item = base::CreateComponent<TMenuItem>(form);
        item.SetCaption(caption);
        item.OnClick = [&clicked, caption](base::TObject*) { clicked.push_back(caption); };
        menu.Items().Add(item);
    }
    Display().SetIdleHandler([&] {
        winsys::HWND popup = winsys::FindWindow(winsys::WC_MENU);
        if (!popup)
            return;
        // The last of the three rows.
        winsys::RECT r;
        winsys::GetWindowRect(popup, r);
        // 20 pixels in from the left and 8 above the bottom edge lands on the last row, the one
        // captioned Close.
        Display().Click({r.left + 20, r.bottom - 8});
    });
    // Popup returns only after a choice is made, so the idle handler's click has run by the next
    // line.
    menu.Popup(300, 200);
    EXPECT_EQ(clicked, (std::vector<std::string>{" Close "}));
}

namespace {

TEST_F(ControlTest, ChildrenTakingTheParentsColourFollowItsChanges) {
    TForm& form = NewForm();
    TPanel& panel = base::CreateComponent<TPanel>(form);
    panel.SetParent(&form);
    TLabel& follows = base::CreateComponent<TLabel>(form);
    follows.SetParent(&panel);
    TLabel& own = base::CreateComponent<TLabel>(form);
    own.SetParent(&panel);
    own.SetColor(clWhite);
    // The panel now follows the form's colour; the label with a colour of its own keeps it.
    panel.SetParentColor(true);

    // The change passes through the panel to the label left at its default colour.
    form.SetColor(clMaroon);
    EXPECT_EQ(panel.Color(), clMaroon);
    EXPECT_EQ(follows.Color(), clMaroon); // through the panel
    EXPECT_EQ(own.Color(), clWhite);
}

} // namespace
