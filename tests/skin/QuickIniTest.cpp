/*
 * Checks how TQuickIni reads a description text. Section and key lookup ignores letter case,
 * values are trimmed, and the first match wins. Integers may be decimal or hex, sections are
 * listed in file order, and line endings and the end of the text are handled. Ini loads a text
 * into a fresh reader, and most tests share the Description text.
 */
#include "skin/QuickIni.h"
#include "tests/skin/SkinFixtures.h"

#include <gtest/gtest.h>

namespace skin {
namespace {

TQuickIni Ini(std::string_view text) {
    TQuickIni ini;
    ini.LoadFromText(text);
    return ini;
}

// Mixes CRLF, bare LF and a lone CR ("Flag\r" runs straight into the next section), plus a line of
// spaces and a comment.
const char* const Description = "; a skin\r\n"
                                "[Personality]\r\n"
                                "  Top = top.bmp  \r\n"
                                "TopFrame=\r\n"
                                "TopFrame=2\r\n"
                                "Name=Mixed Case Value\n"
                                "   \n"
                                "Flag\r"
                                "[PERSONALITY]\r\n"
                                "Late=1\r\n"
                                "[Numbers]\n"
                                "Hex=0x1F\n"
                                "HexUpper=0X1f\n"
                                "HexAlone=0x\n"
                                "Dollar=$10\n"
                                "Negative=-7\n"
                                "Word=seven\n"
                                "Huge=99999999999\n"
                                "Empty=\n"
                                "[ Spaced Name ]\n"
                                "Key=spaced\n";

TEST(QuickIniTest, ReadsValuesByTheDescriptionsRules) {
    const TQuickIni ini = Ini(Description);
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        {"Personality", "Top", "top.bmp"},          // spaces around key, "=" and value
        {"personality", "TOP", "top.bmp"},          // sections and keys ignore letter case
        {"Personality", "TopFrame", "default"},     // empty value keeps the default; the second line is not read
        {"Personality", "Name", "Mixed Case Value"}, // values keep their case
        {"Personality", "Late", "default"},         // the first of two same-named sections wins
        {"Personality", "Missing", "default"},
        {"Nowhere", "Top", "default"},
        {"Spaced Name", "Key", "default"},          // not found under its trimmed name
        {" Spaced Name ", "Key", "spaced"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ini.ReadString(c.section, c.key, "default"), c.expected) << c.section << "/" << c.key;
}

TEST(QuickIniTest, ReadsIntegers) {
    const TQuickIni ini = Ini(Description);
    // "0x" and "0X" prefixes, and "$", read as hex, so 0x1F and 0X1f both give 31 and $10 gives
    // 16. A bare "0x", a word, a value beyond 32 bits, an empty value and a missing key all return
    // the default -1.
    const std::pair<const char*, int> cases[] = {
        {"Hex", 31}, {"HexUpper", 31}, {"HexAlone", -1}, {"Dollar", 16}, {"Negative", -7},
        {"Word", -1}, {"Huge", -1},    {"Empty", -1},    {"Missing", -1},
    };
    for (const auto& [key, expected] : cases)
        EXPECT_EQ(ini.ReadInteger("Numbers", key, -1), expected) << key;
}

TEST(QuickIniTest, ListsSectionsInFileOrder) {
    const TQuickIni ini = Ini(Description);
    // Both same-named sections are listed, each in its own case. The spaced name is listed
    // trimmed, even though lookup needs its spaces.
    EXPECT_EQ(ini.ReadSections(),
              (std::vector<base::AnsiString>{"Personality", "PERSONALITY", "Numbers", "Spaced Name"}));
    // FindSection ignores case, but it does not match a name that equals a section only after
    // trimming.
    EXPECT_EQ(ini.FindSection("numbers"), 8);
    EXPECT_EQ(ini.FindSection("Spaced Name"), -1);
}

TEST(QuickIniTest, LineEndingsAndTheEndOfTheText) {
    // The explicit length 23 keeps the NUL inside the view. A lone "\r", "\n\r" and "\r\n" each
    // end a line.
    const TQuickIni ini = Ini(std::string_view("[a]\rx=1\n\ry=2\r\n[b]\0z=3", 23));
    EXPECT_EQ(ini.ReadString("a", "x", ""), "1");
    EXPECT_EQ(ini.ReadString("a", "y", ""), "2");
    EXPECT_EQ(ini.ReadSections(), (std::vector<base::AnsiString>{"a", "b"})) << "a NUL ends the text";
    // Section b is listed, but nothing after the NUL is read, so z falls back to the default.
    EXPECT_EQ(ini.ReadString("b", "z", "none"), "none");

    TQuickIni fromStream;
    base::TMemoryStream stream;
    test::Fill(stream, test::Bytes("skipped[s]\nk=v\n"));
    // Loading starts at the stream's current position, so the seven bytes of "skipped" are never
    // parsed.
    stream.SetPosition(7);
    fromStream.LoadFromStream(&stream);
    EXPECT_EQ(fromStream.ReadString("s", "k", ""), "v");
    // A null stream leaves the previously loaded text in place.
    fromStream.LoadFromStream(nullptr);
    EXPECT_EQ(fromStream.ReadString("s", "k", ""), "v") << "a missing stream is ignored";
}

} // namespace
} // namespace skin
