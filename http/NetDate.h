#pragma once
// Moments of the HTTP headers and cookies. The zero moment stands for "absent".
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace http {

using TNetDateTime = std::chrono::system_clock::time_point;

inline constexpr TNetDateTime NetDateAbsent{};

// Reads the dates servers send: "Sun, 06 Nov 1994 08:49:37 GMT", "Sunday, 06-Nov-94 08:49:37 GMT",
// "Sun Nov  6 08:49:37 1994" and the looser forms of cookie dates (day, month name, year and
// hh:mm:ss in any order, two-digit years). Times are GMT. Empty when no date can be read.
std::optional<TNetDateTime> ParseHTTPDate(std::string_view text);
// "Sun, 06 Nov 1994 08:49:37 GMT".
std::string FormatHTTPDate(TNetDateTime moment);
// A moment from a calendar date and time in GMT. Moments beyond what the clock can hold (the
// clock spans about 1678 to 2261; servers do write 9999) are clamped to its first or last one.
TNetDateTime MakeDateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
// Now plus a count of seconds (0 or more), clamped to the last moment the clock can hold.
TNetDateTime SecondsFromNow(int64_t seconds);

} // namespace http
