/*
 * Builds a skin's drawing model from a skin package: an INI-style description plus bitmap entries
 * read through a TSkinReader. LoadFromImage opens the package, takes its first .ini entry and
 * hands it to ApplySkin. ApplySkin reads the borders, colours, buttons, title and each optional
 * object through the local TSkinLoader, and a section that names no image gives no object. Bitmap
 * values go through LoadSkinBitmap, which turns any missing or damaged entry into an empty bitmap.
 * ApplySkin ends by compositing the sunken edge and the combo button into one strip and making the
 * face brush.
 */
#include "skin/SkinModel.h"

#include "skin/QuickIni.h"
#include "skin/SkinDraw.h"
#include "skin/SkinReader.h"
#include "winsys/gdi/BitmapFile.h"
#include "winsys/gdi/GdiError.h"
#include "winsys/gdi/Shapes.h"
#include "winsys/user/User.h"

#include <algorithm>
#include <string>
#include <type_traits>

namespace skin {

using winsys::Bitmap;
using winsys::RECT;

void LoadSkinBitmap(const TSkinReader& reader, Bitmap& bitmap, std::string_view value) {
    // The bitmap is cleared first, so every early return leaves it empty rather than holding the
    // previous image.
    bitmap = Bitmap();
    // Only the file name after the last backslash or colon is looked up in the package.
    const size_t slash = value.find_last_of("\\:");
    const std::string_view name = slash == std::string_view::npos ? value : value.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    // Only names with the exact lower-case .bmp extension are loaded.
    if (name.empty() || dot == std::string_view::npos || name.substr(dot) != ".bmp")
        return;
    base::TMemoryStream file;
    reader.ExtractFile(name, file);
    // An absent entry extracts nothing and leaves the bitmap empty.
    if (file.Size() == 0)
        return;
    try {
        bitmap = winsys::LoadBitmapFile(file);
    } catch (const winsys::EGdiError&) {
        // A damaged entry reads like a missing one, so the rest of the skin still loads.
    }
}

namespace {

Bitmap Mirrored(const Bitmap& image) {
    Bitmap mirror(image.Width(), image.Height());
    // Each scan line is copied in reverse, which flips the image left to right.
    for (int y = 0; y < image.Height(); ++y)
        std::reverse_copy(image.ScanLine(y), image.ScanLine(y) + image.Width(), mirror.ScanLine(y));
    return mirror;
}

// Reads objects from one skin description, resolving bitmap values through one package.
class TSkinLoader {
public:
    TSkinLoader(const TQuickIni& ini, const TSkinReader& reader, const TSkinColours& colours)
        : FIni(ini), FReader(reader), FColours(colours) {}

    int Int(std::string_view section, std::string_view key, int defaultValue) const {
        return FIni.ReadInteger(section, key, defaultValue);
    }
    base::AnsiString Text(std::string_view section, std::string_view key) const {
        return FIni.ReadString(section, key, "");
    }
    Bitmap Image(std::string_view section, std::string_view key) const {
        Bitmap bitmap;
        LoadSkinBitmap(FReader, bitmap, Text(section, key));
        return bitmap;
    }
    // Values above 1 become 0, so the key reads as 0 or 1, while negatives pass through unchanged.
    static int TileValue(int value) { return value > 1 ? 0 : value; }

    void Border(TDataSkinBorder& border, const std::string& name) const {
        const char* s = "Personality";
        border = TDataSkinBorder();
        border.Name = name;
        border.Image = Image(s, name);
        const int first = Int(s, name + "TopHeight", 0), second = Int(s, name + "BotHeight", 0);
        // Side borders take their top and bottom heights as vertical margins. The top and bottom
        // borders use the same two keys as left and right margins.
        if (name == "Left" || name == "Right")
            border.Margins = {0, first, 0, second};
        else
            border.Margins = {first, 0, second, 0};
        border.FrameCount = Int(s, name + "Frame", 1);
        // A missing Stretch key reads as 1 and so sets Tile to 1.
        border.Tile = TileValue(Int(s, name + "Stretch", 1));
        border.Trans = Int(s, name + "Trans", 1);
    }

