/*
 * Maps entry names between cases and separators, and widens raw name bytes according to the
 * entry's flags.
 */
#include "zip/ZAText.h"

#include "platform/CaseMapping.h"
#include "zip/ZipRecords.h"

#include <algorithm>

namespace zip {

char16_t WideUpper(char16_t c) {
    return platform::WideCharUpper(c);
}

base::WideString WideLowerCase(std::u16string_view text) {
    base::WideString lower(text);
    for (char16_t& c : lower)
        c = platform::WideCharLower(c);
    return lower;
}

base::WideString ConvertEntryName(std::string_view raw, uint16_t flags, bool oemFileNames) {
    // The name ends at the first zero byte, or is the whole view when there is none.
    const std::string_view name = raw.substr(0, raw.find('\0'));
    if (flags & kFlagUtf8Name)
        return base::Utf8ToWide(name);
    return oemFileNames ? base::AnsiToWide(base::OemToAnsi(name)) : base::AnsiToWide(name);
}

base::WideString WithSlashes(std::u16string_view name) {
    base::WideString text(name);
    std::replace(text.begin(), text.end(), u'\\', u'/');
    return text;
}

std::u16string_view WithoutTrailingSlash(std::u16string_view name) {
    if (!name.empty() && name.back() == u'/')
        name.remove_suffix(1);
    return name;
}

} // namespace zip
