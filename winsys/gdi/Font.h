#pragma once
#include "base/Text.h"
#include "winsys/gdi/GdiTypes.h"

#include <memory>

namespace winsys {

enum : int { FW_NORMAL = 400, FW_BOLD = 700 };

// What a font is asked for. A negative height is the character (em) height in pixels, a positive
// one the cell height (ascent + descent), 0 the default size.
struct LOGFONT {
    int lfHeight = -13;
    int lfWeight = FW_NORMAL;
    bool lfItalic = false;
    base::AnsiString lfFaceName = "Arial";
    friend bool operator==(const LOGFONT&, const LOGFONT&) = default;
};

struct TEXTMETRIC {
    int tmHeight = 0;
    int tmAscent = 0;
    int tmDescent = 0;
    int tmInternalLeading = 0;
    int tmExternalLeading = 0;
    int tmAveCharWidth = 0;
};

class FontFace;

// A font as a value: copies share one loaded face and its glyph cache. Faces are found by name
// through the system's font configuration; a name it does not know gives its sans face.
class Font {
public:
    // The default interface font: Arial, 13 pixels, regular.
    Font();
    explicit Font(const LOGFONT& logFont);

    const LOGFONT& LogFont() const { return FLogFont; }
    const FontFace& Face() const;

    friend bool operator==(const Font& a, const Font& b) { return a.FLogFont == b.FLogFont; }

private:
    LOGFONT FLogFont;
    mutable std::shared_ptr<const FontFace> FFace;
};

inline Font CreateFontIndirect(const LOGFONT& logFont) {
    return Font(logFont);
}

} // namespace winsys