    // Margins, transparency, tiling and the three state colours, as most sections give them.
    void Common(TDataSkinObject& object, std::string_view section) const {
        object.Name = base::AnsiString(section);
        object.Margins = {Int(section, "LeftWidth", 0), Int(section, "TopHeight", 0), Int(section, "RightWidth", 0),
                          Int(section, "BottomHeight", 0)};
        object.Trans = Int(section, "Trans", 0);
        object.Tile = TileValue(Int(section, "Tile", 0));
        // A value of -1 marks an integer state colour that the section does not give.
        object.NormalColour = Int(section, "NormalColour", -1);
        object.MouseOverColour = Int(section, "MouseOverColour", -1);
        object.PressedColour = Int(section, "PressedColour", -1);
        // The second colours fall back to the button text colour, so Colours must be read before
        // any call reaches this.
        object.NormalColour2 = ParseColour(Text(section, "NormalColour2"), FColours.ButtonText);
        object.MouseOverColour2 = ParseColour(Text(section, "MouseOverColour2"), FColours.ButtonText);
        object.PressedColour2 = ParseColour(Text(section, "PressedColour2"), FColours.ButtonText);
    }

    // The generic, box-label and border loaders: nothing unless the section names an image.
    template <class T> std::unique_ptr<T> Object(std::string_view section, int frameCount) const {
        // An object is made only when the Image key is non-empty, even if that bitmap then fails
        // to load.
        if (Text(section, "Image").empty())
            return nullptr;
        auto object = std::make_unique<T>();
        Common(*object, section);
        object->Image = Image(section, "Image");
        object->Style = Int(section, "Style", 0);
        // The frame count comes from the caller, not from the section.
        object->FrameCount = frameCount;
        if constexpr (std::is_same_v<T, TDataSkinBoxLabel>) {
            object->BackgroundAlignment = Int(section, "BackgroundAlignment", 0);
            object->BackgroundLeftShift = Int(section, "BackgroundLeftShift", 0);
            object->BackgroundRightShift = Int(section, "BackgroundRightShift", 0);
        }
        return object;
    }

    std::unique_ptr<TDataSkinBorder> BorderObject(std::string_view section, std::string_view secondKey,
                                                  int frameCount) const {
        auto object = Object<TDataSkinBorder>(section, frameCount);
        // The second image is read only when the object exists, and it may still come out empty.
        if (object)
            object->Image2 = Image(section, secondKey);
        return object;
    }

    std::vector<TDataSkinSysButton> SysButtons() const {
        const std::vector<base::AnsiString> sections = FIni.ReadSections();
        std::vector<base::AnsiString> kept;
        // Walking backwards and inserting at the front keeps the kept sections in file order.
        for (auto it = sections.rbegin(); it != sections.rend(); ++it) {
            const std::string upper = base::UpperCase(*it);
            // These sections hold push, radio and check-box art, not title buttons.
            if (!upper.starts_with("BUTTON") || upper == "BUTTON" || upper == "BUTTONS" || upper == "BUTTON.RADIO" ||
                upper == "BUTTON.CHECKBOX")
                continue;
            // A button with action -1 is kept only when its Visibility is explicitly 0.
            if (Int(*it, "Action", 0) == -1 && Int(*it, "Visibility", -1) != 0)
                continue;
            kept.insert(kept.begin(), *it);
        }
        std::vector<TDataSkinSysButton> buttons;
        for (const base::AnsiString& section : kept) {
            TDataSkinSysButton& b = buttons.emplace_back();
            b.Name = base::UpperCase(section);
            b.Action = Int(section, "Action", 0);
            b.Align = Int(section, "Align", 0);
            b.Xcoord = Int(section, "Xcoord", 0);
            b.Ycoord = Int(section, "Ycoord", 0);
            b.Visibility = Int(section, "Visibility", 0);
            // Action -1 defaults its second visibility to -1; every other action defaults it to 0.
            b.Visibility1 = Int(section, "Visibility1", b.Action == -1 ? -1 : 0);
            b.CombineOp = Int(section, "CombineOp", -1);
            b.FrameCount = Int(section, "frame", 0);
            b.Image = Image(section, "ButtonImage");
            // Without a frame key, the count is guessed from the image shape. A 60 by 20 image
            // (ratio 3.0) gives 3 frames and a 120 by 20 image (ratio 6.0) gives 6. Negative
            // actions always take 6.
            if (b.FrameCount == 0) {
                b.FrameCount = 6;
                if (!b.Image.Empty())
                    b.FrameCount = double(b.Image.Width()) / double(b.Image.Height()) <= 3.8 ? 3 : 6;
                if (b.Action < 0)
                    b.FrameCount = 6;
                // Actions 3 and 11 drop their image when no frame count is given.
                if (b.Action == 3 || b.Action == 11)
                    b.Image = Bitmap();
            }
        }
        // The child-window buttons always follow the skin's own buttons.
        AddChildWindowButtons(buttons);
        return buttons;
    }

