/*
 * Checks the TDateTime API, where a moment is a double that counts days, so one second is 1/86400
 * and comparisons allow a tenth of a second. It repeats the parse cases and tests conversion
 * between GMT and local time in a fixed zone. The LocalZone fixture sets that zone for each test
 * and puts the earlier one back afterwards.
 */
#include "http/NetDateTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>

namespace http {
namespace {

// Runs a test in a zone an hour east of UTC with summer time, so that every conversion shows.
class LocalZone : public ::testing::Test {
protected:
    // tzset after each change makes the C library's time conversions pick up the new TZ.
    void SetUp() override {
        if (const char* tz = std::getenv("TZ"))
            FSaved = tz;
        // A POSIX TZ string. The sign is inverted, so -1 means one hour east. Summer time starts
        // on the last Sunday of March at the default 02:00 and ends on the last Sunday of October
        // at 03:00.
        setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        tzset();
    }
    void TearDown() override {
        // If TZ was absent before, it is unset again instead of being left as an empty value.
        if (FSaved)
            setenv("TZ", FSaved->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> FSaved;
};

// One second expressed in days, the unit of TDateTime.
constexpr double OneSecond = 1.0 / 86400;

TEST(HTTPDate, ReadsTheDateFormsOfServersAndCookies) {
    const TDateTime expected = EncodeDateTime(1994, 11, 6, 8, 49, 37);
    for (const char* text : {
             "Sun, 06 Nov 1994 08:49:37 GMT",
             "Sunday, 06-Nov-94 08:49:37 GMT",
             "Sun Nov  6 08:49:37 1994",
             "sun, 6 NOVEMBER 1994 8:49:37 gmt",
             "06 Nov 1994 08:49:37",
             "Sun, 06-Nov-1994 08:49:37 GMT",
         }) {
        TDateTime utc = 0;
        EXPECT_TRUE(TryParseHTTPDate(text, utc)) << text;
        EXPECT_NEAR(utc, expected, OneSecond / 10) << text;
    }
}

TEST(HTTPDate, ExpandsTwoDigitYearsAroundTheCenturyLine) {
    TDateTime utc = 0;
    ASSERT_TRUE(TryParseHTTPDate("Thu, 01-Jan-70 00:00:00 GMT", utc));
    EXPECT_NEAR(utc, EncodeDateTime(1970, 1, 1), OneSecond / 10);
    ASSERT_TRUE(TryParseHTTPDate("Sun, 01-Jan-69 00:00:00 GMT", utc));
    EXPECT_NEAR(utc, EncodeDateTime(2069, 1, 1), OneSecond / 10);
}

TEST(HTTPDate, RejectsWhatIsNotAValidDate) {
    for (const char* text : {
             "",
             "garbage",
             "Sun, 06 Nov 1994",
             "Nov 1994 08:49:37",
             "Sun, 31 Feb 1994 08:49:37 GMT",
             "Sun, 29 Feb 1900 08:49:37 GMT",
             "Sun, 32 Nov 1994 08:49:37 GMT",
             "Sun, 06 Nov 1994 24:00:00 GMT",
             "Sun, 06 Nov 1994 08:60:00 GMT",
             "Sun, 06 Nov 1600 08:49:37 GMT",
             "Sun, 06 Xyz 1994 08:49:37 GMT",
             "Sun, 06 Nov 19945 08:49:37 GMT",
         }) {
        // A rejected text must leave the output untouched, and the 42 placed in it beforehand
        // shows any write. HTTPDateToLocal reports failure as 0.
        TDateTime utc = 42;
        EXPECT_FALSE(TryParseHTTPDate(text, utc)) << text;
        EXPECT_EQ(utc, 42) << text;
        EXPECT_EQ(HTTPDateToLocal(text), 0) << text;
    }
    TDateTime utc = 0;
    EXPECT_TRUE(TryParseHTTPDate("Tue, 29 Feb 2000 00:00:00 GMT", utc));
}

TEST_F(LocalZone, ConvertsBetweenGMTAndLocalTime) {
    // Winter is one hour ahead of GMT, summer two.
    EXPECT_NEAR(HTTPDateToLocal("Sun, 06 Nov 1994 08:49:37 GMT"), EncodeDateTime(1994, 11, 6, 9, 49, 37),
                OneSecond / 10);
    // In summer, 22:30 GMT plus two hours is 00:30 local, so the date moves forward to July 2.
    EXPECT_NEAR(HTTPDateToLocal("Mon, 01 Jul 2019 22:30:00 GMT"), EncodeDateTime(2019, 7, 2, 0, 30, 0),
                OneSecond / 10);
    // Converts the other way: 09:49:37 local in winter, minus one hour, is 08:49:37 GMT.
    EXPECT_EQ(DateTimeToHTTPDate(EncodeDateTime(1994, 11, 6, 9, 49, 37)), "Sun, 06 Nov 1994 08:49:37 GMT");
    EXPECT_EQ(DateTimeToHTTPDate(EncodeDateTime(2019, 7, 2, 0, 30, 0)), "Mon, 01 Jul 2019 22:30:00 GMT");
    // 01:00:00.999 local in February becomes 00:00:00 GMT, with the milliseconds dropped.
    EXPECT_EQ(DateTimeToHTTPDate(EncodeDateTime(2000, 2, 29, 1, 0, 0, 999)), "Tue, 29 Feb 2000 00:00:00 GMT");

    // Round-trips moments near the zone's switches: just before the spring jump at 02:00, just
    // after it, after the October fallback, and 04:00 UTC on 2038-01-19, which is past the last
    // second a signed 32-bit time_t can hold.
    for (const TDateTime local : {EncodeDateTime(2019, 3, 31, 1, 59, 59), EncodeDateTime(2019, 3, 31, 3, 0, 0),
                                  EncodeDateTime(2019, 10, 27, 4, 0, 0), EncodeDateTime(2038, 1, 19, 5, 0, 0)}) {
        TDateTime utc = 0;
        ASSERT_TRUE(TryParseHTTPDate(DateTimeToHTTPDate(local), utc));
        EXPECT_NEAR(UTCToLocal(utc), local, OneSecond / 10) << DateTimeToHTTPDate(local);
    }
}

TEST_F(LocalZone, NowIsLocalTime) {
    // Now minus its UTC equivalent is the zone offset in days, 1/24 in winter or 2/24 in summer.
    // Both values are accepted because the season depends on when the test runs.
    const double offset = Now() - LocalToUTC(Now());
    EXPECT_TRUE(std::abs(offset - 1.0 / 24) < OneSecond || std::abs(offset - 2.0 / 24) < OneSecond) << offset * 24;
}

} // namespace
} // namespace http
