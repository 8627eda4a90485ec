#include "zip/ZAHashedStringList.h"

#include <gtest/gtest.h>

namespace {

TEST(ZAHashedStringList, FindsNamesIgnoringCaseAcrossIndexRebuilds) {
    zip::TZAHashedStringList list;
    list.Add(u"Tesvira/Datos.TXT");
    list.Add(u"\u00C9COLE/\u00C4b.dll");
    EXPECT_EQ(list.IndexOf(u"tesvira/datos.txt"), 0);
    EXPECT_EQ(list.IndexOf(u"\u00E9cole/\u00E4B.DLL"), 1);
    EXPECT_EQ(list.IndexOf(u"tesvira/datos.tx"), -1);
    // Added after the index was built, then past five names per bucket, which rebuilds it.
    for (int i = 0; i < 6000; ++i)
        list.Add(u"item" + base::Utf8ToWide(std::to_string(i)));
    EXPECT_EQ(list.IndexOf(u"ITEM0"), 2);
    EXPECT_EQ(list.IndexOf(u"item5999"), 6001);
    EXPECT_EQ(list.IndexOf(u"item6000"), -1);
    list.Clear();
    EXPECT_EQ(list.IndexOf(u"item0"), -1);
}

TEST(ZAHashedStringList, HashRotatesAndMixesTheAnsiBytes) {
    // "ab": ((0 rol 2) ^ 0x61) rol 2 ^ 0x62; the euro sign hashes as its ANSI byte 0x80.
    EXPECT_EQ(zip::TZAHashedStringList::Hash(u"ab"), (0x61u << 2) ^ 0x62u);
    EXPECT_EQ(zip::TZAHashedStringList::Hash(u"\u20AC"), 0x80u);
}

} // namespace
