/*
 * Checks TSkinReader, which unpacks a skin image into its package, reads the package's name text
 * and size table, and hands out entries by name. The fixture packs a package into FImage, opens it
 * with OpenPackage, and extracts entries into fresh streams. FDialogs is declared before the scope
 * that installs it, so it is built first and outlives the scope, and every message the reader
 * shows lands in FDialogs.Messages. Packages laid out by hand with RawPackage probe wrong magic,
 * odd name texts, damaged sizes and oversized tables.
 */
#include "base/Service.h"
#include "skin/SkinReader.h"
#include "tests/skin/SkinFixtures.h"

#include <gtest/gtest.h>

namespace skin {
namespace {

using test::Bytes;

class SkinReaderTest : public ::testing::Test {
protected:
    // Packs the package into an image and opens it.
    bool Open(const std::vector<uint8_t>& package) {
        test::Fill(FImage, PackSkinImage(package));
        return FReader.OpenPackage(FImage);
    }
    std::string Extract(std::string_view name) {
        base::TMemoryStream out;
        // The output stream starts with "stale" so that the result shows ExtractFile replaced its
        // content and rewound it; an entry that is not found leaves it empty.
        out.WriteBuffer("stale", 5);
        FReader.ExtractFile(name, out);
        EXPECT_EQ(out.Position(), 0);
        return test::TextOf(out);
    }

