/*
 * Fills TNetEntityHeaderInfo's fields from its raw header list and writes them back.
 * ProcessHeaders reads each header by name, turning lengths, Content-Range and dates into numbers
 * and local TDateTime moments, with -1 or 0 where a value is missing. SetEntityHeaders goes the
 * other way through SetNonEmpty, writing numbers and dates only when set, then appends
 * CustomHeaders. The constructor runs Clear, so a fresh object starts with those sentinels.
 */
#include "http/NetEntityHeaderInfo.h"

namespace http {

using base::AnsiString;

namespace {

constexpr double SecsPerDay = 86400.0;

// Content-Range "units start-end/length"; each number -1 when it cannot be read.
void ParseContentRange(std::string_view text, TNetEntityHeaderInfo& info) {
    // Example: "bytes 0-499/1234" gives units "bytes", start 0, end 499 and instance length 1234.
    const size_t space = text.find(' ');
    info.ContentRangeUnits = base::Trim(text.substr(0, space));
    const std::string_view range = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
    const size_t slash = range.find('/');
    const std::string_view span = range.substr(0, slash);
    const size_t dash = span.find('-');
    auto number = [](std::string_view part) {
        int64_t value;
        return TryParseHeaderInt64(part, value) ? value : -1;
    };
    info.ContentRangeStart = number(span.substr(0, dash));
    // Without a '-' or '/', the end or length stays -1 rather than reading the wrong part.
    info.ContentRangeEnd = dash == std::string_view::npos ? -1 : number(span.substr(dash + 1));
    info.ContentRangeInstanceLength = slash == std::string_view::npos ? -1 : number(range.substr(slash + 1));
}

// A number counts seconds from now; a text that is neither a number nor a date lies in the past,
// so that the entity is stale at once.
TDateTime ParseExpires(std::string_view text) {
    if (text.empty())
        return 0;
    int64_t seconds;
    if (TryParseHeaderInt64(text, seconds))
        return seconds < 0 ? 0 : Now() + static_cast<double>(seconds) / SecsPerDay;
    const TDateTime local = HTTPDateToLocal(text);
    // The year-1 moment is nonzero and earlier than any real date, so it marks the entity stale
    // without meaning "no date".
    return local != 0 ? local : EncodeDateTime(1, 1, 1);
}

} // namespace

TNetEntityHeaderInfo::TNetEntityHeaderInfo() {
    Clear();
}

void TNetEntityHeaderInfo::Clear() {
    CacheControl.clear();
    CharSet.clear();
    Connection.clear();
    ContentDisposition.clear();
    ContentEncoding.clear();
    ContentLanguage.clear();
    ContentLength = -1;
    ContentRangeStart = -1;
    ContentRangeEnd = -1;
    ContentRangeInstanceLength = -1;
    ContentRangeUnits.clear();
    ContentType.clear();
    ContentVersion.clear();
    Date = 0;
    ETag.clear();
    Expires = 0;
    LastModified = 0;
    FRawHeaders.Clear();
}

void TNetEntityHeaderInfo::ProcessHeaders() {
    const TNetHeaderList& raw = FRawHeaders;
    CacheControl = raw.Values("Cache-control");
    Connection = raw.Values("Connection");
    ContentDisposition = raw.Values("Content-Disposition");
    ContentEncoding = raw.Values("Content-Encoding");
    ContentLanguage = raw.Values("Content-Language");
    // An unreadable or negative length becomes -1, "unknown".
    if (!TryParseHeaderInt64(raw.Values("Content-Length"), ContentLength) || ContentLength < 0)
        ContentLength = -1;
    ParseContentRange(raw.Values("Content-Range"), *this);
    ContentType = raw.Values("Content-Type");
    // CharSet comes from the charset parameter of Content-Type, not from a header of its own.
    CharSet = raw.Params("Content-Type", "charset");
    ContentVersion = raw.Values("Content-Version");
    // Missing or invalid dates become 0.
    Date = HTTPDateToLocal(raw.Values("Date"));
    ETag = raw.Values("ETag");
    Expires = ParseExpires(raw.Values("Expires"));
    LastModified = HTTPDateToLocal(raw.Values("Last-Modified"));
    Pragma = raw.Values("Pragma");
    TransferEncoding = raw.Values("Transfer-Encoding");
}

void TNetEntityHeaderInfo::SetEntityHeaders() {
    TNetHeaderList& raw = FRawHeaders;
    raw.SetNonEmpty("Connection", Connection);
    raw.SetNonEmpty("Content-Version", ContentVersion);
    raw.SetNonEmpty("Content-Disposition", ContentDisposition);
    raw.SetNonEmpty("Content-Encoding", ContentEncoding);
    raw.SetNonEmpty("Content-Language", ContentLanguage);
    raw.SetNonEmpty("Content-Type", ContentType);
    // The charset is written only as a parameter of a Content-Type that is set.
    if (!ContentType.empty() && !CharSet.empty())
        raw.SetParam("Content-Type", "charset", CharSet);
    if (ContentLength >= 0)
        raw.SetNonEmpty("Content-Length", std::to_string(ContentLength));
    raw.SetNonEmpty("Cache-control", CacheControl);
    // Dates are written only when positive. The year-1 Expires from ParseExpires lies before
    // 1899-12-30, so it is negative and is not written back.
    if (Date > 0)
        raw.SetNonEmpty("Date", DateTimeToHTTPDate(Date));
    raw.SetNonEmpty("ETag", ETag);
    if (Expires > 0)
        raw.SetNonEmpty("Expires", DateTimeToHTTPDate(Expires));
    raw.SetNonEmpty("Pragma", Pragma);
    raw.SetNonEmpty("Transfer-Encoding", TransferEncoding);
    // Custom headers come after the entity headers.
    raw.AddStrings(CustomHeaders);
}

} // namespace http
