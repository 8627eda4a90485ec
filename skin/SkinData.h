#pragma once
// The skin component of a window: its stored settings and the skin image stored with the layout.
#include "base/Component.h"
#include "base/Set.h"
#include "base/Text.h"

#include <cstdint>
#include <vector>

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

class TSkinData : public base::TComponent {
public:
    // Every kind but the menu items and the report windows.
    static TSkinControlTypes DefaultSkinControls();

    bool Active = false;
    int DisableTag = 99;
    TSkinControlTypes SkinControls = DefaultSkinControls();
    TSkinOptions Options;
    std::vector<base::AnsiString> Skin3rd;
    base::AnsiString SkinFile;
    base::AnsiString SkinStore = "(none)";
    TSkinFormType SkinFormtype = TSkinFormType::sfMainform;
    bool MenuUpdate = true;
    bool MenuMerge = false;
    static constexpr const char* Version = "3.02.03.07";

    // The "SkinStream" value as stored: a 32-bit little-endian count, then the skin image.
    const std::vector<uint8_t>& SkinStream() const { return FSkinStream; }
    void SetSkinStream(const std::vector<uint8_t>& bytes) { FSkinStream = bytes; }

private:
    std::vector<uint8_t> FSkinStream;
};

// Makes TSkinData known to stored layouts (once).
void RegisterSkinClasses();

} // namespace skin
