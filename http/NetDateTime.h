#pragma once
// Moments as the HTTP client keeps them: a TDateTime counts days since 1899-12-30 00:00 with the
// time of day as the fraction, in local time unless a name says UTC. 0 stands for "no date".
#include "base/Text.h"

#include <string_view>

namespace http {

using TDateTime = double;

inline constexpr double MSecsPerDay = 86400000.0;

TDateTime EncodeDateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                         int msec = 0);
TDateTime Now();
TDateTime UTCToLocal(TDateTime utc);
TDateTime LocalToUTC(TDateTime local);

// "Sun, 06 Nov 1994 08:49:37 GMT" for a local moment.
base::AnsiString DateTimeToHTTPDate(TDateTime local);

// Reads the date forms servers send in headers and cookies (the standard form, the old
// two-digit-year form, the C library form and the looser cookie forms), all taken as UTC.
// Returns false and leaves utc alone when the text is not a valid date.
bool TryParseHTTPDate(std::string_view text, TDateTime& utc);

// The local moment of an HTTP date, or 0 when the text is not one.
TDateTime HTTPDateToLocal(std::string_view text);

} // namespace http