    // Minimise, restore and close of a maximised child window, shown in the menu bar.
    void AddChildWindowButtons(std::vector<TDataSkinSysButton>& buttons) const {
        const Bitmap strip = Image("MDICONTROLS", "Image");
        // The strip holds 12 equal cells, four per button. A 144-pixel-wide strip gives w = 12, so
        // button i copies pixels 48i to 48i+47 of each line.
        const int w = strip.Width() / 12;
        const char* names[] = {"MDIMINIMIZE", "MDIRESTORE", "MDICLOSE"};
        for (int i = 0; i < 3; ++i) {
            TDataSkinSysButton& b = buttons.emplace_back();
            b.Name = names[i];
            b.Action = 7 + i;
            b.Align = b.Visibility = b.Visibility1 = 100;
            b.FrameCount = 4;
            // With no strip, the three buttons are still added, but with no image and Xcoord left
            // unset.
            if (w > 0) {
                b.Image = Bitmap(4 * w, strip.Height());
                for (int y = 0; y < strip.Height(); ++y)
                    std::copy_n(strip.ScanLine(y) + 4 * i * w, 4 * w, b.Image.ScanLine(y));
                // These are offsets from the right. For w = 12 they are 48, 32 and 16 for
                // minimise, restore and close.
                b.Xcoord = (w + 4) * (3 - i);
            }
        }
    }

    TDataSkinButton PushButtons() const {
        const char* s = "Buttons";
        TDataSkinButton b;
        Common(b, s);
        b.Image = Image(s, "Bitmap");
        // The push-button bitmap always has five frames.
        b.FrameCount = 5;
        b.CheckImage = Image(s, "CheckButton");
        b.RadioImage = Image(s, "RadioButton");
        b.RadioFrameCount = Int(s, "RadioButtonFrame", 0);
        b.CheckFrameCount = Int(s, "CheckButtonFrame", 0);
        b.HasNormalColour2 = !Text(s, "NormalColour2").empty();
        b.HasMouseOverColour2 = !Text(s, "MouseOverColour2").empty();
        b.HasPressedColour2 = !Text(s, "PressedColour2").empty();
        auto framesOf = [](const Bitmap& image) {
            // Cells count as 13 pixels wide for images under 16 pixels high, else 16. A 52 by 13
            // image gives 4 frames, a 96 by 16 image gives 6, and anything narrower still counts
            // as 4.
            const int cell = image.Height() < 16 ? 13 : 16;
            return std::max(image.Width() / cell, 4);
        };
        if (b.RadioFrameCount == 0)
            b.RadioFrameCount = framesOf(b.RadioImage);
        if (b.CheckFrameCount == 0)
            b.CheckFrameCount = framesOf(b.CheckImage);
        return b;
    }

    TDataSkinTitle Title() const {
        const char* s = "Personality";
        TDataSkinTitle t;
        t.Name = "Title";
        t.Image = Image(s, "TextBack");
        t.FrameCount = 2;
        // The title's text shift, vertical shift and right clip go into the left, top and right
        // margins.
        t.Margins = {Int(s, "TextShift", 0), Int(s, "TextShiftVert", 0), Int(s, "TextRightClip", 0), 0};
        t.TextAlignment = Int(s, "TextAlignment", 0);
        t.Textbackground = Int(s, "Textbackground", 0);
        t.TXTBackleft = Int(s, "TXTBackleft", 0);
        t.TXTBackRight = Int(s, "TXTBackRight", 0);
        t.FontHeight = Int("Fonts", "FontHeight", 14);
        t.ActiveTextColour = TextColour("ActiveText");
        t.InactiveTextColour = TextColour("InActiveText");
        return t;
    }

    // A title colour from three keys; set only when all three are given and none is negative.
    TColor TextColour(const std::string& prefix) const {
        const int r = Int("Personality", prefix + "R", -1), g = Int("Personality", prefix + "G", -1),
                  b = Int("Personality", prefix + "B", -1);
        // If any of the three keys is missing or negative, the colour stays unset. Larger values
        // wrap modulo 256, so 300 gives 44.
        if (r < 0 || g < 0 || b < 0)
            return TitleColourNotGiven;
        return TColor(winsys::RGB(uint8_t(r % 256), uint8_t(g % 256), uint8_t(b % 256)));
    }

