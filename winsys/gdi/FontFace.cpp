/*
 * Turns a LOGFONT into a loaded FreeType face at a pixel size, with Windows-style text metrics and
 * a per-code glyph cache. fontconfig picks a scalable file for the requested family, weight and
 * slant, and the generic sans face is tried if that fails. FreeType then opens the file, sized
 * from lfHeight. Metrics come from the OS/2 table when the face has one, otherwise from the face's
 * own ascender and descender. GlyphOf renders each of the 256 byte codes on first use and keeps
 * the result. Every face holds a shared handle to one FreeType library instance.
 */
#include "winsys/gdi/FontFace.h"

#include "base/Format.h"
#include "winsys/gdi/GdiError.h"

#include <cmath>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

namespace winsys {

namespace {

// Used when lfHeight is zero.
constexpr int DefaultPixelsPerEm = 13;
// Glyphs are cached as coverage bitmaps; no size may make them unbounded.
constexpr int MaxPixelsPerEm = 1000;

} // namespace

// Each face keeps the library alive, whatever order static objects are destroyed in.
struct FontFace::Library {
    FT_Library handle = nullptr;
    Library() {
        if (FT_Init_FreeType(&handle) != 0)
            throw EGdiError("Cannot start the font renderer");
    }
    ~Library() { FT_Done_FreeType(handle); }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;
};

namespace {

// The static is built on the first call, so an FT_Init_FreeType failure throws from the first
// FontFace constructed. A static whose initialisation throws is not marked done, so the next call
// tries again.
std::shared_ptr<FontFace::Library> FreeType() {
    static std::shared_ptr<FontFace::Library> library = std::make_shared<FontFace::Library>();
    return library;
}

// The file and face index to open, plus the style the matched face really has, which the
// constructor compares with the request to decide what to synthesise.
struct MatchedFace {
    std::string file;
    int index = 0;
    std::string family;
    bool bold = false;
    bool italic = false;
};

// Frees the held fontconfig object at scope end with the given function; a null pointer, such as a
// failed FcFontMatch, is skipped.
template <class T, void (*Free)(T*)> struct FcOwner {
    T* p;
    ~FcOwner() {
        if (p)
            Free(p);
    }
};

// The font configuration is loaded once and released when the process ends.
bool FontConfigReady() {
    // FcFini runs at process exit only if FcInit succeeded.
    struct Session {
        bool ready = FcInit();
        ~Session() {
            if (ready)
                FcFini();
        }
    };
    // FcInit runs once; if it failed, every later MatchFace returns nullopt without retrying.
    static Session session;
    return session.ready;
}

std::optional<MatchedFace> MatchFace(const std::string& family, bool bold, bool italic) {
    if (!FontConfigReady())
        return std::nullopt;
    FcOwner<FcPattern, FcPatternDestroy> pattern{FcPatternCreate()};
    FcPatternAddString(pattern.p, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern.p, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.p, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // Only outline faces are accepted, so FreeType can size them to any pixel count.
    FcPatternAddBool(pattern.p, FC_SCALABLE, FcTrue);
    // Configuration and default substitution must fill the pattern before matching; this is what
    // resolves aliases such as "sans-serif" and unset properties.
    FcConfigSubstitute(nullptr, pattern.p, FcMatchPattern);
    FcDefaultSubstitute(pattern.p);
    FcResult result = FcResultNoMatch;
    FcOwner<FcPattern, FcPatternDestroy> match{FcFontMatch(nullptr, pattern.p, &result)};
    FcChar8* file = nullptr;
    if (!match.p || FcPatternGetString(match.p, FC_FILE, 0, &file) != FcResultMatch)
        return std::nullopt;
    MatchedFace face;
    face.file = reinterpret_cast<const char*>(file);
    // A match with no index keeps face 0.
    FcPatternGetInteger(match.p, FC_INDEX, 0, &face.index);
    FcChar8* name = nullptr;
    if (FcPatternGetString(match.p, FC_FAMILY, 0, &name) == FcResultMatch)
        face.family = reinterpret_cast<const char*>(name);
    int weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(match.p, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(match.p, FC_SLANT, 0, &slant);
    // Semibold and heavier count as bold, so such a match is not emboldened again; any non-roman
    // slant, oblique included, counts as italic.
    face.bold = weight >= FC_WEIGHT_DEMIBOLD;
    face.italic = slant != FC_SLANT_ROMAN;
    return face;
}

// A negative lfHeight is the em size itself, zero means the default, and a positive one is the
// full cell height. For example, lfHeight 16 with 2048 units per em and a win cell of 1854 + 434 =
// 2288 units gives 16 * 2048 / 2288 = 14.3, so 14 pixels.
int EmPixels(const LOGFONT& logFont, FT_Face face, const TT_OS2* os2) {
    if (logFont.lfHeight < 0)
        return -std::max(logFont.lfHeight, -MaxPixelsPerEm);
    if (logFont.lfHeight == 0)
        return DefaultPixelsPerEm;
    // max(1, cell) keeps a face with zero extents from dividing by zero.
    int cell = os2 ? os2->usWinAscent + os2->usWinDescent : face->ascender - face->descender;
    double pixels = double(logFont.lfHeight) * face->units_per_EM / std::max(1, cell);
    return int(std::clamp(std::lround(pixels), 1L, long(MaxPixelsPerEm)));
}

} // namespace

FontFace::FontFace(const LOGFONT& logFont) : FLibrary(FreeType()) {
    // LOGFONT weights run 0 to 1000; 600 and above ask for a bold face.
    bool bold = logFont.lfWeight >= 600;
    // The asked-for name first, then the generic sans face, so that text is never left without a face.
    for (const std::string& family : {base::AnsiToUtf8(logFont.lfFaceName), std::string("sans-serif")}) {
        std::optional<MatchedFace> match = MatchFace(family, bold, logFont.lfItalic);
        // A family that cannot be matched, or whose file FreeType cannot open, leaves FFace null
        // so the next family is tried; if both fail, the throw below runs.
        if (!match || FT_New_Face(FLibrary->handle, match->file.c_str(), match->index, &FFace) != 0) {
            FFace = nullptr;
            continue;
        }
        FFileName = match->file;
        FFamilyName = match->family;
        // Synthesis is set only when a style was asked for and the matched face lacks it; e.g.
        // asking for bold and getting a regular file turns on emboldening.
        FSynthBold = bold && !match->bold;
        FSynthItalic = logFont.lfItalic && !match->italic;
        break;
    }
    if (!FFace)
        throw EGdiError(base::Format("No font face for \"%s\"", logFont.lfFaceName));

    // Faces without an OS/2 table fall back to the FreeType ascender and descender. The descender
    // is negative, hence its negation below.
    auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(FFace, FT_SFNT_OS2));
    FPixelsPerEm = EmPixels(logFont, FFace, os2);
    // The size and the synthesis flags must be set before any glyph is rendered, because
    // AdvanceOf('x') below renders and caches a glyph.
    FT_Set_Pixel_Sizes(FFace, 0, FPixelsPerEm);
    double scale = double(FPixelsPerEm) / FFace->units_per_EM;
    int ascent = os2 ? os2->usWinAscent : FFace->ascender;
    int descent = os2 ? os2->usWinDescent : -FFace->descender;
    // Continuing the 14-pixel example: 1854 * 14 / 2048 = 12.7 rounds to 13, and 434 * 14 / 2048 =
    // 3.0 gives 3. That makes tmHeight 16 and the internal leading 2.
    FMetrics.tmAscent = int(std::lround(ascent * scale));
    FMetrics.tmDescent = int(std::lround(descent * scale));
    FMetrics.tmHeight = FMetrics.tmAscent + FMetrics.tmDescent;
    FMetrics.tmInternalLeading = std::max(0, FMetrics.tmHeight - FPixelsPerEm);
    // Without an OS/2 average width, the advance of 'x' is used, rounded from 16.16 to whole
    // pixels.
    FMetrics.tmAveCharWidth = os2 && os2->xAvgCharWidth > 0 ? int(std::lround(os2->xAvgCharWidth * scale))
                                                            : FixedToPixels(AdvanceOf('x'));
}

FontFace::~FontFace() {
    FT_Done_Face(FFace);
}

// FGlyphs is mutable so this const call can fill it. A glyph that failed to load is stored empty
// and not retried. The returned reference points into a fixed array slot, so it stays valid for
// the face's lifetime.
const Glyph& FontFace::GlyphOf(unsigned char code) const {
    std::optional<Glyph>& slot = FGlyphs[code];
    if (!slot)
        slot = Render(code);
    return *slot;
}

Glyph FontFace::Render(unsigned char code) const {
    Glyph glyph;
    // The byte is read through the ANSI code page. Bytes that convert to nothing, and control
    // codes below 0x20, get an empty glyph with zero advance.
    base::WideString wide = base::AnsiToWide(std::string_view(reinterpret_cast<const char*>(&code), 1));
    if (wide.empty() || wide[0] < 0x20)
        return glyph;
    FT_UInt index = FT_Get_Char_Index(FFace, wide[0]);
    // FT_LOAD_NO_BITMAP forces an outline even where the face has embedded bitmaps, so oblique and
    // emboldening can be applied before rendering.
    if (FT_Load_Glyph(FFace, index, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0)
        return glyph;
    FT_GlyphSlot slot = FFace->glyph;
    if (FSynthItalic)
        FT_GlyphSlot_Oblique(slot);
    if (FSynthBold)
        FT_GlyphSlot_Embolden(slot);
    // Unhinted advances keep string widths true to the face's metrics.
    glyph.Advance = FSynthBold ? int32_t(slot->advance.x * 1024) : int32_t(slot->linearHoriAdvance);
    // A render failure keeps the advance, so the character still moves the pen but draws nothing.
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
        return glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.Left = slot->bitmap_left;
    glyph.Top = slot->bitmap_top;
    glyph.Width = int(bitmap.width);
    glyph.Height = int(bitmap.rows);
    // Coverage is packed Width bytes per row. FreeType's pitch can include padding or be negative,
    // so each row is copied from its own start.
    glyph.Coverage.resize(size_t(glyph.Width) * glyph.Height);
    for (int y = 0; y < glyph.Height; ++y) {
        const unsigned char* row = bitmap.buffer + ptrdiff_t(y) * bitmap.pitch;
        std::copy(row, row + glyph.Width, glyph.Coverage.begin() + ptrdiff_t(y) * glyph.Width);
    }
    return glyph;
}

} // namespace winsys
