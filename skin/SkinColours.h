#pragma once
#include "toolkit/Graphics.h"

#include <string_view>

namespace skin {

class TQuickIni;

using toolkit::TColor;

// The default when the text is empty; else up to three runs of digits, read as red, green and
// blue (see the .cpp for the rule on a last run).
TColor ParseColour(std::string_view text, TColor defaultValue);

// The skin's colour table, section "Colours".
struct TSkinColours {
    TColor WindowText, ButtonFace, Scrollbar, HilightText, Hilight, Menubar, Menu, MenuText, ButtonText,
        ButtonHilight, Buttonlight, ButtonShadow, ButtonDkShadow, MenuBarText, TitleTextActive, TitleTextNoActive;

    // Missing keys take the system colours (Menubar takes the ButtonFace just read).
    void Read(const TQuickIni& ini);
};

} // namespace skin
