#pragma once
#include "winsys/gdi/DC.h"
#include "winsys/gdi/TextLayout.h"

#include <string_view>

namespace winsys {

// Text is Windows-1252. It is drawn in the text colour with the selected font; in OPAQUE mode the
// cells behind it are first filled with the background colour.

// (x, y) is the top-left of the text's cell.
void TextOut(DC& dc, int x, int y, std::string_view text);
SIZE GetTextExtentPoint32(const DC& dc, std::string_view text);
TEXTMETRIC GetTextMetrics(const DC& dc);

// Lays the text out in the rectangle by the DT_ flags (see TextLayout) and draws it (clipped to the rectangle
// unless DT_NOCLIP), or with DT_CALCRECT only sets the rectangle's right and bottom to the text's extent.
// Vertical centring and bottom alignment apply to single lines. Returns the text's height (with
// DT_VCENTER or DT_BOTTOM, the offset from the rectangle's top to the text's bottom).
int DrawText(DC& dc, std::string_view text, RECT& rect, unsigned flags);

} // namespace winsys
