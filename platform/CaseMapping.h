#pragma once
// The platform's Unicode case mapping of single UTF-16 units (one-to-one mappings only: a letter
// whose other case takes more than one unit keeps its own).
namespace platform {

char16_t WideCharUpper(char16_t c);
char16_t WideCharLower(char16_t c);

} // namespace platform
