#pragma once
#include "base/Stream.h"
#include "base/Text.h"

#include <string_view>
#include <utility>
#include <vector>

namespace skin {

// The skin description: an INI text whose sections and keys are found without regard to letter
// case, by a plain scan of the kept lines (blank lines and ";" comments are dropped).
class TQuickIni {
public:
    // Parses the text from the stream's position to its end; a missing stream is ignored.
    void LoadFromStream(base::TStream* stream);
    void LoadFromText(std::string_view text);

    // The line index of the header "[" + name + "]", or -1.
    int FindSection(std::string_view name) const;
    base::AnsiString ReadString(std::string_view section, std::string_view key,
                                const base::AnsiString& defaultValue) const;
    // Decimal, "$" hexadecimal, or "0x"/"0X" followed by hexadecimal digits; anything else, or a
    // missing or empty value, gives the default.
    int ReadInteger(std::string_view section, std::string_view key, int defaultValue) const;
    // The section names in file order, duplicates kept.
    std::vector<base::AnsiString> ReadSections() const;

private:
    std::vector<base::AnsiString> FLines;
    std::vector<std::pair<base::AnsiString, int>> FSections; // header line and its index in FLines
};

// Delphi-style integer text: optional sign, then decimal digits or "$" and hexadecimal digits.
// Hexadecimal values wrap to 32 bits; decimal ones must fit.
bool TryStrToInt(std::string_view text, int& value);

} // namespace skin
