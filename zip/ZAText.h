#pragma once
// Case mapping and name helpers for entry names (UTF-16). Case mapping is the platform's Unicode
// one, so that any letter matches its other case.
#include "base/Text.h"

namespace zip {

char16_t WideUpper(char16_t c);
base::WideString WideLowerCase(std::u16string_view text);
// The bytes of an entry name cut at the first zero byte and widened: as UTF-8 when the entry says
// so (flag bit 11), else through the OEM code page when oemFileNames is on, else the ANSI one.
base::WideString ConvertEntryName(std::string_view raw, uint16_t flags, bool oemFileNames);
// A name or mask with every "\\" turned into the "/" separator.
base::WideString WithSlashes(std::u16string_view name);
// The name without one trailing "/", as folder entries are named.
std::u16string_view WithoutTrailingSlash(std::u16string_view name);

} // namespace zip
