#pragma once
#include "base/Stream.h"
#include "skin/DataSkinObject.h"
#include "skin/SkinColours.h"
#include "winsys/gdi/GdiObjects.h"

#include <array>
#include <memory>
#include <string_view>
#include <vector>

namespace skin {

class TQuickIni;
class TSkinReader;

// Loads a bitmap value of the skin description: the file-name part of the value (after the last
// "\" or ":") names the entry; only the extension ".bmp" in lower case loads. A missing entry, any
// other extension, or an entry that is not a bitmap file empties the bitmap.
void LoadSkinBitmap(const TSkinReader& reader, winsys::Bitmap& bitmap, std::string_view value);

// A loaded skin in parsed form: every skin object, the title-bar buttons and the colours.
// ApplySkin rebuilds all of it, so an object whose section the new skin lacks is absent afterwards.
class TSkinModel {
public:
    static constexpr int CustomColourCount = 10;

    void ApplySkin(const TQuickIni& ini, const TSkinReader& reader);
    // Opens the skin image, parses its description (the first entry whose name contains ".ini")
    // and applies it. False, with the model untouched, when the package is refused.
    bool LoadFromImage(base::TStream& image);

    base::AnsiString SkinName;
    TSkinColours Colours{};
    std::vector<TColor> NumberedColours;
    std::array<TColor, CustomColourCount> CustomColours{};
    winsys::Brush FaceBrush;

    // Always present (possibly with empty images).
    TDataSkinBorder Left, Right, Top, Bottom;
    TDataSkinTitle Title;
    TDataSkinButton Buttons;
    std::vector<TDataSkinSysButton> SysButtons;

    // Present when the skin names their image.
    std::unique_ptr<TDataSkinBorder> Progress;
    std::unique_ptr<TDataSkinObject> MenuBar;
    std::unique_ptr<TDataSkinObject> GroupBoxEdge;
    std::unique_ptr<TDataSkinBoxLabel> GroupBox;
    std::unique_ptr<TDataSkinObject> Toolbars;
    std::unique_ptr<TDataSkinBorder> Tabs;
    std::unique_ptr<TDataSkinObject> StatusBar;
    std::unique_ptr<TDataSkinBorder> ComboButton;
    std::unique_ptr<TDataSkinObject> SunkEdge;
    std::unique_ptr<TDataSkinObject> ExtraImages;
    std::unique_ptr<TDataSkinObject> Headerbar;
    std::unique_ptr<TDataSkinObject> MenuItem;
    std::unique_ptr<TDataSkinObject> MenuBackground;
    std::unique_ptr<TDataSkinObject> Scrollbar;
    std::unique_ptr<TDataSkinObject> HorzScroll;
    std::unique_ptr<TDataSkinObject> VertScroll;
    std::unique_ptr<TDataSkinObject> HorzScrollThumb;
    std::unique_ptr<TDataSkinObject> VertScrollThumb;
    // Horz, Vert, Left, Right, Up, Down.
    std::array<std::unique_ptr<TDataSkinObject>, 6> TrackBarThumbs;
    std::unique_ptr<TDataSkinBorder> UpDownHorz;
    std::unique_ptr<TDataSkinBorder> UpDownVert;

private:
    void BuildComboComposite();
};

} // namespace skin
