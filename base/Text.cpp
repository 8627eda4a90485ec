/*
 * Converts text between two single-byte code pages, UTF-8 and UTF-16, with UTF-16 as the middle
 * form of every cross conversion. Each code page is a 128-entry table for bytes 0x80 to 0xFF plus
 * a reverse map built from it. UTF-8 is decoded and encoded by hand, one code point at a time.
 * Trimming and case mapping work per byte or per UTF-16 unit and change only ASCII.
 */
#include "base/Text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_map>

namespace base {
namespace {

// Unicode code points of bytes 0x80..0xFF. Bytes that Windows-1252 leaves undefined map to the
// control code point of the same value, as the platform's own conversion does.
constexpr std::array<char16_t, 128> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF,
    0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7,
    0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF,
    0x00D0, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7,
    0x00D8, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF,
    0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7,
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF,
    0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x00F7,
    0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF,
};

// Laid out like the table above: entry i is the code point of byte 0x80 + i.
constexpr std::array<char16_t, 128> kCodePage850High = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0,
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE,
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

// One single-byte code page: bytes below 0x80 are ASCII, the high half comes from a table.
class CodePage {
public:
    // Fills the reverse map from the table; emplace keeps the first entry when two share a code
    // point, so encoding would pick the lower byte.
    explicit CodePage(const std::array<char16_t, 128>& high) : FHigh(high) {
        for (unsigned i = 0; i < high.size(); ++i)
            FReverse.emplace(high[i], char(0x80 + i));
    }

    // Each byte yields exactly one UTF-16 unit, so the output has as many units as the input has
    // bytes.
    WideString Decode(std::string_view bytes) const {
        WideString wide;
        wide.reserve(bytes.size());
        for (unsigned char c : bytes)
            wide.push_back(c < 0x80 ? char16_t(c) : FHigh[c - 0x80]);
        return wide;
    }

    // Works unit by unit: anything missing from the reverse map becomes '?', so a character stored
    // as a surrogate pair gives two.
    std::string Encode(std::u16string_view wide) const {
        std::string bytes;
        bytes.reserve(wide.size());
        for (char16_t u : wide) {
            if (u < 0x80) {
                bytes.push_back(char(u));
                continue;
            }
            auto it = FReverse.find(u);
            bytes.push_back(it == FReverse.end() ? '?' : it->second);
        }
        return bytes;
    }

private:
    // Only a reference: the table must outlive the page, which holds for the two static tables
    // passed below.
    const std::array<char16_t, 128>& FHigh;
    std::unordered_map<char16_t, char> FReverse;
};

const CodePage& Ansi() {
    static const CodePage page(kWindows1252High);
    return page;
}

const CodePage& Oem() {
    static const CodePage page(kCodePage850High);
    return page;
}

// Only ASCII letters shift, by 32: 'G' (71) becomes 'g' (103); bytes above 0x7F come back
// unchanged.
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; }
char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? char(c - 32) : c; }

template <class String, class View, class Map>
String MapUnits(View text, Map map) {
    String out(text);
    for (auto& c : out)
        c = map(c);
    return out;
}

// Units with code 32 or below are blanks; the uint32_t cast turns a negative char above 0x7F into
// a large value, so it is kept. For "  ab " the result is "ab"; all-blank text leaves first past
// last and gives an empty string.
template <class String, class View>
String TrimUnits(View text) {
    auto keep = [](auto c) { return uint32_t(c) > 32; };
    auto first = std::find_if(text.begin(), text.end(), keep);
    auto last = std::find_if(text.rbegin(), text.rend(), keep).base();
    return first < last ? String(first, last) : String();
}

