/*
 * Tests text conversion between the ANSI and OEM single-byte code pages, UTF-16 and UTF-8, and
 * also trimming, case folding, case-insensitive comparison and the printf-style Format.
 */
#include "base/Format.h"
#include "base/Text.h"

#include <gtest/gtest.h>

using namespace base;

TEST(Text, AnsiAndOemCodePages) {
    EXPECT_EQ(AnsiToWide("\x80"), u"\u20AC");
    EXPECT_EQ(WideToAnsi(u"\u20AC"), "\x80");
    EXPECT_EQ(AnsiToUtf8("29\x80"), "29\xE2\x82\xAC");
    EXPECT_EQ(Utf8ToAnsi("a\xC3\xB1o"), "a\xF1o"); // "año"
    EXPECT_EQ(OemToAnsi("\x81"), "\xFC");          // OEM u-umlaut is ANSI 0xFC
    EXPECT_EQ(AnsiToOem("\xFC\xE9"), "\x81\x82");
    EXPECT_EQ(OemToWide("\xB3"), u"\u2502");       // a box-drawing line has no ANSI form
    EXPECT_EQ(OemToAnsi("\xB3"), "?");
    // Bytes that Windows-1252 leaves undefined survive a round trip.
    EXPECT_EQ(WideToAnsi(AnsiToWide("\x81\x8D\x8F\x90\x9D")), "\x81\x8D\x8F\x90\x9D");
}

// Both code pages must map each of the 256 byte values to UTF-16 and back without loss.
TEST(Text, EveryByteRoundTripsThroughUnicode) {
    for (int b = 0; b < 256; ++b) {
        const std::string byte(1, char(b));
        EXPECT_EQ(WideToAnsi(AnsiToWide(byte)), byte) << b;
        EXPECT_EQ(WideToOem(OemToWide(byte)), byte) << b;
    }
}

TEST(Text, Utf8AndUtf16) {
    const std::u16string wide = u"\u00E9\u20AC\U0001F600";
    EXPECT_EQ(WideToUtf8(wide), "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    EXPECT_EQ(Utf8ToWide(WideToUtf8(wide)), wide);
    // Malformed UTF-8 and lone surrogates become the replacement character, never a crash.
    EXPECT_EQ(Utf8ToWide("a\xC0\xAF" "b"), u"a\uFFFD\uFFFD" "b");
    EXPECT_EQ(Utf8ToWide("\xE2\x82"), u"\uFFFD");
    EXPECT_EQ(WideToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}

TEST(Text, TrimAndCase) {
    // Trim strips spaces and control bytes up to 0x20 from both ends, keeps 0x7F, and turns
    // all-control input into empty text.
    EXPECT_EQ(Trim(std::string_view("\r\n\t  abc def \x01\x20")), "abc def");
    EXPECT_EQ(Trim(std::string_view(" \x7F ")), "\x7F");
    EXPECT_EQ(Trim(std::string_view("\x01\x02")), "");
    EXPECT_EQ(Trim(std::u16string_view(u" x ")), u"x");
    EXPECT_EQ(LowerCase(std::string_view("C:\\ABC\xC9")), "c:\\abc\xC9"); // only ASCII letters change
    EXPECT_EQ(UpperCase(std::u16string_view(u"a\u00E9z")), u"A\u00E9Z");
    EXPECT_TRUE(SameText("Tesvira.ZIP", "tesvira.zip"));
    // SameText ignores case, but texts of different lengths never match.
    EXPECT_FALSE(SameText("a", "ab"));
}

TEST(Format, Directives) {
    // %d also takes a 64-bit value. A directive with no argument left stays as literal text, as
    // does a lone trailing %.
    EXPECT_EQ(Format("Socket Error # %d\n%s", 10061, "Connection refused."), "Socket Error # 10061\nConnection refused.");
    EXPECT_EQ(Format("%u%% of %x", 50, 255), "50% of ff");
    EXPECT_EQ(Format("%d", int64_t(-17000000000)), "-17000000000");
    EXPECT_EQ(Format("%s and %s", std::string("one")), "one and %s");
    EXPECT_EQ(Format("100%"), "100%");
}
