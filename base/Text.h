#pragma once
// Text types and conversions. The "ANSI" code page is Windows-1252 and the "OEM" code page is 850,
// fixed on every machine; file system paths are UTF-8; wide strings are UTF-16.
#include <string>
#include <string_view>

namespace base {

// Single-byte text in Windows-1252 ("€" is byte 128).
using AnsiString = std::string;
// Single-byte text in code page 850.
using OemString = std::string;
using WideString = std::u16string;

WideString AnsiToWide(std::string_view ansi);
WideString OemToWide(std::string_view oem);
WideString Utf8ToWide(std::string_view utf8);
// Characters that the target code page lacks become '?'.
AnsiString WideToAnsi(std::u16string_view wide);
OemString WideToOem(std::u16string_view wide);
std::string WideToUtf8(std::u16string_view wide);

AnsiString OemToAnsi(std::string_view oem);
OemString AnsiToOem(std::string_view ansi);
std::string AnsiToUtf8(std::string_view ansi);
AnsiString Utf8ToAnsi(std::string_view utf8);

// Removes every character with code 32 or below from both ends.
std::string Trim(std::string_view text);
std::u16string Trim(std::u16string_view text);

// Case mapping of the ASCII letters only; every other byte or unit is kept.
std::string LowerCase(std::string_view text);
std::string UpperCase(std::string_view text);
std::u16string LowerCase(std::u16string_view text);
std::u16string UpperCase(std::u16string_view text);
bool SameText(std::string_view a, std::string_view b);

} // namespace base
