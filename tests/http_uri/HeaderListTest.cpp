#include "http/NetHeaderList.h"

#include <gtest/gtest.h>

namespace http {
namespace {

TNetHeaderList ListOf(std::initializer_list<const char*> lines, TNetHeaderQuoting quoting = TNetHeaderQuoting::hqHTTP) {
    TNetHeaderList list(quoting);
    for (const char* line : lines)
        list.Add(line);
    return list;
}

TEST(HeaderList, LooksUpUnfoldedValuesByNameIgnoringCase) {
    const TNetHeaderList list =
        ListOf({" Hidden: x", "Content-Type:text/html", "X-Long: a ", "   b  ", "\tc", "x-long: second", "NoColon"});
    EXPECT_EQ(list.Values("content-type"), "text/html");
    EXPECT_EQ(list.Values("X-LONG"), "a b c");
    EXPECT_EQ(list.AllValues("x-long"), (std::vector<std::string>{"a b c", "second"}));
    EXPECT_EQ(list.Values("Hidden"), "");
    EXPECT_EQ(list.Values("NoColon"), "");
    EXPECT_EQ(list.Values("Missing"), "");
    EXPECT_EQ(list.Names(2), "X-Long");
}

TEST(HeaderList, SetValueReplacesInPlaceAppendsOrDeletes) {
    TNetHeaderList list = ListOf({"A: 1", "B: 2", " continued", "C: 3", "b: 4"});
    list.SetValue("b", "new");
    EXPECT_EQ(list.Lines(), (std::vector<std::string>{"A: 1", "b: new", "C: 3", "b: 4"}));
    list.SetValue("D", "5");
    list.SetValue("A", "");
    list.SetNonEmpty("C", "");
    list.SetValue("Absent", "");
    EXPECT_EQ(list.Lines(), (std::vector<std::string>{"b: new", "C: 3", "b: 4", "D: 5"}));
}

TEST(HeaderList, SetsAndReadsParametersWithQuoting) {
    TNetHeaderList list = ListOf({"Content-Type: text/html; Charset=\"utf-8\"; boundary=xyz"});
    EXPECT_EQ(list.Params("Content-Type", "charset"), "utf-8");
    list.SetParam("Content-Type", "charset", "iso-8859-1");
    EXPECT_EQ(list.Values("Content-Type"), "text/html; boundary=xyz; charset=iso-8859-1");
    list.SetParam("Content-Type", "boundary", "a \"b\";c");
    EXPECT_EQ(list.Params("Content-Type", "boundary"), "a \"b\";c");
    EXPECT_EQ(list.Params("Content-Type", "charset"), "iso-8859-1");
    list.SetParam("Content-Type", "boundary", "");
    EXPECT_EQ(list.Values("Content-Type"), "text/html; charset=iso-8859-1");
    list.SetParam("Absent", "charset", "x");
    EXPECT_EQ(list.Count(), 1);
}

TEST(HeaderList, FoldsLongLinesOnlyOutsideHTTP) {
    std::string value;
    for (int i = 0; i < 40; ++i)
        value += (i ? " word" : "word") + std::to_string(i);
    const std::string line = "X-Words: " + value;
    const std::string unbreakable = "X-Token: " + std::string(100, 'z');

    const TNetHeaderList http = ListOf({line.c_str()});
    EXPECT_EQ(http.FoldedLines(), http.Lines());

    const TNetHeaderList plain = ListOf({line.c_str(), unbreakable.c_str()}, TNetHeaderQuoting::hqPlain);
    EXPECT_EQ(plain.FoldLength(), 78);
    const std::vector<std::string> folded = plain.FoldedLines();
    ASSERT_GT(folded.size(), 3u);
    TNetHeaderList reread;
    for (const std::string& piece : folded) {
        if (piece.size() > 78) {
            EXPECT_EQ(piece.find_first_of(" \t", 1), std::string::npos) << piece;
        }
        reread.Add(piece);
    }
    EXPECT_EQ(reread.Values("X-Words"), value);
    EXPECT_EQ(reread.Values("X-Token"), std::string(100, 'z'));
}

TEST(HeaderList, ParsesDecimalNumbersStrictly) {
    struct Case {
        const char* Text;
        bool Valid;
        int64_t Value;
    } cases[] = {
        {"0", true, 0},           {" 1234 ", true, 1234}, {"-5", true, -5},
        {"9223372036854775807", true, INT64_MAX},         {"9223372036854775808", false, 0},
        {"12a", false, 0},        {"", false, 0},         {"+5", false, 0},
        {"1 2", false, 0},        {"0x10", false, 0},
    };
    for (const Case& c : cases) {
        int64_t value = 77;
        EXPECT_EQ(TryParseHeaderInt64(c.Text, value), c.Valid) << c.Text;
        EXPECT_EQ(value, c.Valid ? c.Value : 77) << c.Text;
    }
}

} // namespace
} // namespace http
