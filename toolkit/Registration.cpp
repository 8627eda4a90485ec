/*
 * Registers the properties that layouts may set on each toolkit class. Each entry names a property
 * with a getter and setter, an object reached through a reference, a plain field or an event.
 * RegisterToolkitClasses runs the three groups once. It registers TFont and TPicture before the
 * classes whose Font, Icon, Picture and Glyph entries use them, and each base class before the
 * classes that name it. Where an entry ends with a value, that value matches what the class starts
 * with, as Max 100 and Step 10 do for TProgressBar.
 */
#include "toolkit/Registration.h"

#include "toolkit/BitBtn.h"
#include "toolkit/ClassRegistration.h"
#include "toolkit/Edit.h"
#include "toolkit/Form.h"
#include "toolkit/Image.h"
#include "toolkit/Label.h"
#include "toolkit/Menus.h"
#include "toolkit/Panel.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/Timer.h"

namespace toolkit {

namespace {

using base::TComponent;

// Names are listed in the order the enumerators are declared, as the BevelOuter list below follows
// TBevelCut.
const TNameList kAlignment{"taLeftJustify", "taRightJustify", "taCenter"};
const TNameList kAnchors{"akLeft", "akTop", "akRight", "akBottom"};

void RegisterGraphics() {
    // Named lets Charset be written as ANSI_CHARSET or DEFAULT_CHARSET as well as a number, and
    // does the same for Cursor below.
    TClassBuilder<TFont>("TFont")
        .Integer("Charset", [](TFont& f) { return int64_t(f.Charset()); }, [](TFont& f, int64_t v) { f.SetCharset(int(v)); })
        .Named({{"ANSI_CHARSET", ANSI_CHARSET}, {"DEFAULT_CHARSET", DEFAULT_CHARSET}})
        .Color("Color", [](TFont& f) { return int64_t(f.Color()); }, [](TFont& f, int64_t v) { f.SetColor(TColor(v)); })
        .Integer("Height", [](TFont& f) { return int64_t(f.Height()); }, [](TFont& f, int64_t v) { f.SetHeight(int(v)); })
        .String("Name", [](TFont& f) { return f.Name(); }, [](TFont& f, const AnsiString& v) { f.SetName(v); })
        .SetOf<TFontStyle>("Style", {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"},
                           [](TFont& f) { return f.Style(); }, [](TFont& f, TFontStyles v) { f.SetStyle(v); });
    // A picture is stored as its bytes alone, as a binary value.
    TClassBuilder<TPicture>("TPicture")
        .Binary("Data", [](TPicture& p) { return p.Data(); }, [](TPicture& p, const TBytes& v) { p.SetData(v); });
}

void RegisterControls() {
    // Tag sits on TComponent, which TControl, TTimer, TMenuItem and TPopupMenu all name as their
    // base.
    TClassBuilder<TComponent>("TComponent").Integer(
        "Tag", [](TComponent& c) { return int64_t(c.Tag()); }, [](TComponent& c, int64_t v) { c.SetTag(int(v)); }, 0);

    // StoredWhen goes with the entry before it: Color is stored only while ParentColor is off, and
    // Font only while ParentFont is off. A control that follows its parent therefore writes
    // neither. Anchors, Caption, Enabled, Visible and the others give starting values, while Left,
    // Top, Width and Height give none.
    TClassBuilder<TControl, TComponent>("TControl")
        .Integer("Left", [](TControl& c) { return int64_t(c.Left()); }, [](TControl& c, int64_t v) { c.SetLeft(int(v)); })
        .Integer("Top", [](TControl& c) { return int64_t(c.Top()); }, [](TControl& c, int64_t v) { c.SetTop(int(v)); })
        .Integer("Width", [](TControl& c) { return int64_t(c.Width()); }, [](TControl& c, int64_t v) { c.SetWidth(int(v)); })
        .Integer("Height", [](TControl& c) { return int64_t(c.Height()); }, [](TControl& c, int64_t v) { c.SetHeight(int(v)); })
        .SetOf<TAnchorKind>("Anchors", kAnchors, [](TControl& c) { return c.Anchors(); },
                            [](TControl& c, TAnchors v) { c.SetAnchors(v); }, TAnchors{TAnchorKind::akLeft, TAnchorKind::akTop})
        .String("Caption", [](TControl& c) { return c.Caption(); }, [](TControl& c, const AnsiString& v) { c.SetCaption(v); }, "")
        .Boolean("ParentColor", [](TControl& c) { return c.ParentColor(); }, [](TControl& c, bool v) { c.SetParentColor(v); })
        .Color("Color", [](TControl& c) { return int64_t(c.Color()); }, [](TControl& c, int64_t v) { c.SetColor(TColor(v)); })
        .StoredWhen([](TControl& c) { return !c.ParentColor(); })
        .Integer("Cursor", [](TControl& c) { return int64_t(c.Cursor()); }, [](TControl& c, int64_t v) { c.SetCursor(TCursor(v)); }, 0)
        .Named({{"crDefault", crDefault}, {"crArrow", crArrow}, {"crHourGlass", crHourGlass}, {"crHandPoint", crHandPoint}})
        .Boolean("Enabled", [](TControl& c) { return c.Enabled(); }, [](TControl& c, bool v) { c.SetEnabled(v); }, true)
        .Boolean("ParentFont", [](TControl& c) { return c.ParentFont(); }, [](TControl& c, bool v) { c.SetParentFont(v); }, true)
        .Object<TFont>("Font", [](TControl& c) -> TFont& { return c.Font(); })
        .StoredWhen([](TControl& c) { return !c.ParentFont(); })
        .Boolean("Visible", [](TControl& c) { return c.Visible(); }, [](TControl& c, bool v) { c.SetVisible(v); }, true)
        .Method("OnClick", &TControl::OnClick)
        .Method("OnMouseEnter", &TControl::OnMouseEnter)
        .Method("OnMouseLeave", &TControl::OnMouseLeave);

    // TGraphicControl adds no properties of its own.
    TClassBuilder<TGraphicControl, TControl>("TGraphicControl");
    // TabOrder starts at -1.
    TClassBuilder<TWinControl, TControl>("TWinControl")
        .Integer("TabOrder", [](TWinControl& c) { return int64_t(c.TabOrder()); },
                 [](TWinControl& c, int64_t v) { c.SetTabOrder(int(v)); }, -1);

    // ClientWidth and ClientHeight each set the client size while keeping the other dimension as
    // it stands, so either order in a layout ends with both set. PixelsPerInch and TextHeight are
    // plain fields, read and written directly.
    TClassBuilder<TForm, TWinControl>("TForm")
        .Enum<TFormBorderStyle>("BorderStyle", {"bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin"},
                                [](TForm& f) { return f.BorderStyle(); }, [](TForm& f, TFormBorderStyle v) { f.SetBorderStyle(v); },
                                TFormBorderStyle::bsSizeable)
        .SetOf<TBorderIcon>("BorderIcons", {"biSystemMenu", "biMinimize", "biMaximize", "biHelp"},
                            [](TForm& f) { return f.BorderIcons(); }, [](TForm& f, TBorderIcons v) { f.SetBorderIcons(v); },
                            TBorderIcons{TBorderIcon::biSystemMenu, TBorderIcon::biMinimize, TBorderIcon::biMaximize})
        .Object<TPicture>("Icon", [](TForm& f) -> TPicture& { return f.Icon(); })
        .Integer("ClientWidth", [](TForm& f) { return int64_t(f.ClientWidth()); },
                 [](TForm& f, int64_t v) { f.SetClientSize(int(v), f.ClientHeight()); })
        .Integer("ClientHeight", [](TForm& f) { return int64_t(f.ClientHeight()); },
                 [](TForm& f, int64_t v) { f.SetClientSize(f.ClientWidth(), int(v)); })
        .Enum<TPosition>("Position", {"poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly", "poScreenCenter"},
                         [](TForm& f) { return f.Position(); }, [](TForm& f, TPosition v) { f.SetPosition(v); },
                         TPosition::poDesigned)
        .Field("PixelsPerInch", &TForm::PixelsPerInch, 96)
        .Field("TextHeight", &TForm::TextHeight)
        .Method("OnCreate", &TForm::OnCreate)
        .Method("OnShow", &TForm::OnShow)
        .Method("OnClose", &TForm::OnClose);

    // Label and Image each register their own AutoSize, with different starting values: true for
    // the label and false for the image.
    TClassBuilder<TLabel, TGraphicControl>("TLabel")
        .Enum<TAlignment>("Alignment", kAlignment, [](TLabel& l) { return l.Alignment(); },
                          [](TLabel& l, TAlignment v) { l.SetAlignment(v); }, TAlignment::taLeftJustify)
        .Boolean("AutoSize", [](TLabel& l) { return l.AutoSize(); }, [](TLabel& l, bool v) { l.SetAutoSize(v); }, true)
        .Boolean("Transparent", [](TLabel& l) { return l.Transparent(); }, [](TLabel& l, bool v) { l.SetTransparent(v); }, false)
        .Boolean("WordWrap", [](TLabel& l) { return l.WordWrap(); }, [](TLabel& l, bool v) { l.SetWordWrap(v); }, false);

    TClassBuilder<TImage, TGraphicControl>("TImage")
        .Boolean("AutoSize", [](TImage& i) { return i.AutoSize(); }, [](TImage& i, bool v) { i.SetAutoSize(v); }, false)
        .Boolean("Center", [](TImage& i) { return i.Center(); }, [](TImage& i, bool v) { i.SetCenter(v); }, false)
        .Boolean("Stretch", [](TImage& i) { return i.Stretch(); }, [](TImage& i, bool v) { i.SetStretch(v); }, false)
        .Object<TPicture>("Picture", [](TImage& i) -> TPicture& { return i.Picture(); });

    TClassBuilder<TButton, TWinControl>("TButton")
        .Boolean("Cancel", [](TButton& b) { return b.Cancel(); }, [](TButton& b, bool v) { b.SetCancel(v); }, false)
        .Boolean("Default", [](TButton& b) { return b.Default(); }, [](TButton& b, bool v) { b.SetDefault(v); }, false);

    // Glyph is a TPicture object, like the image's Picture and the form's Icon.
    TClassBuilder<TBitBtn, TButton>("TBitBtn")
        .Object<TPicture>("Glyph", [](TBitBtn& b) -> TPicture& { return b.Glyph(); })
        .Enum<TButtonLayout>("Layout", {"blGlyphLeft", "blGlyphRight", "blGlyphTop", "blGlyphBottom"},
                             [](TBitBtn& b) { return b.Layout(); }, [](TBitBtn& b, TButtonLayout v) { b.SetLayout(v); },
                             TButtonLayout::blGlyphLeft)
        .Integer("Margin", [](TBitBtn& b) { return int64_t(b.Margin()); }, [](TBitBtn& b, int64_t v) { b.SetMargin(int(v)); }, -1)
        .Integer("NumGlyphs", [](TBitBtn& b) { return int64_t(b.NumGlyphs()); },
                 [](TBitBtn& b, int64_t v) { b.SetNumGlyphs(int(v)); }, 1)
        .Integer("Spacing", [](TBitBtn& b) { return int64_t(b.Spacing()); }, [](TBitBtn& b, int64_t v) { b.SetSpacing(int(v)); }, 4);

    // Values are narrowed to 32 bits before they reach the setters. Min and Max each go through
    // SetRange, and Position is clamped to the range.
    TClassBuilder<TProgressBar, TWinControl>("TProgressBar")
        .Integer("Min", [](TProgressBar& p) { return int64_t(p.Min()); }, [](TProgressBar& p, int64_t v) { p.SetMin(int32_t(v)); }, 0)
        .Integer("Max", [](TProgressBar& p) { return int64_t(p.Max()); }, [](TProgressBar& p, int64_t v) { p.SetMax(int32_t(v)); }, 100)
        .Integer("Position", [](TProgressBar& p) { return int64_t(p.Position()); },
                 [](TProgressBar& p, int64_t v) { p.SetPosition(int32_t(v)); }, 0)
        .Boolean("Smooth", [](TProgressBar& p) { return p.Smooth(); }, [](TProgressBar& p, bool v) { p.SetSmooth(v); }, false)
        .Integer("Step", [](TProgressBar& p) { return int64_t(p.Step()); }, [](TProgressBar& p, int64_t v) { p.SetStep(int(v)); }, 10);

    // BevelOuter starts raised, matching FBevelOuter.
    TClassBuilder<TPanel, TWinControl>("TPanel").Enum<TBevelCut>(
        "BevelOuter", {"bvNone", "bvLowered", "bvRaised", "bvSpace"}, [](TPanel& p) { return p.BevelOuter(); },
        [](TPanel& p, TBevelCut v) { p.SetBevelOuter(v); }, TBevelCut::bvRaised);

    TClassBuilder<TEdit, TWinControl>("TEdit")
        .Integer("MaxLength", [](TEdit& e) { return int64_t(e.MaxLength()); }, [](TEdit& e, int64_t v) { e.SetMaxLength(int(v)); }, 0)
        .Method("OnChange", &TEdit::OnChange);
}

void RegisterComponents() {
    // Interval starts at 1000 and is narrowed to unsigned.
    TClassBuilder<TTimer, TComponent>("TTimer")
        .Boolean("Enabled", [](TTimer& t) { return t.Enabled(); }, [](TTimer& t, bool v) { t.SetEnabled(v); }, true)
        .Integer("Interval", [](TTimer& t) { return int64_t(t.Interval()); },
                 [](TTimer& t, int64_t v) { t.SetInterval(unsigned(v)); }, 1000)
        .Method("OnTimer", &TTimer::OnTimer);

    // Menu item flags are fields set directly, and BuildMenu reads them only when the menu pops
    // up. Caption goes through SetCaption, and a caption of "-" makes the item a separator.
    TClassBuilder<TMenuItem, TComponent>("TMenuItem")
        .String("Caption", [](TMenuItem& m) { return m.Caption(); }, [](TMenuItem& m, const AnsiString& v) { m.SetCaption(v); }, "")
        .Field("Checked", &TMenuItem::Checked, false)
        .Field("Enabled", &TMenuItem::Enabled, true)
        .Field("ImageIndex", &TMenuItem::ImageIndex, -1)
        .Field("ShortCut", &TMenuItem::ShortCut, "")
        .Field("Visible", &TMenuItem::Visible, true)
        .Method("OnClick", &TMenuItem::OnClick);

    // The popup menu registers no item list of its own. Its nested items reach its root item
    // through AdoptChild.
    TClassBuilder<TPopupMenu, TComponent>("TPopupMenu")
        .Field("OwnerDraw", &TPopupMenu::OwnerDraw, false)
        .Method("OnPopup", &TPopupMenu::OnPopup);
}

} // namespace

// The flag is set before registering, so a second call returns at once, even one made during
// registration.
void RegisterToolkitClasses() {
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    RegisterGraphics();
    RegisterControls();
    RegisterComponents();
}

} // namespace toolkit
