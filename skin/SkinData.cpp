/*
 * Implements the skin component, which holds one window's skin settings and its skin image. The
 * image bytes reach the memory stream FSkinStream in two ways: from a file through SetSkinFile, or
 * from the stored "SkinStream" property through ReadSkinStream. Either way LoadSkin then decodes
 * them into FModel, and FSkinPending records whether a skin has been applied. SetActive and Loaded
 * work through the shared TSkinManage instance: they register the component, install the hook and
 * post activate or deactivate commands. The destructor unregisters the component and releases the
 * manager once no skins remain. RegisterSkinClasses describes the stored properties so that
 * layouts can read and write them.
 */
#include "skin/SkinData.h"

#include "base/FileStream.h"
#include "base/MemoryStream.h"
#include "skin/Skin3rd.h"
#include "skin/SkinManage.h"
#include "toolkit/ClassRegistration.h"
#include "toolkit/Form.h"
#include "winsys/gdi/BitmapFile.h"

#include <filesystem>

namespace skin {

// The loop includes every enumerator from 0 through xcFastReport, which is the last of the enum's
// 20 values, so it relies on the enumerators being consecutive from 0.
TSkinControlTypes TSkinData::DefaultSkinControls() {
    TSkinControlTypes all;
    for (int i = 0; i <= int(TSkinControlType::xcFastReport); ++i)
        all.Include(TSkinControlType(i));
    return all - TSkinControlTypes{TSkinControlType::xcMenuItem, TSkinControlType::xcFastReport};
}

// The bytes of assets/icons/menu-glyphs.bmp, put in by the build.
extern const std::string_view MenuGlyphsFile;

TSkinData::TSkinData() : Skin3rd(DefaultSkin3rd()) {
    base::TMemoryStream file;
    file.WriteBuffer(MenuGlyphsFile.data(), int64_t(MenuGlyphsFile.size()));
    // WriteBuffer leaves the position at the end; without the rewind LoadBitmapFile would find
    // nothing to read.
    file.SetPosition(0);
    FMenuGlyphs.Assign(winsys::LoadBitmapFile(file), winsys::RGB(255, 255, 255));
}

TSkinData::~TSkinData() {
    // Only a manager that already exists is touched; a component destroyed when there is none does
    // nothing here.
    if (TSkinManage* manager = TSkinManage::Existing()) {
        manager->UnregisterSkinData(*this);
        // The last component takes the manager and its hook with it, before the window system goes.
        if (!manager->HasSkins())
            TSkinManage::Release();
    }
}

void TSkinData::SetActive(bool value) {
    TSkinManage* manager = TSkinManage::Existing();
    // In each of these cases (loading, no manager, an unchanged value, or a dialog component) only
    // the field is recorded and no command is posted.
    if (ComponentState().Contains(base::TComponentStateItem::csLoading) || !manager || value == FActive ||
        SkinFormtype == TSkinFormType::sfDialog) {
        FActive = value;
        return;
    }
    FActive = value;
    // Activating while no skin has been applied posts nothing, yet Active stays true.
    if (value && FSkinPending)
        return;
    if (value)
        manager->MarkStarted();
    manager->PostCommand(value ? TSkinManage::cmActivate : TSkinManage::cmDeactivate, 250, this);
}

void TSkinData::SetSkinFile(const base::AnsiString& name) {
    FSkinFile = name;
    // Pending is set before the file is checked, so an empty or missing name leaves the component
    // pending while the previous stream is kept unchanged.
    FSkinPending = true;
    const std::string path = base::AnsiToUtf8(name);
    // is_regular_file also turns away directories, so only an existing plain file replaces the
    // stream.
    if (path.empty() || !std::filesystem::is_regular_file(path))
        return;
    base::TFileStream file(path, base::fmOpenRead | base::fmShareDenyNone);
    FSkinStream.Clear();
    FSkinStream.CopyFrom(file, 0);
    LoadSkin();
}

void TSkinData::ReadSkinStream(base::TStream& stream) {
    int32_t count = 0;
    // Example: a count of 5 followed by only 3 bytes throws EReadError before SetSize runs. A
    // count of 0 or less returns at once, leaving the previous stream and skin as they were.
    stream.ReadBuffer(&count, sizeof count);
    if (count <= 0)
        return;
    // The count is checked against what follows before any memory is taken for it.
    if (count > stream.Size() - stream.Position())
        throw base::EReadError(base::SReadError);
    FSkinStream.SetSize(count);
    FSkinStream.SetPosition(0);
    stream.ReadBuffer(FSkinStream.Memory(), count);
    LoadSkin();
}

void TSkinData::WriteSkinStream(base::TStream& stream) {
    // An empty stream writes a count of 0, which ReadSkinStream reads back as nothing at all.
    const int32_t count = int32_t(FSkinStream.Size());
    stream.WriteBuffer(&count, sizeof count);
    stream.WriteBuffer(FSkinStream.Memory(), count);
}

bool TSkinData::LoadSkin() {
    FSkinPending = true;
    if (!FModel.LoadFromImage(FSkinStream))
        return false;
    FSkinPending = false;
    return true;
}

void TSkinData::ApplySkin(const TQuickIni& ini, const TSkinReader& reader) {
    // Unlike LoadSkin, this clears pending in every case, with no check on the result.
    FModel.ApplySkin(ini, reader);
    FSkinPending = false;
}

void TSkinData::Loaded() {
    base::TComponent::Loaded();
    // Turning Active off here also keeps the main-form branch below from posting an activate
    // command.
    if (SkinFormtype == TSkinFormType::sfMainform && FActive && FSkinPending)
        FActive = false;
    if (winsys::Desktop::Running()) {
        TSkinManage& manager = TSkinManage::Instance();
        manager.RegisterSkinData(*this);
        // A dialog component goes to the else branch as well, so its owner form is skinned at
        // once.
        if (SkinFormtype == TSkinFormType::sfMainform) {
            manager.InstallHook();
            if (FActive)
                manager.PostCommand(TSkinManage::cmActivate, 250, this);
        } else {
            manager.Enabled = true;
            manager.MarkStarted();
            if (SkinFormtype == TSkinFormType::sfOnlyThisForm)
                manager.SkinOwnerForm(*this);
            else if (toolkit::TForm* owner = TSkinManage::OwnerForm(*this))
                manager.SkinForm(*owner);
        }
    }
    // Both exclusions happen whether or not the desktop is running.
    if (SkinControls.Contains(TSkinControlType::xcMainMenu))
        SkinControls.Exclude(TSkinControlType::xcMenuItem);
    else
        SkinControls.Exclude(TSkinControlType::xcSystemMenu);
}

void RegisterSkinClasses() {
    // The static flag makes repeated calls do nothing after the first.
    static bool done = false;
    if (done)
        return;
    done = true;
    using toolkit::TClassBuilder;
    // The defaults given here match the member initialisers. The setters of SkinStore and Version
    // discard their value, so stored values for those two have no effect.
    TClassBuilder<TSkinData, base::TComponent>("TSkinData")
        .Boolean("Active", [](TSkinData& s) { return s.Active(); }, [](TSkinData& s, bool v) { s.SetActive(v); }, false)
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
                 [](TSkinData& s, const toolkit::TNameList& v) { s.Skin3rd = v; })
        .String("SkinFile", [](TSkinData& s) { return s.SkinFile(); },
                [](TSkinData& s, const base::AnsiString& v) { s.SetSkinFile(v); }, base::AnsiString())
        .String("SkinStore", [](TSkinData& s) { return s.SkinStore(); }, [](TSkinData&, const base::AnsiString&) {},
                base::AnsiString("(none)"))
        .Enum<TSkinFormType>("SkinFormtype", {"sfMainform", "sfOnlyThisForm", "sfDialog"},
                             [](TSkinData& s) { return s.SkinFormtype; },
                             [](TSkinData& s, TSkinFormType v) { s.SkinFormtype = v; }, TSkinFormType::sfMainform)
        .String("Version", [](TSkinData&) { return base::AnsiString(TSkinData::Version); },
                [](TSkinData&, const base::AnsiString&) {}, base::AnsiString(TSkinData::Version))
        .Field("MenuUpdate", &TSkinData::MenuUpdate, true)
        .Field("MenuMerge", &TSkinData::MenuMerge, false)
        .Binary("SkinStream",
                [](TSkinData& s) {
                    base::TMemoryStream out;
                    // The stored bytes are therefore the 32-bit count followed by the image,
                    // exactly as ReadSkinStream expects.
                    s.WriteSkinStream(out);
                    return toolkit::TBytes(out.Memory(), out.Memory() + out.Size());
                },
                [](TSkinData& s, const toolkit::TBytes& v) {
                    base::TMemoryStream in;
                    in.WriteBuffer(v.data(), int64_t(v.size()));
                    in.SetPosition(0);
                    // Reading the property loads the skin while the layout is still being read.
                    s.ReadSkinStream(in);
                });
}

} // namespace skin
