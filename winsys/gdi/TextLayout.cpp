/*
 * Breaks text into display lines for DrawText. Unless the text is a single line, the constructor
 * splits it at line ends. It removes "&" prefixes and records the underline positions, then either
 * wraps each hard line to the width or keeps it whole. Last, with end ellipsis, it shortens lines
 * that are too wide. AddLine is where every line is appended: it measures the line with the same
 * pen advance used in drawing and rebases the underline indexes that fall inside it.
 */
#include "winsys/gdi/TextLayout.h"

#include <algorithm>

namespace winsys {

namespace {

// CR, LF and CR LF each end a line. Example: "a\r\nb\n" gives "a", "b" and a final empty line.
// Empty text gives one empty line. The views point into text.
std::vector<std::string_view> SplitHardLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    lines.push_back(text.substr(start));
    return lines;
}

size_t SkipSpaces(std::string_view text, size_t i) {
    while (i < text.size() && text[i] == ' ')
        ++i;
    return i;
}

} // namespace

TextLayout::TextLayout(const FontFace& face, std::string_view text, int width, unsigned flags)
    : FFace(face), FMaxWidth(width), FExpandTabs(flags & DT_EXPANDTABS),
      FLineHeight(face.Metrics().tmHeight) {
    // With DT_SINGLELINE the whole text, CR and LF included, is one line.
    std::vector<std::string_view> hardLines =
        (flags & DT_SINGLELINE) ? std::vector<std::string_view>{text} : SplitHardLines(text);
    for (std::string_view line : hardLines) {
        Prefixed hardLine = StripPrefixes(line, flags & DT_NOPREFIX);
        if ((flags & DT_WORDBREAK) && !(flags & DT_SINGLELINE))
            Wrap(hardLine);
        else
            AddLine(hardLine, 0, hardLine.text.size());
    }
    if (flags & DT_END_ELLIPSIS)
        for (Line& line : FLines)
            ShortenWithEllipsis(line);
}

int TextLayout::Width() const {
    int width = 0;
    for (const Line& line : FLines)
        width = std::max(width, line.Width);
    return width;
}

// "&&" becomes "&". "&x" drops the "&" and records x's index in the stripped text. A lone trailing
// "&" is dropped and marks nothing. Example: "&File && Save" becomes "File & Save" with underlined
// {0}.
TextLayout::Prefixed TextLayout::StripPrefixes(std::string_view text, bool keepPrefixes) {
    Prefixed result;
    if (keepPrefixes) {
        result.text = text;
        return result;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            result.text += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == '&') {
            result.text += '&';
            ++i;
        } else if (i + 1 < text.size()) {
            result.underlined.push_back(result.text.size());
        }
    }
    return result;
}

// begin and end index the stripped text, and underline indexes are rebased to the line. Example:
// index 5 with begin 4 becomes 1.
void TextLayout::AddLine(const Prefixed& hardLine, size_t begin, size_t end) {
    Line line;
    line.Text = hardLine.text.substr(begin, end - begin);
    line.Width = LineWidth(FFace, line.Text, FExpandTabs);
    for (size_t index : hardLine.underlined)
        if (index >= begin && index < end)
            line.Underlined.push_back(index - begin);
    FLines.push_back(std::move(line));
}

// Spaces never push a line over the edge; a line breaks before the space run that follows the
// last word that fits, and the next line starts after that run.
void TextLayout::Wrap(const Prefixed& hardLine) {
    std::string_view text = hardLine.text;
    size_t start = 0;
    do {
        size_t end = text.size();
        size_t lastBreak = std::string_view::npos;
        int64_t pen = 0;
        // pen measures from this line's start. lastBreak holds the first space of the latest space
        // run that follows a non-space. Only a non-space can overflow, and never the first
        // character, so every line has at least one character and end is always past start. With
        // no break, the line runs to the next space, so a word that is too wide stays whole.
        for (size_t i = start; i < text.size(); ++i) {
            auto code = static_cast<unsigned char>(text[i]);
            if (code == ' ' && i > start && text[i - 1] != ' ')
                lastBreak = i;
            int64_t next = AdvancePen(FFace, pen, code, FExpandTabs);
            if (code != ' ' && i > start && FixedToPixels(next) > FMaxWidth) {
                end = lastBreak != std::string_view::npos ? lastBreak
                                                          : std::min(text.size(), text.find(' ', i));
                break;
            }
            pen = next;
        }
        AddLine(hardLine, start, end);
        // The space run at the break is skipped. When it reaches the end the loop stops, so
        // trailing spaces add no empty line. An empty hard line still gives one line. Example:
        // chars 6 px wide and width 20 make "ab cd" into "ab" and "cd".
        start = end == text.size() ? end : SkipSpaces(text, end);
    } while (start < text.size());
}

// Characters are dropped from the end until text plus "..." fits. If even "..." alone is too wide,
// the line becomes "..." anyway. Underline marks past the kept text are removed, so the dots are
// never underlined.
void TextLayout::ShortenWithEllipsis(Line& line) const {
    if (line.Width <= FMaxWidth)
        return;
    std::string text = line.Text;
    std::string shortened = text + "...";
    while (!text.empty() && LineWidth(FFace, shortened, FExpandTabs) > FMaxWidth) {
        text.pop_back();
        shortened = text + "...";
    }
    std::erase_if(line.Underlined, [&](size_t index) { return index >= text.size(); });
    line.Text = shortened;
    line.Width = LineWidth(FFace, shortened, FExpandTabs);
}

} // namespace winsys
