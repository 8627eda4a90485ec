#pragma once
#include "winsys/gdi/Font.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct FT_FaceRec_;

namespace winsys {

// One rendered character: coverage values 0..255, placed relative to the pen on the baseline.
struct Glyph {
    int32_t Advance = 0; // 16.16 fixed-point pixels
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Coverage;
};

// A loaded face at one size and style, with the rendered glyphs of the 256 Windows-1252 codes.
// Bold and italic are synthesised when the matched face lacks them.
class FontFace {
public:
    explicit FontFace(const LOGFONT& logFont);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    struct Library;

    const TEXTMETRIC& Metrics() const { return FMetrics; }
    // The file the face was loaded from and its family name, as the font configuration gave them.
    const std::string& FileName() const { return FFileName; }
    const std::string& FamilyName() const { return FFamilyName; }
    int PixelsPerEm() const { return FPixelsPerEm; }

    const Glyph& GlyphOf(unsigned char code) const;
    int32_t AdvanceOf(unsigned char code) const { return GlyphOf(code).Advance; }

private:
    Glyph Render(unsigned char code) const;

    std::shared_ptr<Library> FLibrary;
    FT_FaceRec_* FFace = nullptr;
    std::string FFileName;
    std::string FFamilyName;
    int FPixelsPerEm = 13;
    bool FSynthBold = false;
    bool FSynthItalic = false;
    TEXTMETRIC FMetrics;
    mutable std::array<std::optional<Glyph>, 256> FGlyphs;
};

// Rounds a 16.16 fixed-point pixel count to whole pixels.
inline int FixedToPixels(int64_t value) {
    return int((value + 0x8000) >> 16);
}

} // namespace winsys
