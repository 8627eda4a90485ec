/*
 * Works with moments held as a double count of days since 1899-12-30, local unless a name says
 * UTC. Conversions pass through whole Unix seconds and the C library's localtime_r and gmtime_r,
 * which supply zone offsets and calendar fields. TryParseHTTPDate cuts text into tokens at
 * delimiter bytes and lets ReadToken fill time, day, month and year in that priority. It then
 * checks ranges and encodes a UTC moment, which HTTPDateToLocal shifts to local time.
 */
#include "http/NetDateTime.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <sys/time.h>

namespace http {

namespace {

// Days between 1899-12-30 and 1970-01-01.
constexpr int64_t UnixEpochDays = 25569;
constexpr int64_t SecsPerDay = 86400;

constexpr std::array<const char*, 12> MonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::array<const char*, 7> DayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// Days from 1970-01-01 of a date of the proleptic Gregorian calendar.
int64_t DaysFromCivil(int64_t year, int month, int day) {
    // Years are counted from March so a leap day falls at the end of a year. Example: 1970-01-01
    // gives year 1969, era 4, yearOfEra 369, dayOfYear 306, dayOfEra 135080, and 4*146097 + 135080
    // - 719468 = 0.
    year -= month <= 2;
    // Rounds the era down for negative years; each 400-year Gregorian era has 146097 days.
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t yearOfEra = year - era * 400;
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // month must be 1 to 12, since it indexes the table directly.
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

// Whole seconds since 1970 of a moment, rounded to the nearest millisecond first.
int64_t ToUnixSeconds(TDateTime value) {
    // Example: 25569.5 gives 43200000 ms, hence 43200 seconds. Negative counts round down: -1500
    // ms gives -2.
    const int64_t msecs = std::llround((value - UnixEpochDays) * MSecsPerDay);
    return msecs >= 0 ? msecs / 1000 : -((-msecs + 999) / 1000);
}

TDateTime FromUnixSeconds(int64_t seconds) {
    return UnixEpochDays + static_cast<double>(seconds) / SecsPerDay;
}

// The local clock's offset from UTC at a moment, in seconds.
int64_t LocalOffsetAt(time_t moment) {
    std::tm local{};
    // A moment localtime_r cannot convert is treated as offset 0.
    if (!localtime_r(&moment, &local))
        return 0;
    // tm_gmtoff is positive east of UTC, so adding it turns UTC into local time.
    return local.tm_gmtoff;
}

bool IsDelimiter(unsigned char c) {
    // Tab and these byte ranges separate tokens; every other byte, non-ASCII included, belongs to
    // a token.
    return c == 0x09 || (c >= 0x20 && c <= 0x2F) || (c >= 0x3B && c <= 0x40) || (c >= 0x5B && c <= 0x60) ||
           (c >= 0x7B && c <= 0x7E);
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads minDigits..maxDigits digits at pos; the next character, if any, must not be a digit.
bool ReadNumber(std::string_view token, size_t& pos, size_t minDigits, size_t maxDigits, int& value) {
    size_t digits = 0;
    value = 0;
    while (pos < token.size() && IsDigit(token[pos]) && digits < maxDigits) {
        value = value * 10 + (token[pos] - '0');
        ++pos;
        ++digits;
    }
    // Reading stops after maxDigits, and a digit right after makes it fail; so "123" with a limit
    // of 2 is rejected rather than read as 12.
    return digits >= minDigits && (pos == token.size() || !IsDigit(token[pos]));
}

struct TDateParts {
    // Minute and Second default to 0 but are only ever set together with Hour, so Hour -1 alone
    // marks a missing time.
    int Hour = -1, Minute = 0, Second = 0;
    int Day = -1, Month = -1, Year = -1;
};

bool ReadTime(std::string_view token, TDateParts& parts) {
    size_t pos = 0;
    int hour, minute, second;
    // Accepts h:m:s with one or two digits each, e.g. "8:49:37"; parts is left unchanged on
    // failure.
    if (!ReadNumber(token, pos, 1, 2, hour) || pos >= token.size() || token[pos++] != ':')
        return false;
    if (!ReadNumber(token, pos, 1, 2, minute) || pos >= token.size() || token[pos++] != ':')
        return false;
    if (!ReadNumber(token, pos, 1, 2, second))
        return false;
    parts.Hour = hour;
    parts.Minute = minute;
    parts.Second = second;
    return true;
}

bool ReadDigits(std::string_view token, size_t minDigits, size_t maxDigits, int& value) {
    size_t pos = 0;
    return ReadNumber(token, pos, minDigits, maxDigits, value);
}

int MonthOf(std::string_view token) {
    if (token.size() < 3)
        return -1;
    for (size_t i = 0; i < MonthNames.size(); ++i)
        if (base::SameText(token.substr(0, 3), MonthNames[i]))
            return static_cast<int>(i) + 1;
    return -1;
}

// Each token fills the first part it can stand for that is still missing.
void ReadToken(std::string_view token, TDateParts& parts) {
    int value;
    if (parts.Hour < 0 && ReadTime(token, parts))
        return;
    // The day is tried before month and year, so the first number of one or two digits becomes the
    // day even above 31; its range is checked after all tokens.
    if (parts.Day < 0 && ReadDigits(token, 1, 2, value)) {
        parts.Day = value;
        return;
    }
    if (parts.Month < 0) {
        const int month = MonthOf(token);
        if (month > 0) {
            parts.Month = month;
            return;
        }
    }
    // A year needs two to four digits, so a one-digit number is never read as a year.
    if (parts.Year < 0 && ReadDigits(token, 2, 4, value))
        parts.Year = value;
}

} // namespace

TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec) {
    // DaysFromCivil counts from 1970, so UnixEpochDays moves the origin to 1899-12-30.
    const int64_t days = DaysFromCivil(year, month, day) + UnixEpochDays;
    const double msecs = ((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + msec;
    return static_cast<double>(days) + msecs / MSecsPerDay;
}

TDateTime Now() {
    timeval now{};
    gettimeofday(&now, nullptr);
    // Microseconds become milliseconds and then a fraction of a day.
    const double utc = FromUnixSeconds(now.tv_sec) + now.tv_usec / 1000.0 / MSecsPerDay;
    return utc + static_cast<double>(LocalOffsetAt(now.tv_sec)) / SecsPerDay;
}

TDateTime UTCToLocal(TDateTime utc) {
    // The offset is looked up at the UTC moment itself, so it is the one in force then.
    return utc + static_cast<double>(LocalOffsetAt(ToUnixSeconds(utc))) / SecsPerDay;
}

TDateTime LocalToUTC(TDateTime local) {
    // The offset at the UTC moment that has the same wall-clock reading is right except within
    // an hour of a clock change; a second step settles it there.
    const int64_t wall = ToUnixSeconds(local);
    int64_t offset = LocalOffsetAt(wall);
    // The second lookup uses the offset found for the wall reading to land on the actual UTC
    // moment.
    offset = LocalOffsetAt(wall - offset);
    return local - static_cast<double>(offset) / SecsPerDay;
}

base::AnsiString DateTimeToHTTPDate(TDateTime local) {
    const time_t seconds = ToUnixSeconds(LocalToUTC(local));
    std::tm utc{};
    // A moment gmtime_r cannot convert gives an empty text.
    if (!gmtime_r(&seconds, &utc))
        return {};
    char text[64];
    // tm_wday counts from Sunday and tm_mon from 0, matching the table order.
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", DayNames[utc.tm_wday], utc.tm_mday,
                  MonthNames[utc.tm_mon], utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

bool TryParseHTTPDate(std::string_view text, TDateTime& utc) {
    TDateParts parts;
    size_t pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && IsDelimiter(static_cast<unsigned char>(text[pos])))
            ++pos;
        const size_t start = pos;
        while (pos < text.size() && !IsDelimiter(static_cast<unsigned char>(text[pos])))
            ++pos;
        if (pos > start)
            ReadToken(text.substr(start, pos - start), parts);
    }
    if (parts.Year >= 70 && parts.Year <= 99)
        parts.Year += 1900;
    else if (parts.Year >= 0 && parts.Year <= 69)
        parts.Year += 2000;
    // A text with no time token is rejected even when its date is complete.
    if (parts.Hour < 0 || parts.Day < 0 || parts.Month < 0 || parts.Year < 1601)
        return false;
    // The day is checked against the month, leap years included, so 29 February 1900 fails.
    if (parts.Day < 1 || parts.Day > DaysInMonth(parts.Year, parts.Month) || parts.Hour > 23 ||
        parts.Minute > 59 || parts.Second > 59)
        return false;
    // The parts are taken as UTC; no zone name in the text is read.
    utc = EncodeDateTime(parts.Year, parts.Month, parts.Day, parts.Hour, parts.Minute, parts.Second);
    return true;
}

TDateTime HTTPDateToLocal(std::string_view text) {
    TDateTime utc;
    return TryParseHTTPDate(text, utc) ? UTCToLocal(utc) : 0;
}

} // namespace http
