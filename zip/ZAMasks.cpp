#include "zip/ZAMasks.h"

#include "zip/ZAText.h"

namespace zip {
namespace {

bool SameChar(char16_t a, char16_t b) {
    return WideUpper(a) == WideUpper(b);
}

// The extension of the name's last part, from its last dot.
std::u16string_view Extension(std::u16string_view name) {
    const std::u16string_view file = name.substr(name.find_last_of(u"/\\") + 1);
    const size_t dot = file.rfind(u'.');
    return dot == std::u16string_view::npos ? std::u16string_view() : file.substr(dot);
}

} // namespace

std::u16string_view FolderPart(std::u16string_view name) {
    const size_t slash = name.rfind(u'/');
    return slash == std::u16string_view::npos ? std::u16string_view() : name.substr(0, slash + 1);
}

std::u16string_view FileNamePart(std::u16string_view name) {
    return name.substr(FolderPart(name).size());
}

// A star may match nothing, but a run of two or more stars ending the mask needs at least one
// character: only a single final star matches where the name is used up. Iterative, so that no
// mask can make the match take exponential time.
bool WildcardMatch(std::u16string_view name, std::u16string_view mask) {
    if (mask == u"*.*")
        return true;
    std::u16string pattern(mask);
    const size_t trailingStars = pattern.size() - (pattern.find_last_not_of(u'*') + 1);
    if (trailingStars >= 2)
        pattern.replace(pattern.size() - trailingStars, trailingStars, u"?*");

    size_t n = 0, m = 0;
    size_t starMask = std::u16string::npos, starName = 0;
    while (n < name.size()) {
        if (m < pattern.size() && pattern[m] == u'*') {
            starMask = m++;
            starName = n;
        } else if (m < pattern.size() && (pattern[m] == u'?' || SameChar(pattern[m], name[n]))) {
            ++m;
            ++n;
        } else if (starMask != std::u16string::npos) {
            m = starMask + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (m < pattern.size() && pattern[m] == u'*')
        ++m;
    return m == pattern.size();
}

bool MatchesMask(std::u16string_view name, std::u16string_view mask) {
    if (mask.empty())
        return false;
    std::u16string pattern(mask);
    if (const size_t all = pattern.find(u"*.*"); all != std::u16string::npos)
        pattern.erase(all + 1, 2); // "*.*" becomes "*" (erase, not replace: GCC 12 -O3 -Wrestrict)
    const bool noExtension = mask.back() == u'.';
    if (noExtension)
        pattern.pop_back();
    std::u16string_view subject = name;
    if (!subject.empty() && subject.back() == u'.')
        subject.remove_suffix(1);
    if (!WildcardMatch(subject, pattern))
        return false;
    const std::u16string_view extension = Extension(name);
    return !noExtension || extension.empty() || extension == u".";
}

bool MatchesSearchAttr(uint32_t attributes, uint32_t searchAttr) {
    return (attributes & 0x1E & ~searchAttr) == 0;
}

} // namespace zip
