#pragma once
#include "winsys/gdi/FontFace.h"

#include <string>
#include <string_view>
#include <vector>

namespace winsys {

// Text layout flags.
enum : unsigned {
    DT_TOP = 0x0,
    DT_LEFT = 0x0,
    DT_CENTER = 0x1,
    DT_RIGHT = 0x2,
    DT_VCENTER = 0x4,
    DT_BOTTOM = 0x8,
    DT_WORDBREAK = 0x10,
    DT_SINGLELINE = 0x20,
    DT_EXPANDTABS = 0x40,
    DT_NOCLIP = 0x100,
    DT_CALCRECT = 0x400,
    DT_NOPREFIX = 0x800,
    DT_END_ELLIPSIS = 0x8000,
};

// The pen position (16.16 pixels from the line's start) after one character. With tab expansion a
// tab moves the pen to the next stop, every eight average character widths.
inline int64_t AdvancePen(const FontFace& face, int64_t pen, unsigned char code, bool expandTabs) {
    int64_t tabStop = int64_t(8 * face.Metrics().tmAveCharWidth) << 16;
    if (code == '\t' && expandTabs && tabStop > 0)
        return (pen / tabStop + 1) * tabStop;
    return pen + face.AdvanceOf(code);
}

// Calls fn(code, pen) for each character of one line; returns the pen position after the last one.
template <class Fn>
int64_t ForEachGlyph(const FontFace& face, std::string_view text, bool expandTabs, Fn&& fn) {
    int64_t pen = 0;
    for (char ch : text) {
        auto code = static_cast<unsigned char>(ch);
        fn(code, pen);
        pen = AdvancePen(face, pen, code, expandTabs);
    }
    return pen;
}

inline int LineWidth(const FontFace& face, std::string_view text, bool expandTabs) {
    return FixedToPixels(ForEachGlyph(face, text, expandTabs, [](unsigned char, int64_t) {}));
}

// Breaks a Windows-1252 text into lines for a rectangle of the given width: CR, LF and CR LF end
// lines unless the text is a single line; word break wraps between words (a word wider than the
// rectangle keeps a line of its own); end ellipsis shortens every line that is still too wide.
// Unless DT_NOPREFIX is given, "&" marks the next character for underlining and "&&" stands for "&".
class TextLayout {
public:
    struct Line {
        std::string Text;
        int Width = 0;
        std::vector<size_t> Underlined; // indexes into Text
    };

    TextLayout(const FontFace& face, std::string_view text, int width, unsigned flags);

    const std::vector<Line>& Lines() const { return FLines; }
    int Width() const;
    int Height() const { return int(FLines.size()) * FLineHeight; }
    int LineHeight() const { return FLineHeight; }

private:
    struct Prefixed {
        std::string text;
        std::vector<size_t> underlined;
    };
    static Prefixed StripPrefixes(std::string_view text, bool keepPrefixes);
    void AddLine(const Prefixed& hardLine, size_t begin, size_t end);
    void Wrap(const Prefixed& hardLine);
    void ShortenWithEllipsis(Line& line) const;

    const FontFace& FFace;
    int FMaxWidth;
    bool FExpandTabs;
    int FLineHeight;
    std::vector<Line> FLines;
};

} // namespace winsys
