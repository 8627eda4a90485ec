#pragma once
// The skin component of a window: its stored settings, the skin image stored with the layout,
// and the skin loaded from it.
#include "base/Component.h"
#include "base/Events.h"
#include "base/MemoryStream.h"
#include "base/Set.h"
#include "base/Text.h"
#include "skin/SkinModel.h"
#include "toolkit/ImageList.h"

#include <cstdint>
#include <vector>

namespace toolkit {
class TControl;
}

namespace skin {

enum class TSkinControlType {
    xcMainMenu, xcPopupMenu, xcMenuItem, xcToolbar, xcControlbar, xcCombo, xcCheckBox, xcRadioButton, xcProgress,
    xcScrollbar, xcEdit, xcButton, xcBitBtn, xcSpeedButton, xcPanel, xcGroupBox, xcStatusBar, xcTab, xcSystemMenu,
    xcFastReport
};
using TSkinControlTypes = base::Set<TSkinControlType>;

enum class TSkinOption { xoMDIScrollbar, xoMenuMerge, xoNCPaint };
using TSkinOptions = base::Set<TSkinOption>;

enum class TSkinFormType { sfMainform, sfOnlyThisForm, sfDialog };

class TQuickIni;
class TSkinReader;
class TSkinData;

// Asked before a window is skinned, with its class name; DoSkin false leaves it alone.
using TFormSkinEvent = std::function<void(base::TObject* Sender, const base::AnsiString& aName, bool& DoSkin)>;
// Lets the application supply the skinning object of a control: a TSkinControl that the handler
// creates owned by the control (so it goes with it) and leaves in SkinnedControl. ControlClass is
// the control's class name in upper case; Form is the owner whose controls are being classified.
using TSkinControlEvent =
    std::function<void(base::TComponent* Sender, TSkinData& SkinData, base::TComponent& Form, toolkit::TControl& Control,
                       const base::AnsiString& ControlClass, base::TComponent*& SkinnedControl)>;

class TSkinData : public base::TComponent {
public:
    // Every kind but the menu items and the report windows.
    static TSkinControlTypes DefaultSkinControls();

    TSkinData();
    ~TSkinData() override;

    int DisableTag = 99;
    TSkinControlTypes SkinControls = DefaultSkinControls();
    TSkinOptions Options;
    std::vector<base::AnsiString> Skin3rd;
    TSkinFormType SkinFormtype = TSkinFormType::sfMainform;
    bool MenuUpdate = true;
    bool MenuMerge = false;
    // Raised after the skin manager has carried out a command of this component.
    base::TNotifyEvent OnSkinChanged;
    TFormSkinEvent OnFormSkin;
    TSkinControlEvent OnSkinControl;
    static constexpr const char* Version = "3.02.03.07";

    bool Active() const { return FActive; }
    // While loading only recorded; afterwards the skin manager is told to skin or unskin.
    void SetActive(bool value);

    // Reads "(none)": a stored skin shows as "(Good)" only to a designer, which this program has not.
    base::AnsiString SkinStore() const { return "(none)"; }

    const base::AnsiString& SkinFile() const { return FSkinFile; }
    // Stores the name; when the file exists its bytes (a skin image) become the skin stream and
    // are loaded.
    void SetSkinFile(const base::AnsiString& name);

    // The stored property "SkinStream": a 32-bit count N, then N bytes of skin image (none when 0).
    // Reading it loads the skin at once. A count beyond the bytes that follow raises EReadError.
    void ReadSkinStream(base::TStream& stream);
    void WriteSkinStream(base::TStream& stream);
    base::TMemoryStream& SkinStream() { return FSkinStream; }

    // Decodes the skin stream and applies it. False when the package was refused: the previous
    // skin then stays and the skin stays pending.
    bool LoadSkin();
    void ApplySkin(const TQuickIni& ini, const TSkinReader& reader);
    // Set while no skin has been applied.
    bool SkinPending() const { return FSkinPending; }
    const TSkinModel& Model() const { return FModel; }
    // The window menu's 16 x 16 glyphs, one per item tag (Restore, Maximize, Minimize, Close);
    // built into the program and loaded with the component, whatever skin it applies.
    const toolkit::TImageList& MenuGlyphs() const { return FMenuGlyphs; }

    // A component that ends loading with Active set but no skin applied switches Active off; the
    // window-menu member is kept only with the frame's member, the menu items only without it.
    void Loaded() override;

private:
    bool FActive = false;
    bool FSkinPending = true;
    base::AnsiString FSkinFile;
    base::TMemoryStream FSkinStream;
    TSkinModel FModel;
    toolkit::TImageList FMenuGlyphs{16, 16};
};

// Makes TSkinData known to stored layouts (once).
void RegisterSkinClasses();

} // namespace skin
