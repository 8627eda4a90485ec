/*
 * Converts between HTTP date texts and system_clock moments. ParseHTTPDate splits text into tokens
 * of letters, digits and ':' and gives each token to the first missing part it fits: time, month,
 * then day or year. The moment is then built by MakeDateTime, which clamps it to the clock's
 * range, as SecondsFromNow does for offsets. FormatHTTPDate writes a moment in the fixed GMT form.
 */
#include "http/NetDate.h"

#include "base/Text.h"

#include <cctype>
#include <cstdio>
#include <vector>

namespace http {
namespace {

// Lower case because tokens are lowercased before comparison; FormatHTTPDate uppercases the first
// letter when writing.
constexpr const char* Months[] = {"jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"};
constexpr const char* Days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// Any other character ends a token. Example: "06-Nov-94 08:49:37" gives "06", "Nov", "94",
// "08:49:37".
std::vector<std::string> Tokens(std::string_view text) {
    std::vector<std::string> tokens;
    std::string current;
    for (char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c)) || c == ':') {
            current += c;
        } else if (!current.empty()) {
            tokens.push_back(current);
            current.clear();
        }
    }
    if (!current.empty())
        tokens.push_back(current);
    return tokens;
}

bool AllDigits(const std::string& text) {
    if (text.empty())
        return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

} // namespace

TNetDateTime MakeDateTime(int year, int month, int day, int hour, int minute, int second) {
    using namespace std::chrono;
    const sys_days date = year_month_day{std::chrono::year(year), std::chrono::month(unsigned(month)), std::chrono::day(unsigned(day))};
    // Whole seconds cannot overflow for any calendar year; the clock's finer ticks can.
    const sys_seconds moment = date + hours(hour) + minutes(minute) + seconds(second);
    // Comparing in whole seconds avoids the overflow that converting to the clock's finer ticks
    // would cause.
    if (moment >= time_point_cast<seconds>(TNetDateTime::max()))
        return TNetDateTime::max();
    if (moment <= time_point_cast<seconds>(TNetDateTime::min()))
        return TNetDateTime::min();
    return time_point_cast<system_clock::duration>(moment);
}

TNetDateTime SecondsFromNow(int64_t seconds) {
    using namespace std::chrono;
    const TNetDateTime now = system_clock::now();
    // Example: if about 7e9 seconds remain before the clock's last moment, any count from there up
    // clamps instead of overflowing.
    if (seconds >= duration_cast<std::chrono::seconds>(TNetDateTime::max() - now).count())
        return TNetDateTime::max();
    return now + std::chrono::seconds(seconds);
}

std::optional<TNetDateTime> ParseHTTPDate(std::string_view text) {
    int year = -1, month = -1, day = -1, hour = -1, minute = -1, second = -1;
    for (const std::string& token : Tokens(text)) {
        int h, m, s;
        // Only the first token with ':' that scans as three numbers of up to two digits each
        // becomes the time.
        if (hour < 0 && token.find(':') != std::string::npos && std::sscanf(token.c_str(), "%2d:%2d:%2d", &h, &m, &s) == 3) {
            hour = h;
            minute = m;
            second = s;
            continue;
        }
        // A month needs only its first three letters, so "November" and "Nov" both give 11;
        // "Sunday" matches no month and is then skipped as non-numeric.
        if (month < 0 && token.size() >= 3 && !AllDigits(token)) {
            const std::string prefix = base::LowerCase(token.substr(0, 3));
            for (int m = 0; m < 12; ++m)
                if (prefix == Months[m])
                    month = m + 1;
            if (month > 0)
                continue;
        }
        // Leftovers such as "GMT", and numbers longer than four digits, are skipped.
        if (!AllDigits(token) || token.size() > 4)
            continue;
        const int number = std::stoi(token);
        // The first number of one or two digits from 1 to 31 is the day; another number becomes
        // the year. Example: "6 Nov 1994" gives day 6 and year 1994, and "94" in "94-Nov-06" is
        // too large for a day, so it becomes the year.
        if (day < 0 && token.size() <= 2 && number >= 1 && number <= 31)
            day = number;
        else if (year < 0)
            year = number;
    }
    // Example: "94" becomes 1994 and "05" becomes 2005.
    if (year >= 0 && year < 70)
        year += 2000;
    else if (year >= 70 && year < 100)
        year += 1900;
    if (year < 1601 || month < 0 || day < 0 || hour < 0 || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(unsigned(month)),
                                           std::chrono::day(unsigned(day))};
    // Rejects dates the calendar lacks, such as 31 February or 29 February in a non-leap year.
    if (!date.ok())
        return std::nullopt;
    return MakeDateTime(year, month, day, hour, minute, second);
}

std::string FormatHTTPDate(TNetDateTime moment) {
    using namespace std::chrono;
    const auto secondsSince = time_point_cast<seconds>(moment);
    const sys_days date = floor<days>(secondsSince);
    const year_month_day ymd{date};
    const hh_mm_ss time{secondsSince - date};
    const weekday wd{date};
    char buffer[40];
    // Days is indexed by c_encoding, 0 for Sunday. The month comes from the lowercase table with
    // its first letter raised, e.g. "nov" gives "Nov".
    std::snprintf(buffer, sizeof buffer, "%s, %02u %c%s %04d %02d:%02d:%02d GMT", Days[wd.c_encoding()],
                  unsigned(ymd.day()), char(std::toupper(Months[unsigned(ymd.month()) - 1][0])),
                  Months[unsigned(ymd.month()) - 1] + 1, int(ymd.year()), int(time.hours().count()),
                  int(time.minutes().count()), int(time.seconds().count()));
    return buffer;
}

} // namespace http
