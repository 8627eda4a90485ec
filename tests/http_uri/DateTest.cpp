/*
 * Checks ParseHTTPDate, FormatHTTPDate, MakeDateTime and SecondsFromNow on TNetDateTime. The tests
 * cover the accepted text forms, two-digit years, rejection of impossible dates, format-then-parse
 * round trips, and clamping at both ends of the range.
 */
#include "http/NetDate.h"

#include <gtest/gtest.h>

namespace http {
namespace {

TEST(HTTPDate, ReadsTheDateFormsOfServersAndCookies) {
    const TNetDateTime expected = MakeDateTime(1994, 11, 6, 8, 49, 37);
    // The forms are: the comma form, a full weekday with dashes and a two-digit year, the form
    // with the year last and a space-padded day, mixed case with a full month name and one-digit
    // hour, no weekday or zone, and dashes with a four-digit year. All of them must give the same
    // moment.
    for (const char* text : {
             "Sun, 06 Nov 1994 08:49:37 GMT",
             "Sunday, 06-Nov-94 08:49:37 GMT",
             "Sun Nov  6 08:49:37 1994",
             "sun, 6 NOVEMBER 1994 8:49:37 gmt",
             "06 Nov 1994 08:49:37",
             "Sun, 06-Nov-1994 08:49:37 GMT",
         }) {
        EXPECT_EQ(ParseHTTPDate(text), expected) << text;
    }
}

TEST(HTTPDate, ExpandsTwoDigitYearsAroundTheCenturyLine) {
    // "70" expands to 1970 while "69" expands to 2069, so the century line falls between those two
    // values.
    EXPECT_EQ(ParseHTTPDate("Thu, 01-Jan-70 00:00:00 GMT"), MakeDateTime(1970, 1, 1));
    EXPECT_EQ(ParseHTTPDate("Sun, 01-Jan-69 00:00:00 GMT"), MakeDateTime(2069, 1, 1));
}

// The invalid cases include 1900, which is not a leap year because it is divisible by 100 but not
// 400, and 2000, which is accepted below because it is divisible by 400.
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
        EXPECT_EQ(ParseHTTPDate(text), std::nullopt) << text;
    }
    EXPECT_EQ(ParseHTTPDate("Tue, 29 Feb 2000 00:00:00 GMT"), MakeDateTime(2000, 2, 29));
}

TEST(HTTPDate, WritesAndReadsBackTheStandardForm) {
    EXPECT_EQ(FormatHTTPDate(MakeDateTime(1994, 11, 6, 8, 49, 37)), "Sun, 06 Nov 1994 08:49:37 GMT");
    // Milliseconds are dropped, not rounded, so .999 past midnight still prints 00:00:00.
    EXPECT_EQ(FormatHTTPDate(MakeDateTime(2000, 2, 29) + std::chrono::milliseconds(999)),
              "Tue, 29 Feb 2000 00:00:00 GMT");
    for (const TNetDateTime moment :
         {MakeDateTime(1970, 1, 1), MakeDateTime(2019, 7, 1, 22, 30, 5), MakeDateTime(2038, 1, 19, 3, 14, 8),
          MakeDateTime(2100, 12, 31, 23, 59, 59)})
        EXPECT_EQ(ParseHTTPDate(FormatHTTPDate(moment)), moment) << FormatHTTPDate(moment);
}

TEST(HTTPDate, ClampsMomentsBeyondTheClock) {
    // Cookies and caches write "never" as the year 9999, far beyond the clock's last moment.
    EXPECT_EQ(ParseHTTPDate("Fri, 31 Dec 9999 23:59:59 GMT"), TNetDateTime::max());
    // The range starts at 1601-01-01, which is why a date in 1600 was rejected above.
    EXPECT_EQ(MakeDateTime(1601, 1, 1), TNetDateTime::min());
    // Adding INT64_MAX seconds to now clamps to the maximum and does not overflow.
    EXPECT_EQ(SecondsFromNow(INT64_MAX), TNetDateTime::max());
    // 2261-12-31 still lies inside the range, so parsing it returns the exact moment and not the
    // clamped maximum.
    EXPECT_LT(MakeDateTime(2261, 12, 31), TNetDateTime::max());
    EXPECT_EQ(ParseHTTPDate("Tue, 31 Dec 2261 00:00:00 GMT"), MakeDateTime(2261, 12, 31));
}

} // namespace
} // namespace http
