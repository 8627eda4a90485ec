/*
 * Splits text into lines, cutting each at CR, LF or NUL and then skipping at most one CR and one
 * LF. For example, "a\r\n\r\nb" gives "a", "" and "b".
 */
#include "skin/TextLines.h"

namespace skin {

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size() && text[at] != '\0') {
        const size_t start = at;
        while (at < text.size() && text[at] != '\r' && text[at] != '\n' && text[at] != '\0')
            ++at;
        lines.emplace_back(text.substr(start, at - start));
        if (at < text.size() && text[at] == '\r')
            ++at;
        if (at < text.size() && text[at] == '\n')
            ++at;
    }
    return lines;
}

} // namespace skin
