#pragma once
// Moments of the HTTP headers and cookies. The zero moment stands for "absent".
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace http {

// Microseconds, so that the far dates of cookies (year 1, year 9999) fit.
using TNetDateTime = std::chrono::time_point<std::chrono::system_clock, std::chrono::microseconds>;

inline constexpr TNetDateTime NetDateAbsent{};

inline TNetDateTime NetNow() { return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now()); }

// Reads the dates servers send: "Sun, 06 Nov 1994 08:49:37 GMT", "Sunday, 06-Nov-94 08:49:37 GMT",
// "Sun Nov  6 08:49:37 1994" and the looser forms of cookie dates (day, month name, year and
// hh:mm:ss in any order, two-digit years). Times are GMT. Empty when no date can be read.
std::optional<TNetDateTime> ParseHTTPDate(std::string_view text);
// "Sun, 06 Nov 1994 08:49:37 GMT".
std::string FormatHTTPDate(TNetDateTime moment);
// A moment from a calendar date and time in GMT.
TNetDateTime MakeDateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

} // namespace http
