#pragma once
// Colours as the toolkit encodes them: 0x00BBGGRR for a plain colour, hex FF000000 plus the index
// for a system colour (which follows the system's scheme), and their names in layouts.
#include "base/Text.h"
#include "winsys/gdi/GdiTypes.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace toolkit {

using TColor = int32_t;

inline constexpr TColor clSystemColor = TColor(0xFF000000);
constexpr TColor SystemColor(int index) {
    return TColor(uint32_t(clSystemColor) | uint32_t(index));
}

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clDefault = 0x20000000;
inline constexpr TColor clWindow = SystemColor(5);
inline constexpr TColor clWindowText = SystemColor(8);
inline constexpr TColor clBtnFace = SystemColor(15);
inline constexpr TColor clBtnShadow = SystemColor(16);
inline constexpr TColor clGrayText = SystemColor(17);
inline constexpr TColor clBtnText = SystemColor(18);
inline constexpr TColor clHighlight = SystemColor(13);
inline constexpr TColor clHighlightText = SystemColor(14);

// The colour a drawing gets: system colours resolved through the window system.
winsys::COLORREF ColorToRGB(TColor color);

// The named colours (clBtnFace, clMaroon...) with their values.
const std::vector<std::pair<base::AnsiString, int64_t>>& ColorIdents();

} // namespace toolkit
