#pragma once
#include "winsys/gdi/GdiTypes.h"

#include <cstdint>
#include <string_view>

namespace skin {

class TQuickIni;

// A colour as the toolkit encodes it: 0x00BBGGRR, or hex FF000000 plus a system colour index.
using TColor = uint32_t;

constexpr TColor SystemColour(int index) {
    return 0xFF000000u | uint32_t(index);
}
inline constexpr TColor clWhite = 0xFFFFFF;

// The red, green and blue a colour stands for now (system colours are looked up).
winsys::COLORREF ColorToRGB(TColor colour);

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