    test::RecordingDialogs FDialogs;
    base::ServiceScope<base::Dialogs> FDialogsScope{FDialogs};
    base::TMemoryStream FImage;
    TSkinReader FReader;
};

// Unpacking the packed image must give back the package byte for byte.
TEST_F(SkinReaderTest, UnpacksThePackageItWasGiven) {
    const std::vector<uint8_t> package =
        BuildSkinPackage(std::vector<TSkinPackageEntry>{{"a.bmp", Bytes("AAA")}, {"b.ini", Bytes("[x]")}});
    test::Fill(FImage, PackSkinImage(package));
    base::TMemoryStream unpacked;
    TSkinReader::UnpackImage(FImage, unpacked);
    EXPECT_EQ(std::vector<uint8_t>(unpacked.Memory(), unpacked.Memory() + unpacked.Size()), package);
}

// Names are stored in lower case, and a repeated name is kept as a separate entry. Lookup ignores
// case, and the first of two equal names wins, so "Left.Bmp" gives "first left". An empty entry
// gives "", and "top" does not match "top.bmp".
TEST_F(SkinReaderTest, FindsEntriesByNameWhateverTheirCase) {
    ASSERT_TRUE(Open(BuildSkinPackage(std::vector<TSkinPackageEntry>{
        {"Top.BMP", Bytes("top")},
        {"left.bmp", Bytes("first left")},
        {"LEFT.bmp", Bytes("second left")},
        {"empty.bmp", {}},
        {"Skin.INI", Bytes("[Personality]")},
    })));
    EXPECT_EQ(FReader.Names(), (std::vector<base::AnsiString>{"top.bmp", "left.bmp", "left.bmp", "empty.bmp",
                                                              "skin.ini"}))
        << "the name text ends with CR LF, which adds no entry";
    const std::pair<const char*, const char*> cases[] = {
        {"top.bmp", "top"},        {"TOP.bmp", "top"},   {"Left.Bmp", "first left"},
        {"missing.bmp", ""},       {"empty.bmp", ""},    {"top", ""},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(Extract(name), expected) << name;

    base::TMemoryStream out;
    base::AnsiString name = "unchanged";
    // The first name ending in ".ini" is written to name. When nothing ends in ".tga", name stays
    // as it was and the stream is emptied, even though it held "[Personality]".
    FReader.ExtractFirstMatch(".ini", out, name);
    EXPECT_EQ(name, "skin.ini");
    EXPECT_EQ(test::TextOf(out), "[Personality]");
    name = "unchanged";
    FReader.ExtractFirstMatch(".tga", out, name);
    EXPECT_EQ(name, "unchanged");
    EXPECT_EQ(out.Size(), 0);
}

// The lone LF still splits the text, giving an empty middle name, and the last name counts without
// a line break. Sizes go by position, so b.bmp, the third, gets 3 bytes: "ccc".
TEST_F(SkinReaderTest, NameTextWithoutFinalLineBreakAndEmptyLines) {
    ASSERT_TRUE(Open(test::RawPackage("a.bmp\r\n\nb.bmp", {1, 2, 3}, "abbccc")));
    EXPECT_EQ(FReader.Names(), (std::vector<base::AnsiString>{"a.bmp", "", "b.bmp"}));
    EXPECT_EQ(Extract("b.bmp"), "ccc");
}

// A magic other than SkinPackageMagic is refused with exactly one message and leaves no entries.
TEST_F(SkinReaderTest, WrongMagicShowsTheOlderFileMessage) {
    EXPECT_FALSE(Open(test::RawPackage("a.bmp\r\n", {1}, "a", 19999)));
    ASSERT_EQ(FDialogs.Messages.size(), 1u);
    EXPECT_EQ(FDialogs.Messages[0], "This is Older Skin File\rPlease update to new version !");
    EXPECT_EQ(FReader.Count(), 0);
}

// Damaged packages are read as far as they go, never past their buffers.
TEST_F(SkinReaderTest, DamagedPackagesStayInsideTheirBuffers) {
    // Each case checks a different damage: a size past the data is cut to what remains (100 gives
    // "bbb"); a negative size reads as empty without moving the next entry; a name length past the
    // end uses the names available; names with no sizes read as empty; a bare header finds
    // nothing.
    struct Case {
        const char* what;
        std::vector<uint8_t> package;
        std::vector<std::pair<const char*, const char*>> entries;
    };
    const Case cases[] = {
        {"entry reaching past the data", test::RawPackage("a\r\nb\r\n", {2, 100}, "aabbb"),
         {{"a", "aa"}, {"b", "bbb"}}},
        {"negative size counts as empty", test::RawPackage("a\r\nb\r\n", {-5, 2}, "bb"), {{"a", ""}, {"b", "bb"}}},
        {"name length past the end", test::RawPackage("a\r\nb", {}, "", SkinPackageMagic, 1 << 30),
         {{"a", ""}, {"b", ""}}},
        {"sizes cut short", test::RawPackage("a\r\nb\r\nc\r\n", {}, ""), {{"a", ""}, {"c", ""}}},
        {"header only", test::RawPackage("", {}, ""), {{"a", ""}}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Open(c.package)) << c.what;
        for (const auto& [name, expected] : c.entries)
            EXPECT_EQ(Extract(name), expected) << c.what << ": " << name;
    }
}

TEST_F(SkinReaderTest, EntriesPastTheTableAreDroppedWithoutShiftingTheData) {
    std::string names, data;
    std::vector<int32_t> sizes;
    // Each entry Ei holds two bytes: the last digit of i, then "!". Entry e1000 therefore holds
    // "0!" at data offset 2000.
    for (int i = 0; i < 1100; ++i) {
        names += test::Join("e", std::to_string(i), "\r\n");
        sizes.push_back(2);
        data += std::to_string(i % 10) + "!";
    }
    ASSERT_TRUE(Open(test::RawPackage(names, sizes, data)));
    // e1000 is still found while e1001 is not, so the table keeps exactly e0 to e1000. The
    // matching "0!" shows that e1000's offset counts every earlier size.
    EXPECT_EQ(FReader.Count(), TSkinReader::MaxEntries);
    EXPECT_EQ(Extract("e0"), "0!");
    EXPECT_EQ(Extract("e1000"), "0!");
    EXPECT_EQ(Extract("e1001"), "");
}

} // namespace
} // namespace skin
