#include "skin/SkinData.h"

#include "toolkit/ClassRegistration.h"

namespace skin {

TSkinControlTypes TSkinData::DefaultSkinControls() {
    TSkinControlTypes all;
    for (int i = 0; i <= int(TSkinControlType::xcFastReport); ++i)
        all.Include(TSkinControlType(i));
    return all - TSkinControlTypes{TSkinControlType::xcMenuItem, TSkinControlType::xcFastReport};
}

void RegisterSkinClasses() {
    static bool done = false;
    if (done)
        return;
    done = true;
    using toolkit::TClassBuilder;
    TClassBuilder<TSkinData, base::TComponent>("TSkinData")
        .Field("Active", &TSkinData::Active, false)
        .Field("DisableTag", &TSkinData::DisableTag, 99)
        .SetOf<TSkinControlType>(
            "SkinControls",
            {"xcMainMenu", "xcPopupMenu", "xcMenuItem", "xcToolbar", "xcControlbar", "xcCombo", "xcCheckBox",
             "xcRadioButton", "xcProgress", "xcScrollbar", "xcEdit", "xcButton", "xcBitBtn", "xcSpeedButton", "xcPanel",
             "xcGroupBox", "xcStatusBar", "xcTab", "xcSystemMenu", "xcFastReport"},
            [](TSkinData& s) { return s.SkinControls; }, [](TSkinData& s, TSkinControlTypes v) { s.SkinControls = v; },
            TSkinData::DefaultSkinControls())
        .SetOf<TSkinOption>("Options", {"xoMDIScrollbar", "xoMenuMerge", "xoNCPaint"},
                            [](TSkinData& s) { return s.Options; }, [](TSkinData& s, TSkinOptions v) { s.Options = v; },
                            TSkinOptions{})
        .Strings("Skin3rd", [](TSkinData& s) { return s.Skin3rd; },
                 [](TSkinData& s, const toolkit::TIdentList& v) { s.Skin3rd = v; })
        .Field("SkinFile", &TSkinData::SkinFile, "")
        .Field("SkinStore", &TSkinData::SkinStore, "(none)")
        .Enum<TSkinFormType>("SkinFormtype", {"sfMainform", "sfOnlyThisForm", "sfDialog"},
                             [](TSkinData& s) { return s.SkinFormtype; },
                             [](TSkinData& s, TSkinFormType v) { s.SkinFormtype = v; }, TSkinFormType::sfMainform)
        .Field("MenuUpdate", &TSkinData::MenuUpdate, true)
        .Field("MenuMerge", &TSkinData::MenuMerge, false)
        .String("Version", [](TSkinData&) { return base::AnsiString(TSkinData::Version); },
                [](TSkinData&, const base::AnsiString&) {}, base::AnsiString(TSkinData::Version))
        .Binary("SkinStream", [](TSkinData& s) { return s.SkinStream(); },
                [](TSkinData& s, const toolkit::TBytes& v) { s.SetSkinStream(v); });
}

} // namespace skin
