/*
 * Reads the skin's Colours section into TSkinColours. Each key's text goes through ParseColour,
 * which turns runs of digits into red, green and blue. A missing key falls back to a system
 * colour.
 */
#include "skin/SkinColours.h"

#include "skin/QuickIni.h"
#include "winsys/user/Styles.h"

namespace skin {

// A run of digits counts when a non-digit ends it; a run that reaches the end of the text counts
// only as the third value (blue). Runs after the third are read and dropped.
TColor ParseColour(std::string_view text, TColor defaultValue) {
    // Only empty text takes the default. Text with no digits, spaces alone included, comes out
    // black.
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
        // "255,128,64" gives all three values. "10,20" keeps only 10, because its last run ends
        // the text as the second value. "1 2 3 4" drops the 4.
        if (count < 3 && (!atEnd || count == 2))
            values[count] = value;
        ++count;
    }
    return TColor(winsys::RGB(uint8_t(values[0]), uint8_t(values[1]), uint8_t(values[2])));
}

void TSkinColours::Read(const TQuickIni& ini) {
    // The empty default makes a missing key reach ParseColour as empty text, so it takes the
    // system colour given below.
    auto read = [&ini](const char* key, TColor defaultValue) {
        return ParseColour(ini.ReadString("Colours", key, ""), defaultValue);
    };
    using namespace winsys;
    using toolkit::SystemColor;
    WindowText = read("WindowText", SystemColor(COLOR_WINDOWTEXT));
    ButtonFace = read("ButtonFace", SystemColor(COLOR_BTNFACE));
    Scrollbar = read("Scrollbar", SystemColor(0));
    HilightText = read("HilightText", SystemColor(COLOR_HIGHLIGHTTEXT));
    Hilight = read("Hilight", SystemColor(COLOR_HIGHLIGHT));
    // Must come after ButtonFace, since it defaults to the value just read for it.
    Menubar = read("Menubar", ButtonFace);
    Menu = read("Menu", SystemColor(COLOR_MENU));
    MenuText = read("MenuText", SystemColor(COLOR_MENUTEXT));
    ButtonText = read("ButtonText", SystemColor(COLOR_BTNTEXT));
    ButtonHilight = read("ButtonHilight", SystemColor(COLOR_BTNHIGHLIGHT));
    Buttonlight = read("Buttonlight", SystemColor(COLOR_BTNHIGHLIGHT));
    ButtonShadow = read("ButtonShadow", SystemColor(COLOR_BTNSHADOW));
    ButtonDkShadow = read("ButtonDkShadow", SystemColor(COLOR_3DDKSHADOW));
    MenuBarText = read("MenuBarText", SystemColor(COLOR_MENUTEXT));
    TitleTextActive = read("TitleTextActive", SystemColor(COLOR_CAPTIONTEXT));
    TitleTextNoActive = read("TitleTextNoActive", SystemColor(COLOR_INACTIVECAPTIONTEXT));
}

} // namespace skin
