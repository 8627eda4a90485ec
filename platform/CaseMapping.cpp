#include "platform/CaseMapping.h"

#include <locale.h>
#include <wctype.h>

namespace platform {
namespace {

// The case tables of the C library's Unicode locale, whatever the process's own locale is.
locale_t UnicodeLocale() {
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(nullptr));
    return locale;
}

// Surrogates are halves of characters outside the tables' plane: they map to themselves.
bool IsSurrogate(char16_t c) {
    return c >= 0xD800 && c < 0xE000;
}

// ASCII, the common case, needs no table.
char16_t Map(char16_t c, bool upper) {
    if (c < 0x80) {
        if (upper)
            return c >= u'a' && c <= u'z' ? char16_t(c - 0x20) : c;
        return c >= u'A' && c <= u'Z' ? char16_t(c + 0x20) : c;
    }
    const locale_t locale = UnicodeLocale();
    if (IsSurrogate(c) || locale == locale_t(nullptr))
        return c;
    const wint_t mapped = upper ? towupper_l(wint_t(c), locale) : towlower_l(wint_t(c), locale);
    return mapped < 0x10000 && !IsSurrogate(char16_t(mapped)) ? char16_t(mapped) : c;
}

} // namespace

char16_t WideCharUpper(char16_t c) {
    return Map(c, true);
}

char16_t WideCharLower(char16_t c) {
    return Map(c, false);
}

} // namespace platform
