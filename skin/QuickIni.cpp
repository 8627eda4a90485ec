/*
 * Parses a small INI format into trimmed lines plus a list of section headers with their line
 * indexes. Blank lines and lines starting with ';' are dropped. Lookups find the header by
 * case-insensitive comparison and scan that section's lines up to the next header. Integer values
 * accept decimal, '$' hex with an optional sign, and '0x' hex. LoadFromText must run, directly or
 * through LoadFromStream, before anything can be found.
 */
#include "skin/QuickIni.h"

#include "skin/TextLines.h"

#include <cstdint>
#include <string>

namespace skin {

namespace {

bool IsHeader(std::string_view line) {
    return line.size() >= 2 && line.front() == '[' && line.back() == ']';
}

bool TryHex(std::string_view digits, uint32_t& value) {
    // At most 8 digits, so the value always fits 32 bits; an empty digit string fails.
    if (digits.empty() || digits.size() > 8)
        return false;
    value = 0;
    for (char c : digits) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return false;
        value = value * 16 + uint32_t(d);
    }
    return true;
}

} // namespace

bool TryStrToInt(std::string_view text, int& value) {
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (!text.empty() && text.front() == '$') {
        uint32_t v;
        if (!TryHex(text.substr(1), v))
            return false;
        // The sign applies by unsigned negation, so "-$1" gives -1 and "$FFFFFFFF" also gives -1.
        value = int(negative ? 0u - v : v);
        return true;
    }
    if (text.empty())
        return false;
    int64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
        // Stops at 2^31 so the running value cannot overflow; 2^31 itself is allowed only for
        // "-2147483648".
        if (v > int64_t(INT32_MAX) + 1)
            return false;
    }
    v = negative ? -v : v;
    if (v > INT32_MAX)
        return false;
    value = int(v);
    return true;
}

void TQuickIni::LoadFromStream(base::TStream* stream) {
    if (stream == nullptr)
        return;
    // Reads from the current position to the end; the string is cut to the bytes actually read.
    std::string text(size_t(std::max<int64_t>(stream->Size() - stream->Position(), 0)), '\0');
    text.resize(size_t(stream->Read(text.data(), int64_t(text.size()))));
    LoadFromText(text);
}

void TQuickIni::LoadFromText(std::string_view text) {
    FLines.clear();
    FSections.clear();
    for (const std::string& raw : SplitLines(text)) {
        std::string line = base::Trim(raw);
        if (line.empty() || line.front() == ';')
            continue;
        // Headers are kept in FLines too, so a section's keys are the lines between its header and
        // the next.
        if (IsHeader(line))
            FSections.emplace_back(line, int(FLines.size()));
        FLines.push_back(std::move(line));
    }
}

int TQuickIni::FindSection(std::string_view name) const {
    std::string header(1, '[');
    header.append(name).push_back(']');
    // With duplicate sections the first one wins, and its header is compared as a whole trimmed
    // line.
    for (const auto& [line, index] : FSections)
        if (base::SameText(line, header))
            return index;
    return -1;
}

base::AnsiString TQuickIni::ReadString(std::string_view section, std::string_view key,
                                       const base::AnsiString& defaultValue) const {
    const int header = FindSection(section);
    if (header < 0)
        return defaultValue;
    const std::string wanted = base::LowerCase(key);
    for (size_t i = size_t(header) + 1; i < FLines.size() && !IsHeader(FLines[i]); ++i) {
        const std::string& line = FLines[i];
        const size_t equals = line.find('=');
        // A line without '=' has an empty key and so matches no non-empty key asked for.
        const std::string lineKey = equals == std::string::npos ? "" : base::LowerCase(base::Trim(line.substr(0, equals)));
        if (lineKey != wanted)
            continue;
        std::string value = equals == std::string::npos ? "" : base::Trim(line.substr(equals + 1));
        // The first matching key wins, and an empty value counts as absent.
        return value.empty() ? defaultValue : value;
    }
    return defaultValue;
}

int TQuickIni::ReadInteger(std::string_view section, std::string_view key, int defaultValue) const {
    const std::string text = ReadString(section, key, "");
    int value = defaultValue;
    // "0x" hex takes no sign. A bare "0x", or an empty or missing value, gives the default.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        uint32_t v;
        return TryHex(std::string_view(text).substr(2), v) ? int(v) : defaultValue;
    }
    return TryStrToInt(text, value) ? value : defaultValue;
}

std::vector<base::AnsiString> TQuickIni::ReadSections() const {
    std::vector<base::AnsiString> names;
    for (const auto& [line, index] : FSections)
        names.push_back(base::Trim(std::string_view(line).substr(1, line.size() - 2)));
    return names;
}

} // namespace skin
