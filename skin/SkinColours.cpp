#include "skin/SkinColours.h"

#include "skin/QuickIni.h"
#include "winsys/user/User.h"

namespace skin {

winsys::COLORREF ColorToRGB(TColor colour) {
    if ((colour & 0xFF000000u) == 0xFF000000u)
        return winsys::GetSysColor(int(colour & 0xFF));
    return colour & 0xFFFFFF;
}

// A run of digits counts when a non-digit ends it; a run that reaches the end of the text counts
// only as the third value (blue). Runs after the third are read and dropped.
TColor ParseColour(std::string_view text, TColor defaultValue) {
    if (text.empty())
        return defaultValue;
    const std::string trimmed = base::Trim(text);
    uint32_t values[3] = {0, 0, 0};
    int count = 0;
    size_t at = 0;
    while (at < trimmed.size()) {
        if (trimmed[at] < '0' || trimmed[at] > '9') {
            ++at;
            continue;
        }
        uint32_t value = 0;
        while (at < trimmed.size() && trimmed[at] >= '0' && trimmed[at] <= '9')
            value = (value * 10 + uint32_t(trimmed[at++] - '0')) % 256;
        const bool atEnd = at == trimmed.size();
        if (count < 3 && (!atEnd || count == 2))
            values[count] = value;
        ++count;
    }
    return winsys::RGB(uint8_t(values[0]), uint8_t(values[1]), uint8_t(values[2]));
}

void TSkinColours::Read(const TQuickIni& ini) {
    auto read = [&ini](const char* key, TColor defaultValue) {
        return ParseColour(ini.ReadString("Colours", key, ""), defaultValue);
    };
    using namespace winsys;
    WindowText = read("WindowText", SystemColour(COLOR_WINDOWTEXT));
    ButtonFace = read("ButtonFace", SystemColour(COLOR_BTNFACE));
    Scrollbar = read("Scrollbar", SystemColour(0));
    HilightText = read("HilightText", SystemColour(COLOR_HIGHLIGHTTEXT));
    Hilight = read("Hilight", SystemColour(COLOR_HIGHLIGHT));
    Menubar = read("Menubar", ButtonFace);
    Menu = read("Menu", SystemColour(COLOR_MENU));
    MenuText = read("MenuText", SystemColour(COLOR_MENUTEXT));
    ButtonText = read("ButtonText", SystemColour(COLOR_BTNTEXT));
    ButtonHilight = read("ButtonHilight", SystemColour(COLOR_BTNHIGHLIGHT));
    Buttonlight = read("Buttonlight", SystemColour(COLOR_BTNHIGHLIGHT));
    ButtonShadow = read("ButtonShadow", SystemColour(COLOR_BTNSHADOW));
    ButtonDkShadow = read("ButtonDkShadow", SystemColour(COLOR_3DDKSHADOW));
    MenuBarText = read("MenuBarText", SystemColour(COLOR_MENUTEXT));
    TitleTextActive = read("TitleTextActive", SystemColour(COLOR_CAPTIONTEXT));
    TitleTextNoActive = read("TitleTextNoActive", SystemColour(COLOR_INACTIVECAPTIONTEXT));
}

} // namespace skin