// Emits one to four bytes by range; U+00E9 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(char(cp));
    } else if (cp < 0x800) {
        out.push_back(char(0xC0 | (cp >> 6)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(char(0xE0 | (cp >> 12)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (cp >> 18)));
        out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    }
}

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one UTF-8 sequence at text[i], advancing i; malformed input gives U+FFFD.
char32_t NextUtf8(std::string_view text, size_t& i) {
    const auto lead = uint8_t(text[i++]);
    if (lead < 0x80)
        return lead;
    // Leads 0xC2 to 0xDF take one continuation byte, 0xE0 to 0xEF two and 0xF0 to 0xF4 three;
    // stray continuation bytes, 0xC0 and 0xC1 give U+FFFD.
    int extra = lead >= 0xF0 && lead < 0xF5 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 && lead < 0xE0 ? 1 : -1;
    if (extra < 0)
        return kReplacement;
    // The lead keeps only its payload bits: mask 0x1F for one extra byte, 0x0F for two, 0x07 for
    // three.
    char32_t cp = lead & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // A missing or non-continuation byte is not consumed, so it is read again as the next
        // lead.
        if (i >= text.size() || (uint8_t(text[i]) & 0xC0) != 0x80)
            return kReplacement;
        cp = (cp << 6) | (uint8_t(text[i++]) & 0x3F);
    }
    // Rejects longer forms of smaller code points, values past U+10FFFF and surrogates: E0 80 80
    // decodes to 0, below 0x800, so it gives U+FFFD.
    const bool overlong = (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000);
    if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return kReplacement;
    return cp;
}

} // namespace

WideString AnsiToWide(std::string_view ansi) { return Ansi().Decode(ansi); }
WideString OemToWide(std::string_view oem) { return Oem().Decode(oem); }
AnsiString WideToAnsi(std::u16string_view wide) { return Ansi().Encode(wide); }
OemString WideToOem(std::u16string_view wide) { return Oem().Encode(wide); }

WideString Utf8ToWide(std::string_view utf8) {
    WideString wide;
    wide.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        char32_t cp = NextUtf8(utf8, i);
        // Code points above the BMP become a surrogate pair: U+1F600 minus 0x10000 is 0xF600,
        // giving 0xD83D and 0xDE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            wide.push_back(char16_t(0xD800 + (cp >> 10)));
            wide.push_back(char16_t(0xDC00 + (cp & 0x3FF)));
        } else {
            wide.push_back(char16_t(cp));
        }
    }
    return wide;
}

std::string WideToUtf8(std::u16string_view wide) {
    std::string out;
    out.reserve(wide.size());
    for (size_t i = 0; i < wide.size(); ++i) {
        char32_t u = wide[i];
        // A high surrogate followed by a low one is joined into one code point and both units are
        // consumed; a lone surrogate of either kind becomes U+FFFD.
        if (u >= 0xD800 && u < 0xDC00 && i + 1 < wide.size() && wide[i + 1] >= 0xDC00 && wide[i + 1] < 0xE000) {
            u = 0x10000 + ((u - 0xD800) << 10) + (wide[++i] - 0xDC00);
        } else if (u >= 0xD800 && u < 0xE000) {
            u = kReplacement;
        }
        AppendUtf8(out, u);
    }
    return out;
}

AnsiString OemToAnsi(std::string_view oem) { return WideToAnsi(OemToWide(oem)); }
OemString AnsiToOem(std::string_view ansi) { return WideToOem(AnsiToWide(ansi)); }
std::string AnsiToUtf8(std::string_view ansi) { return WideToUtf8(AnsiToWide(ansi)); }
// Malformed UTF-8 decodes to U+FFFD, which the Windows-1252 table lacks, so it ends as '?'.
AnsiString Utf8ToAnsi(std::string_view utf8) { return WideToAnsi(Utf8ToWide(utf8)); }

std::string Trim(std::string_view text) { return TrimUnits<std::string>(text); }
std::u16string Trim(std::u16string_view text) { return TrimUnits<std::u16string>(text); }

std::string LowerCase(std::string_view text) { return MapUnits<std::string>(text, AsciiLower); }
std::string UpperCase(std::string_view text) { return MapUnits<std::string>(text, AsciiUpper); }

// Units below 0x80 are narrowed to char only to reuse the ASCII mapping; all others pass through,
// so accented letters keep their case.
std::u16string LowerCase(std::u16string_view text) {
    return MapUnits<std::u16string>(text, [](char16_t c) { return c < 0x80 ? char16_t(AsciiLower(char(c))) : c; });
}

std::u16string UpperCase(std::u16string_view text) {
    return MapUnits<std::u16string>(text, [](char16_t c) { return c < 0x80 ? char16_t(AsciiUpper(char(c))) : c; });
}

// Sizes are compared first, which also keeps std::equal's three-iterator form within b.
bool SameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

} // namespace base
