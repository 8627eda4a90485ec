#include "app/ControlFile.h"

#include "tests/support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>

using app::TControlValues;

namespace {

// A failed read is reported as a test failure, but the values are still returned.
TControlValues Read(const std::string& content) {
    TempDir dir;
    std::ofstream(dir.Path("inicio"), std::ios::binary) << content;
    TControlValues values;
    EXPECT_TRUE(app::ReadControlFile(dir.Path("inicio"), values));
    return values;
}

} // namespace

TEST(ControlFile, LinesAndTheirRules) {
    const std::string longLine(10000, 'x');
    const struct {
        const char* what;
        std::string content;
        const char* marker;
        const char* goOnSwitch;
        std::string notice;
    } cases[] = {
        {"CR LF endings", "uno\r\nmarca\r\ntres\r\n-\r\naviso\r\n", "marca", "-", "aviso"},
        {"LF endings", "uno\nmarca\ntres\n-\naviso\n", "marca", "-", "aviso"},
        {"no end after line 5", "uno\nmarca\ntres\n-\naviso", "marca", "-", "aviso"},
        {"a lone CR is dropped", "uno\nmar\rca\ntres\n-\r\nav\riso\r\r\n", "marca", "-", "aviso"},
        {"lines 1 to 4 trimmed, 5 not", " uno \n\t marca \x01\n tres\n  -  \n   aviso  \n", "marca", "-", "   aviso  "},
        {"line 5 trimming to - is no notice", "uno\nmarca\ntres\n-\n \t- \n", "marca", "-", ""},
        {"line 4 is compared exactly", "uno\nmarca\ntres\n--\n-\n", "marca", "--", ""},
        {"case and look-alikes differ", "uno\nmarca\ntres\n- x\n--\n", "marca", "- x", "--"},
        {"missing lines read empty", "uno\nmarca\n", "marca", "", ""},
        {"an empty file", "", "", "", ""},
        {"lines 6 and later ignored", "1\n2\n3\n-\n5\n6\n7\n", "2", "-", "5"},
        {"long lines read whole", longLine + "\n" + longLine + "\n\n-\n" + longLine + "\n", longLine.c_str(), "-",
         longLine},
        // The CR of a CR LF at the end of the reader's first block, its LF in the next.
        {"CR LF across a block end", std::string(4095, 'a') + "\r\nmarca\n\n-\nz\n", "marca", "-", "z"},
    };
    // Each case is written to its own file, and MayGoOn must hold exactly when the switch reads
    // "-".
    for (const auto& c : cases) {
        const TControlValues values = Read(c.content);
        EXPECT_EQ(values.MarkerValue, c.marker) << c.what;
        EXPECT_EQ(values.GoOnSwitch, c.goOnSwitch) << c.what;
        EXPECT_EQ(values.Notice, c.notice) << c.what;
        EXPECT_EQ(values.MayGoOn(), std::string(c.goOnSwitch) == "-") << c.what;
    }
    EXPECT_EQ(Read(std::string(4095, 'a') + "\r\nb\n").Line1, std::string(4095, 'a'));
    EXPECT_EQ(Read(" uno \nx\n").Line1, "uno");
    EXPECT_EQ(Read("1\n2\n tres \n").Line3, "tres");
}

TEST(ControlFile, AFileThatCannotBeOpenedEmptiesLineOneOnly) {
    TempDir dir;
    // All fields start filled, so the test shows which one the failed read clears.
    TControlValues values{"uno", "marca", "tres", "-", "aviso"};
    EXPECT_FALSE(app::ReadControlFile(dir.Path("inicio"), values));
    EXPECT_EQ(values.Line1, "");
    EXPECT_EQ(values.MarkerValue, "marca");
    EXPECT_EQ(values.Line3, "tres");
    EXPECT_EQ(values.GoOnSwitch, "-");
    EXPECT_EQ(values.Notice, "aviso");
}
