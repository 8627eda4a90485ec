/*
 * Registers a probe component holding one setting of each kind a layout can store, then checks
 * that a form written as layout text loads into a fresh form unchanged, that layout text is read
 * as Windows-1252, and that each reading error names its line. The round trip is judged both by
 * writing the loaded copy again and comparing texts and by reading back the loaded values.
 */
#include "ToolkitFixture.h"

#include "toolkit/ClassRegistration.h"
#include "toolkit/Label.h"
#include "toolkit/Menus.h"
#include "toolkit/Panel.h"

using namespace toolkit;
using namespace toolkit::testing;

namespace {

// A component with a setting of every kind a layout can hold.
class TProbe : public base::TComponent {
public:
    // Set to -2^40 in the round trip, a value outside 32 bits.
    int64_t Big = 0;
    bool Flag = false;
    AnsiString Text;
    TAlignment Align = TAlignment::taLeftJustify;
    TFontStyles Styles;
    TColor Colour = clBtnFace;
    TFont Font;
    TBytes Blob;
    TNameList Lines;
    // Stored in a layout as the name of a published method.
    base::TNotifyEvent OnPing;
};

void RegisterProbe() {
    // Registration lasts for the whole process, so it runs only on the first fixture construction.
    static bool done = false;
    if (done)
        return;
    done = true;
    // Each entry gives a setting's layout name and how to read and write it; enumerations and sets
    // list the names the layout text uses for their values.
    TClassBuilder<TProbe, base::TComponent>("TProbe")
        .Field("Big", &TProbe::Big, 0)
        .Field("Flag", &TProbe::Flag, false)
        .Field("Text", &TProbe::Text, "")
        .Enum<TAlignment>("Align", {"taLeftJustify", "taRightJustify", "taCenter"}, [](TProbe& p) { return p.Align; },
                          [](TProbe& p, TAlignment v) { p.Align = v; }, TAlignment::taLeftJustify)
        .SetOf<TFontStyle>("Styles", {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"},
                           [](TProbe& p) { return p.Styles; }, [](TProbe& p, TFontStyles v) { p.Styles = v; })
        .Color("Colour", [](TProbe& p) { return int64_t(p.Colour); }, [](TProbe& p, int64_t v) { p.Colour = TColor(v); })
        .Object<TFont>("Font", [](TProbe& p) -> TFont& { return p.Font; })
        .Binary("Blob", [](TProbe& p) { return p.Blob; }, [](TProbe& p, const TBytes& v) { p.Blob = v; })
        .Strings("Lines", [](TProbe& p) { return p.Lines; }, [](TProbe& p, const TNameList& v) { p.Lines = v; })
        .Method("OnPing", &TProbe::OnPing);
}

class LayoutTest : public ToolkitTest {
protected:
    LayoutTest() { RegisterProbe(); }

    // Publishes a method named Ping that bumps the given counter, so OnPing can be bound by name;
    // the counter must outlive the form.
    std::unique_ptr<TForm> NewForm(int* pings) {
        auto form = base::MakeComponent<TForm>();
        form->PublishMethod("Ping", base::TNotifyEvent([pings](base::TObject*) { ++*pings; }));
        return form;
    }
};

} // namespace

TEST_F(LayoutTest, EveryKindOfSettingSurvivesARoundTrip) {
    int pings = 0;
    auto form = NewForm(&pings);
    form->SetName("Form1");
    form->SetCaption("Form1");
    auto& probe = base::CreateComponent<TProbe>(*form);
    probe.SetName("Probe");
    probe.Big = -(int64_t(1) << 40);
    probe.Flag = true;
    // Mixes characters that text quoting must keep exact: double spaces, a carriage return,
    // quotes, a backslash and bytes above 0x7F.
    probe.Text = "two  spaces\r\x80 \"quoted\" back\\slash \x81";
    probe.Align = TAlignment::taCenter;
    probe.Styles = {TFontStyle::fsBold, TFontStyle::fsStrikeOut};
    probe.Colour = clMaroon;
    probe.Font.SetName("Courier New");
    probe.Font.SetColor(TColor(0x123456));
    probe.Blob = {0, 1, 0xFE, 0xFF};
    // Includes an empty line, which must survive the round trip.
    probe.Lines = {"TEdit=edit", "", "é=\xE9"};
    auto& panel = base::CreateComponent<TPanel>(*form);
    panel.SetName("Panel1");
    panel.SetParent(form.get());
    auto& label = base::CreateComponent<TLabel>(*form);
    label.SetName("Label1");
    label.SetParent(&panel);
    label.SetAnchors({TAnchorKind::akLeft, TAnchorKind::akRight});
    label.SetCursor(crHandPoint);
    label.SetCaption("Pulsa en ....");
    auto& menu = base::CreateComponent<TPopupMenu>(*form);
    menu.SetName("Menu1");
    auto& item = base::CreateComponent<TMenuItem>(*form);
    item.SetName("Item1");
    item.SetCaption(" Close ");
    menu.Items().Add(item);
    // Binds OnPing to the form's published Ping, so the layout stores the method's name.
    form->BindMethod(probe, *FindProperty(RefOf(probe), "OnPing").Info, &probe, "Ping");

    // Writing the loaded copy again must give identical text, which checks every setting, its
    // order and its formatting at once.
    std::string text = WriteLayoutText(StoreLayout(*form));
    // The copy publishes its own Ping on the same counter, so the single call below shows the name
    // was bound again on loading.
    auto copy = NewForm(&pings);
    LoadLayout(*copy, text);
    EXPECT_EQ(WriteLayoutText(StoreLayout(*copy)), text);

    auto* loaded = dynamic_cast<TProbe*>(copy->FindComponent("Probe"));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Big, probe.Big);
    EXPECT_TRUE(loaded->Flag);
    EXPECT_EQ(loaded->Text, probe.Text);
    EXPECT_EQ(loaded->Align, TAlignment::taCenter);
    EXPECT_EQ(loaded->Styles, probe.Styles);
    EXPECT_EQ(loaded->Colour, clMaroon);
    EXPECT_EQ(loaded->Font.Name(), "Courier New");
    EXPECT_EQ(loaded->Font.Color(), TColor(0x123456));
    EXPECT_EQ(loaded->Blob, probe.Blob);
    EXPECT_EQ(loaded->Lines, probe.Lines);
    loaded->OnPing(loaded);
    EXPECT_EQ(pings, 1);
    auto* loadedLabel = dynamic_cast<TLabel*>(copy->FindComponent("Label1"));
    ASSERT_NE(loadedLabel, nullptr);
    EXPECT_EQ(loadedLabel->Parent(), copy->FindComponent("Panel1"));
    EXPECT_EQ(loadedLabel->Cursor(), crHandPoint);
    auto* loadedMenu = dynamic_cast<TPopupMenu*>(copy->FindComponent("Menu1"));
    ASSERT_EQ(loadedMenu->Items().Items().size(), 1u);
    EXPECT_EQ(loadedMenu->Items().Items()[0]->Caption(), " Close ");
    // Names rather than numbers where the value has one.
    EXPECT_NE(text.find("Colour = clMaroon"), std::string::npos);
    EXPECT_NE(text.find("Cursor = crHandPoint"), std::string::npos);
}

