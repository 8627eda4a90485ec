/*
 * Converts toolkit colours to the window system's colours and lists the colour names layouts may
 * use. The list is built on the first call and shared afterwards.
 */
#include "toolkit/Graphics.h"

#include "winsys/user/User.h"

namespace toolkit {

winsys::COLORREF ColorToRGB(TColor color) {
    // A top byte of FF marks a system colour, whose low byte is the index for GetSysColor:
    // clBtnFace is FF00000F, giving index 15.
    if ((uint32_t(color) & 0xFF000000u) == uint32_t(clSystemColor))
        return winsys::GetSysColor(int(uint32_t(color) & 0xFF));
    // Any other top byte is dropped, so clNone, 0x1FFFFFFF, comes out as 0xFFFFFF.
    return winsys::COLORREF(uint32_t(color) & 0xFFFFFF);
}

const std::vector<std::pair<base::AnsiString, int64_t>>& ColorIdents() {
    static const std::vector<std::pair<base::AnsiString, int64_t>> idents{
        {"clBlack", clBlack},         {"clMaroon", clMaroon},         {"clGreen", clGreen},
        {"clNavy", clNavy},           {"clGray", clGray},             {"clRed", clRed},
        {"clWhite", clWhite},         {"clNone", clNone},             {"clDefault", clDefault},
        {"clWindow", clWindow},       {"clWindowText", clWindowText}, {"clBtnFace", clBtnFace},
        {"clBtnShadow", clBtnShadow}, {"clGrayText", clGrayText},     {"clBtnText", clBtnText},
        {"clHighlight", clHighlight}, {"clHighlightText", clHighlightText},
    };
    return idents;
}

} // namespace toolkit
