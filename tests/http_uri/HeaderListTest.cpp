/*
 * Checks TNetHeaderList. The tests cover case-insensitive lookup with folded continuation lines
 * joined, replacing, appending and deleting headers through SetValue and AddValue, and reading or
 * replacing parameters inside a value such as Content-Type.
 */
#include "http/NetHeaderList.h"

#include <gtest/gtest.h>

namespace http {
namespace {

TNetHeaderList ListOf(std::initializer_list<const char*> lines) {
    TNetHeaderList list;
    for (const char* line : lines)
        list.Add(line);
    return list;
}

TEST(HeaderList, LooksUpUnfoldedValuesByNameIgnoringCase) {
    // A first line that starts with whitespace belongs to no header, so "Hidden" is never found,
    // and "NoColon" has no name. The folded pieces of X-Long are trimmed and joined with single
    // spaces to give "a b c".
    const TNetHeaderList list = ListOf(
        {" Hidden: x", "Content-Type:text/html", "X-Long: a ", "   b  ", "\tc", "x-long: second", "NoColon"});
    EXPECT_EQ(list.Values("content-type"), "text/html");
    EXPECT_EQ(list.Values("X-LONG"), "a b c");
    // Values returns only the first header with the name, while AllValues returns each one in
    // order.
    EXPECT_EQ(list.AllValues("x-long"), (std::vector<std::string>{"a b c", "second"}));
    EXPECT_EQ(list.Values("Hidden"), "");
    EXPECT_EQ(list.Values("NoColon"), "");
    EXPECT_EQ(list.Values("Missing"), "");
    EXPECT_TRUE(list.Contains("X-Long"));
    EXPECT_FALSE(list.Contains("Hidden"));
}

TEST(HeaderList, SetValueReplacesInPlaceAppendsOrDeletes) {
    TNetHeaderList list = ListOf({"A: 1", "B: 2", " continued", "C: 3", "b: 4"});
    // SetValue replaces only the first match, in place, and takes the name as passed ("b"). The
    // replaced header's continuation line goes with it, and the later "b: 4" stays.
    list.SetValue("b", "new");
    EXPECT_EQ(list.Lines(), (std::vector<std::string>{"A: 1", "b: new", "C: 3", "b: 4"}));
    list.SetValue("D", "5");
    // An empty value deletes the header, and deleting a name that is absent changes nothing.
    list.SetValue("A", "");
    list.SetValue("Absent", "");
    list.AddValue("D", "6");
    EXPECT_EQ(list.Lines(), (std::vector<std::string>{"b: new", "C: 3", "b: 4", "D: 5", "D: 6"}));
    EXPECT_EQ(list.Text(), "b: new\r\nC: 3\r\nb: 4\r\nD: 5\r\nD: 6\r\n");
}

TEST(HeaderList, ReadsAndReplacesParametersWithQuoting) {
    const std::string type = "Text/HTML; Charset=\"utf-8\"; boundary=xyz";
    EXPECT_EQ(ExtractHeaderMediaType(type), "text/html");
    EXPECT_EQ(ExtractHeaderSubItem(type, "charset"), "utf-8");
    EXPECT_EQ(ExtractHeaderSubItem(type, "missing"), "");

    const std::string replaced = ReplaceHeaderSubItem(type, "charset", "iso-8859-1");
    // The old charset is removed and the new one is appended at the end, spelled as the argument
    // and unquoted.
    EXPECT_EQ(replaced, "Text/HTML; boundary=xyz; charset=iso-8859-1");
    // A value containing a space and a semicolon is quoted when written, so extraction reads it
    // back whole.
    const std::string spaced = ReplaceHeaderSubItem(replaced, "boundary", "a b;c");
    EXPECT_EQ(ExtractHeaderSubItem(spaced, "boundary"), "a b;c");
    EXPECT_EQ(ExtractHeaderSubItem(spaced, "charset"), "iso-8859-1");
    // An empty value removes the parameter together with its "; " separator.
    EXPECT_EQ(ReplaceHeaderSubItem(spaced, "boundary", ""), "Text/HTML; charset=iso-8859-1");
}

} // namespace
} // namespace http
