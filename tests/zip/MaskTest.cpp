/*
 * Tests mask matching, the check for names that climb out of the extraction folder, and archive
 * search over a small archive built in memory. Search runs FindFirstItem, then FindNextItem on the
 * same item record. It reads the Options, FileMasks and ExclusionMasks set on the archiver
 * beforehand. Expected names are the item's Path followed by its Name, in archive order.
 */
#include "tests/zip/ArchiveFixture.h"
#include "zip/ZAMasks.h"
#include "zip/ZAPaths.h"

#include <gtest/gtest.h>

using namespace ziptest;

namespace {

// The table fixes the rules users rely on. "*.*" also matches names without a dot, and a mask
// ending in "." takes only names without an extension. "*" crosses "/". Comparison ignores case in
// any script, and an empty mask matches nothing. The last case leaves many stars to place in a
// long run of "a", and it must simply come out false.
TEST(Masks, MatchesMaskAsUsersWriteMasks) {
    struct Case {
        std::u16string Name;
        std::u16string Mask;
        bool Matches;
    } cases[] = {
        {u"readme", u"*.*", true},
        {u"readme", u"*", true},
        {u"", u"*", true},
        {u"tesvira18_19/libeay32.DLL", u"*.dll", true},
        {u"tesvira18_19/data/readme", u"*.dll", false},
        {u"readme", u"readme.", true},
        {u"readme.txt", u"readme.", false},
        {u"noext", u"*.", true},
        {u"name.txt", u"*.", false},
        {u"trailing.", u"trailing", true},
        {u"a.b.c", u"*.c", true},
        {u"abc", u"a?c", true},
        {u"ac", u"a?c", false},
        {u"abc", u"ab", false},
        {u"x", u"", false},
        {u"\u00C9COLE.TXT", u"\u00E9cole.*", true},
        // Every letter matches its other case, beyond Latin-1 too.
        {u"\u0178.txt", u"\u00FF.TXT", true},
        {u"\u0416\u0423\u0420\u041D\u0410\u041B.txt", u"\u0436\u0443\u0440\u043D\u0430\u043B.*", true},
        {u"\u03A3\u039F\u03A6\u0399\u0391", u"\u03C3\u03BF\u03C6\u03B9\u03B1", true},
        {u"\u0416.txt", u"\u0417.txt", false},
        {u"docs/sub/b.txt", u"docs/*.txt", true},
        {u"ab", u"a**", true},
        {u"a", u"a**", false},
        {u"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab", u"*a*a*a*a*a*a*a*a*a*a*a*c",
         false},
    };
    // Both strings go into the failure message in UTF-8, so a failing row can be told apart.
    for (const Case& c : cases)
        EXPECT_EQ(zip::MatchesMask(c.Name, c.Mask), c.Matches)
            << base::WideToUtf8(c.Name) << " / " << base::WideToUtf8(c.Mask);
}

// A ".." that stays inside, as in "a/b/../../c", is allowed. A ".." that climbs above the start
// counts as outside, and so do a leading "/" or "//" and a drive letter.
TEST(Masks, NamesThatLeadOutsideTheDestination) {
    struct Case {
        std::u16string Name;
        bool Outside;
    } cases[] = {
        {u"a/b.txt", false},     {u"a/../b.txt", false},      {u"./a.txt", false},
        {u"a/b/../../c", false}, {u"../a.txt", true},         {u"a/../../b.txt", true},
        {u"/etc/passwd", true},  {u"//server/share/a", true}, {u"C:/windows/a", true},
        {u"..", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zip::LeadsOutside(c.Name), c.Outside) << base::WideToUtf8(c.Name);
}

// Dir is declared before Archiver, so the archiver is destroyed before the folder is removed.
class Search : public ::testing::Test {
protected:
    void SetUp() override {
        const std::vector<TestEntry> entries = {
            {.Name = "readme", .Data = "r"},
            {.Name = "docs/", .ExternalAttributes = 0x10},
            {.Name = "docs/a.txt", .Data = "a"},
            {.Name = "docs/sub/b.TXT", .Data = "b"},
            {.Name = "lib/x.dll", .Data = "x"},
            {.Name = "hidden.txt", .Data = "h", .ExternalAttributes = 0x22},
        };
        Archiver = OpenBytes(Dir, BuildZip(entries));
    }

    // The loop stops at the first false from FindFirstItem or FindNextItem, so no match gives an
    // empty list.
    std::vector<std::u16string> Found(const std::u16string& mask, uint32_t attributes,
                                      const std::u16string& exclusion = {}) {
        std::vector<std::u16string> found;
        zip::TZAArchiveItem item;
        for (bool more = Archiver->FindFirstItem(item, mask, attributes, exclusion); more;
             more = Archiver->FindNextItem(item))
            found.push_back(item.Path + item.Name);
        return found;
    }

    TempDir Dir;
    std::unique_ptr<zip::TZipArchiver> Archiver;
};

TEST_F(Search, FindsBySingleMaskFolderAndAttributes) {
    using Names = std::vector<std::u16string>;
    EXPECT_EQ(Found(u"*.*", 10431),
              (Names{u"readme", u"docs", u"docs/a.txt", u"docs/sub/b.TXT", u"lib/x.dll", u"hidden.txt"}));
    EXPECT_EQ(Found(u"*.*", 0x20), (Names{u"readme", u"docs/a.txt", u"docs/sub/b.TXT", u"lib/x.dll"}));
    EXPECT_EQ(Found(u"*.txt", 0), (Names{u"docs/a.txt", u"docs/sub/b.TXT"}));
    EXPECT_EQ(Found(u"docs\\*.txt", 0), (Names{u"docs/a.txt", u"docs/sub/b.TXT"}));
    EXPECT_EQ(Found(u"C:*.dll", 0), (Names{u"lib/x.dll"}));
    EXPECT_EQ(Found(u"*.*", 0, u"*.dll"), (Names{u"readme", u"docs/a.txt", u"docs/sub/b.TXT"}));
    Archiver->Options().Recurse = false;
    EXPECT_EQ(Found(u"docs/*.txt", 0), (Names{u"docs/a.txt"}));
    EXPECT_EQ(Found(u"*", 10431), (Names{u"readme", u"docs", u"hidden.txt"}));
}

// Path keeps the stored uppercase form. IndexOfName finds the entry at index 0 under the other
// case too.
TEST(SearchCase, FoldersAndNamesMatchTheirOtherCaseInAnyScript) {
    TempDir dir;
    // "ДОКИ/Ÿ.txt" and "доки/ÿ.txt" in UTF-8.
    auto archiver = OpenBytes(dir, BuildZip({{.Name = "\xD0\x94\xD0\x9E\xD0\x9A\xD0\x98/\xC5\xB8.txt", .Flags = 0x800},
                                             {.Name = "other/\xC3\xBF.txt", .Flags = 0x800}}));
    archiver->Options().Recurse = false;
    zip::TZAArchiveItem item;
    ASSERT_TRUE(archiver->FindFirstItem(item, u"\u0434\u043E\u043A\u0438/\u00FF.TXT", 0));
    EXPECT_EQ(item.Path, u"\u0414\u041E\u041A\u0418/");
    EXPECT_FALSE(archiver->FindNextItem(item));
    EXPECT_EQ(archiver->DirManager().Directory().IndexOfName(u"\u0434\u043E\u043A\u0438/\u00FF.txt"), 0);
}

// The mask has no folder, yet with Recurse on by default it finds docs/sub/b.TXT. CurrentItem 3 is
// that entry's position among the six, counting readme as 0.
TEST_F(Search, FillsTheSearchRecord) {
    zip::TZAArchiveItem item;
    ASSERT_TRUE(Archiver->FindFirstItem(item, u"b.txt", 0));
    EXPECT_EQ(item.Name, u"b.TXT");
    EXPECT_EQ(item.Path, u"docs/sub/");
    EXPECT_EQ(item.UnpackedSize, 1);
    EXPECT_EQ(item.Ratio, 0);
    EXPECT_EQ(item.Crc32, Crc32("b"));
    EXPECT_EQ(item.Handle.CurrentItem, 3);
    EXPECT_FALSE(Archiver->FindNextItem(item));
}

// Refusing every confirmation keeps the test from writing files. Unlike Found with 0x20, the
// folder "docs/" and hidden.txt are offered, and only lib/x.dll is left out.
TEST_F(Search, MaskListsSelectForExtraction) {
    Archiver->FileMasks() = {u"*.*"};
    Archiver->ExclusionMasks() = {u"*.dll"};
    std::vector<std::u16string> offered;
    Archiver->OnConfirmProcessFile = [&](base::TObject*, const std::u16string& name, zip::TZAProcessOperation,
                                         bool& confirm) {
        offered.push_back(name);
        confirm = false;
    };
    Archiver->ExtractUsingMasks();
    EXPECT_EQ(offered, (std::vector<std::u16string>{u"readme", u"docs/", u"docs/a.txt", u"docs/sub/b.TXT",
                                                    u"hidden.txt"}));
}

} // namespace