TEST_F(LayoutTest, TextsAreReadAsWindows1252) {
    int pings = 0;
    auto form = NewForm(&pings);
    // The layout holds a character outside ASCII plus the escapes \r and \x81; the caption must
    // hold their single Windows-1252 bytes.
    LoadLayout(*form, "TForm F {\n  Caption = \"29€ años\\r\\x81\"\n}\n");
    EXPECT_EQ(form->Caption(), "29\x80 a\xF1os\r\x81");
}

TEST_F(LayoutTest, WhatCannotBeReadIsNamedWithItsLine) {
    struct Case {
        const char* Layout;
        const char* Message;
    };
    const Case cases[] = {
        {"TForm F {\n  TNoSuchThing X {\n  }\n}", "Layout line 2: class \"TNoSuchThing\" is not registered"},
        {"TForm F {\n  TLabel L {\n    Colour = 3\n  }\n}", "Layout line 3: property \"Colour\" does not exist in class \"TLabel\""},
        {"TForm F {\n  Font.Weight = 3\n}", "Layout line 2: property \"Font.Weight\" does not exist in class \"TForm\""},
        {"TForm F {\n  Caption = \"open\n}", "Layout line 2: unterminated text"},
        {"TForm F {\n  Caption = \"\xE2\x86\x92\"\n}", "Layout line 2: text with a character that Windows-1252 lacks"},
        {"TForm F {\n\n  Left = \"ten\"\n}", "Layout line 3: invalid value for property \"Left\""},
        {"TForm F {\n  TLabel L {\n    Alignment = taMiddle\n  }\n}", "Layout line 3: Invalid value for property \"Alignment\""},
        {"TForm F {\n  OnCreate = Missing\n}", "Layout line 2: Method \"Missing\" is not published"},
        {"TForm F {\n  TProbe P {\n    Blob = bytes { 0A0 }\n  }\n}", "Layout line 3: odd number of hexadecimal digits"},
        {"TForm F {\n  Left = 1\n", "Layout line 3: \"}\" expected"},
        {"TForm F {\n  Left 1\n}", "Layout line 2: a name expected"},
        {"TLabel F {\n}", "Layout line 1: the layout is for \"TLabel\", not \"TForm\""},
    };
    for (const Case& c : cases) {
        int pings = 0;
        auto form = NewForm(&pings);
        // A load that returns counts as a failure; only ELayoutError is caught, so any other
        // exception also fails the test.
        try {
            LoadLayout(*form, c.Layout);
            ADD_FAILURE() << "no error for: " << c.Layout;
        } catch (const ELayoutError& e) {
            EXPECT_EQ(e.Message(), c.Message);
        }
    }
}