    std::unique_ptr<TDataSkinBorder> ProgressObject() const {
        const char* s = "Progress";
        // The progress object depends on its Bitmap key, with the chunk as its second image.
        if (Text(s, "Bitmap").empty())
            return nullptr;
        auto p = std::make_unique<TDataSkinBorder>();
        Common(*p, s);
        p->Image = Image(s, "Bitmap");
        p->Image2 = Image(s, "Chunk");
        p->Style = Int(s, "Style", 0);
        p->FrameCount = 2;
        return p;
    }

    std::unique_ptr<TDataSkinObject> MenuBarObject() const {
        const char* s = "Personality";
        if (Text(s, "MenuBar").empty())
            return nullptr;
        auto m = std::make_unique<TDataSkinObject>();
        m->Name = "MenuBar";
        m->Image = Image(s, "MenuBar");
        m->Tile = TileValue(Int(s, "TileMenu", 0));
        // The tile margins default to 1 pixel at each end.
        m->Margins = {Int(s, "TileLeftMenu", 1), 0, Int(s, "TileRightMenu", 1), 0};
        m->FrameCount = 2;
        m->NormalColour2 = m->MouseOverColour2 = m->PressedColour2 = FColours.ButtonText;
        return m;
    }

    std::vector<TColor> NumberedColours(const std::vector<base::AnsiString>& sections) const {
        std::vector<TColor> colours;
        for (const base::AnsiString& section : sections) {
            const std::string upper = base::UpperCase(section);
            // Every section starting with COLOUR, except COLOURS, adds one colour in section
            // order, defaulting to the window text colour.
            if (upper.starts_with("COLOUR") && upper != "COLOURS")
                colours.push_back(ParseColour(Text(section, "color"), FColours.WindowText));
        }
        return colours;
    }

private:
    const TQuickIni& FIni;
    const TSkinReader& FReader;
    const TSkinColours& FColours;
};

} // namespace

void TSkinModel::ApplySkin(const TQuickIni& ini, const TSkinReader& reader) {
    const std::vector<base::AnsiString> sections = ini.ReadSections();
    SkinName = ini.ReadString("TitlebarSkin", "SkinName", "");
    // The loader reads colour fallbacks through a reference to Colours, so it sees the values that
    // Colours.Read sets below.
    const TSkinLoader load(ini, reader, Colours);

    load.Border(Left, "Left");
    load.Border(Right, "Right");
    load.Border(Top, "Top");
    load.Border(Bottom, "Bottom");

    // Colours are read here: after the borders, which use no colour fallbacks, and before anything
    // that does.
    Colours.Read(ini);
    NumberedColours = load.NumberedColours(sections);
    // Each key from Color0 to Color(CustomColourCount-1) in Customcolors becomes white when
    // absent.
    for (int i = 0; i < CustomColourCount; ++i)
        CustomColours[size_t(i)] = ParseColour(ini.ReadString("Customcolors", std::string("Color") + std::to_string(i), ""), toolkit::clWhite);

    SysButtons = load.SysButtons();
    Buttons = load.PushButtons();
    Title = load.Title();
    Progress = load.ProgressObject();
    MenuBar = load.MenuBarObject();

    GroupBoxEdge = load.Object<TDataSkinObject>("GroupBoxEdge", 2);
    GroupBox = load.Object<TDataSkinBoxLabel>("GroupBox", 1);
    Toolbars = load.Object<TDataSkinObject>("Toolbars", 5);
    Tabs = load.BorderObject("Tabs", "Border", 5);
    StatusBar = load.Object<TDataSkinObject>("StatusBarEdges", 3);
    ComboButton = load.Object<TDataSkinBorder>("ComboButton", 4);
    // The mirrored copy is taken before BuildComboComposite replaces Image with the composite
    // strip.
    if (ComboButton && !ComboButton->Image.Empty())
        ComboButton->Image2 = Mirrored(ComboButton->Image);
    SunkEdge = load.Object<TDataSkinObject>("SunkEdge", 4);
    ExtraImages = load.Object<TDataSkinObject>("ExtraImages", 5);
    Headerbar = load.Object<TDataSkinObject>("Headerbar", 5);
    MenuItem = load.Object<TDataSkinObject>("MenuItem", 5);
    MenuBackground = load.Object<TDataSkinObject>("MenuBackground", 1);
    Scrollbar = load.Object<TDataSkinObject>("Scrollbar", 23);
    HorzScroll = load.Object<TDataSkinObject>("HorzScroll", 4);
    VertScroll = load.Object<TDataSkinObject>("VertScroll", 4);
    // The scroll thumbs read their frame count from their own section, defaulting to 3.
    HorzScrollThumb = load.Object<TDataSkinObject>("HorzScrollThumb", load.Int("HorzScrollThumb", "FrameCount", 3));
    VertScrollThumb = load.Object<TDataSkinObject>("VertScrollThumb", load.Int("VertScrollThumb", "FrameCount", 3));
    const char* thumbs[] = {"Trackbar.ThumbHorz", "Trackbar.ThumbVert", "Trackbar.ThumbLeft",
                            "Trackbar.ThumbRight", "Trackbar.ThumbUp",   "Trackbar.ThumbDown"};
    // The thumbs are indexed in step with the six section names above.
    for (size_t i = 0; i < TrackBarThumbs.size(); ++i)
        TrackBarThumbs[i] = load.Object<TDataSkinObject>(thumbs[i], 5);
    UpDownHorz = load.BorderObject("UpDown.Horz", "GlyphImage", 8);
    UpDownVert = load.BorderObject("UpDown.Vert", "GlyphImage", 8);

    // Needs SunkEdge, ComboButton and ExtraImages already loaded.
    BuildComboComposite();
    // Made after Colours.Read so it uses the skin's face colour.
    FaceBrush = winsys::CreateSolidBrush(toolkit::ColorToRGB(Colours.ButtonFace));
}

bool TSkinModel::LoadFromImage(base::TStream& image) {
    TSkinReader reader;
    // Only a package that fails to open returns false. The first .ini entry found serves as the
    // description.
    if (!reader.OpenPackage(image))
        return false;
    base::TMemoryStream description;
    base::AnsiString name;
    reader.ExtractFirstMatch(".ini", description, name);
    TQuickIni ini;
    ini.LoadFromStream(&description);
    ApplySkin(ini, reader);
    return true;
}

// One strip in which every state of a whole combo box is drawn: the sunken edge with the button
// at its right end. The combo button then paints left-to-right combos and the mirrored strip, as
// the sunken edge, right-to-left ones.
void TSkinModel::BuildComboComposite() {
    // Both objects are needed; otherwise each keeps its own image.
    if (!SunkEdge || !ComboButton)
        return;
    constexpr int CellWidth = 50, CellHeight = 21;
    // The button is two pixels wider than the system's horizontal scroll-arrow width. With
    // SM_CXHSCROLL at 17, b is 19.
    const int b = winsys::GetSystemMetrics(winsys::SM_CXHSCROLL) + 2;
    // The strip has one 50 by 21 cell per sunk-edge frame, and at least one cell.
    const int cells = std::max(SunkEdge->FrameCount, 1);
    Bitmap strip(CellWidth * cells, CellHeight);
    // The strip is pre-filled with the transparent colour, so whatever no draw covers stays
    // see-through.
    strip.Fill(SkinTransparent);
    winsys::DC dc(strip);
    for (int k = 1; k <= cells; ++k) {
        const int x = (k - 1) * CellWidth;
        DrawSkinImage(dc, {x, 0, x + CellWidth, CellHeight}, SunkEdge->Image, false, SunkEdge->Tile == 1,
                      SunkEdge->Trans == 1, SunkEdge->FrameCount, k, SunkEdge->Margins);
        // The button covers the cell's right-most b pixels. For b = 19 in the first cell, that is
        // x 31 to 50.
        const RECT button{x + CellWidth - b, 0, x + CellWidth, CellHeight};
        DrawSkinImage(dc, button, ComboButton->Image, false, ComboButton->Tile == 1, true, ComboButton->FrameCount,
                      k, ComboButton->Margins);
        // The glyph is laid over the button when the skin has extra images.
        if (ExtraImages)
            DrawSkinGlyph(dc, button, ExtraImages->Image, true, ExtraImages->FrameCount, k);
        // The inside is cleared to transparent, so only the edge and the button remain. For b = 19
        // that is x+2 to x+30 and y 2 to 18.
        winsys::FillRect(dc, {x + 2, 2, x + CellWidth - 1 - b, 18}, winsys::CreateSolidBrush(SkinTransparent));
    }
    // With style 2, the margins keep the edge and the button whole: left 2, right b+2.
    ComboButton->Style = 2;
    ComboButton->Margins = {2, SunkEdge->Margins.top, b + 2, SunkEdge->Margins.bottom};
    ComboButton->Image = strip;
    // The sunk edge gets the mirrored strip, whose button sits at the left, so its left and right
    // margins swap.
    SunkEdge->Image = Mirrored(strip);
    SunkEdge->Margins.left = b + 2;
    SunkEdge->Margins.right = 2;
}

} // namespace skin
