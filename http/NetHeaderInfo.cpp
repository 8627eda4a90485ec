/*
 * Moves header records between their typed fields and the raw list of header lines. ProcessHeaders
 * fills the fields of a received head from RawHeaders, SetHeaders rebuilds RawHeaders from the
 * fields before a request goes out, and Clear resets them between exchanges. Numbers go through a
 * strict parser, and dates through HTTP date parsing, with absent or unreadable values mapped to
 * -1 or NetDateAbsent. The request and reply classes extend each step of the shared entity class
 * with their own fields.
 */
#include "http/NetHeaderInfo.h"

#include "base/Text.h"

#include <charconv>
#include <optional>

namespace http {
namespace {

// Trims the text, then requires all of it to be one decimal integer. "12" parses, while "", "12
// kb", "0x10" or an out-of-range number give no value.
std::optional<int64_t> ParseInteger(std::string_view text) {
    const std::string trimmed = base::Trim(text);
    int64_t value = 0;
    const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    if (trimmed.empty() || error != std::errc() || end != trimmed.data() + trimmed.size())
        return std::nullopt;
    return value;
}

// Absent or malformed numbers become -1, the value every length and range field uses for none.
int64_t ParseInt64(std::string_view text) { return ParseInteger(text).value_or(-1); }

TNetDateTime ParseDate(const std::string& text) { return ParseHTTPDate(text).value_or(NetDateAbsent); }

// "Expires" may also count seconds from now; a date that cannot be read lies in the past.
TNetDateTime ParseExpires(const std::string& text) {
    if (text.empty())
        return NetDateAbsent;
    // A count such as "3600" goes to SecondsFromNow, while a negative count is treated as absent.
    if (const std::optional<int64_t> seconds = ParseInteger(text))
        return *seconds < 0 ? NetDateAbsent : SecondsFromNow(*seconds);
    return ParseHTTPDate(text).value_or(MakeDateTime(1970, 1, 1, 0, 0, 1));
}

} // namespace

void TNetEntityHeaderInfo::Clear() {
    CacheControl.clear();
    CharSet.clear();
    Connection.clear();
    ContentDisposition.clear();
    ContentEncoding.clear();
    ContentLanguage.clear();
    // With -1, HasContentLength stays false until a reply supplies a length.
    ContentLength = -1;
    ContentRangeStart = ContentRangeEnd = ContentRangeInstanceLength = -1;
    ContentRangeUnits.clear();
    ContentType.clear();
    ContentVersion.clear();
    Date = Expires = LastModified = NetDateAbsent;
    ETag.clear();
    RawHeaders.Clear();
}

void TNetEntityHeaderInfo::ProcessHeaders() {
    const TNetHeaderList& h = RawHeaders;
    CacheControl = h.Values("Cache-control");
    Connection = h.Values("Connection");
    ContentDisposition = h.Values("Content-Disposition");
    ContentEncoding = h.Values("Content-Encoding");
    ContentLanguage = h.Values("Content-Language");
    ContentLength = ParseInt64(h.Values("Content-Length"));
    const std::string range = h.Values("Content-Range");
    if (!range.empty()) {
        const size_t space = range.find(' ');
        ContentRangeUnits = range.substr(0, space);
        const std::string rangeText = space == std::string::npos ? std::string() : range.substr(space + 1);
        const size_t dash = rangeText.find('-');
        const size_t slash = rangeText.find('/');
        ContentRangeStart = ParseInt64(rangeText.substr(0, dash));
        // When there is no "/", the count slash - dash - 1 wraps to a huge value, so substr simply
        // takes the rest of the text.
        ContentRangeEnd = dash == std::string::npos ? -1 : ParseInt64(rangeText.substr(dash + 1, slash - dash - 1));
        ContentRangeInstanceLength = slash == std::string::npos ? -1 : ParseInt64(rangeText.substr(slash + 1));
    }
    ContentType = h.Values("Content-Type");
    // CharSet is taken from the charset parameter of Content-Type, so it is empty when the type
    // names none.
    CharSet = ExtractHeaderSubItem(ContentType, "charset");
    ContentVersion = h.Values("Content-Version");
    Date = ParseDate(h.Values("Date"));
    ETag = h.Values("ETag");
    Expires = ParseExpires(h.Values("Expires"));
    LastModified = ParseDate(h.Values("Last-Modified"));
    Pragma = h.Values("Pragma");
    TransferEncoding = h.Values("Transfer-Encoding");
}

void TNetEntityHeaderInfo::SetHeaders() {
    TNetHeaderList& h = RawHeaders;
    // Starts from an empty list, so every line comes from the fields, and CustomHeaders are
    // appended after all known lines.
    h.Clear();
    h.SetValue("Connection", Connection);
    h.SetValue("Content-Version", ContentVersion);
    h.SetValue("Content-Disposition", ContentDisposition);
    h.SetValue("Content-Encoding", ContentEncoding);
    h.SetValue("Content-Language", ContentLanguage);
    if (!ContentType.empty())
        h.SetValue("Content-Type", CharSet.empty() ? ContentType : ReplaceHeaderSubItem(ContentType, "charset", CharSet));
    if (ContentLength >= 0)
        h.SetValue("Content-Length", std::to_string(ContentLength));
    h.SetValue("Cache-control", CacheControl);
    if (Date > NetDateAbsent)
        h.SetValue("Date", FormatHTTPDate(Date));
    h.SetValue("ETag", ETag);
    if (Expires > NetDateAbsent)
        h.SetValue("Expires", FormatHTTPDate(Expires));
    h.SetValue("Pragma", Pragma);
    h.SetValue("Transfer-Encoding", TransferEncoding);
    h.AddStrings(CustomHeaders);
}

// Accept and User-Agent get their defaults back rather than being emptied. Host, Referer, From,
// AcceptEncoding, AcceptLanguage, ProxyConnection, the username, the password and any attached
// Authentication keep their values.
void TNetRequestHeaderInfo::Clear() {
    Accept = DefaultAccept;
    UserAgent = DefaultUserAgent;
    AcceptCharSet.clear();
    BasicAuthentication = false;
    Ranges = TNetEntityRanges();
    MethodOverride.clear();
    TNetEntityHeaderInfo::Clear();
}

void TNetRequestHeaderInfo::SetHeaders() {
    // Entity lines and CustomHeaders are written first, and the request lines follow.
    TNetEntityHeaderInfo::SetHeaders();
    TNetHeaderList& h = RawHeaders;
    // An empty field leaves a custom line of the same name as the caller wrote it.
    auto set = [&h](std::string_view name, const std::string& value) {
        if (!value.empty())
            h.SetValue(name, value);
    };
    set("Proxy-Connection", ProxyConnection);
    set("Host", Host);
    set("Accept", Accept);
    set("Accept-Charset", AcceptCharSet);
    set("Accept-Encoding", AcceptEncoding);
    set("Accept-Language", AcceptLanguage);
    set("From", From);
    set("Referer", Referer);
    set("User-Agent", UserAgent);
    set("Range", Ranges.GetText());
    // The request's LastModified goes out as If-Modified-Since.
    if (LastModified > NetDateAbsent)
        h.SetValue("If-Modified-Since", FormatHTTPDate(LastModified));
    // Basic credentials are made only when none are attached. Whatever object is attached is
    // refreshed with the current Username and Password on every call.
    if (!Authentication && BasicAuthentication)
        Authentication = std::make_unique<TNetBasicAuthentication>();
    if (Authentication) {
        Authentication->Username = Username;
        Authentication->Password = Password;
        h.SetValue("Authorization", Authentication->Authentication());
    }
    set("X-HTTP-Method-Override", MethodOverride);
}

void TNetResponseHeaderInfo::Clear() {
    TNetEntityHeaderInfo::Clear();
    Location.clear();
    Server.clear();
    ProxyConnection.clear();
    WWWAuthenticate.Clear();
    ProxyAuthenticate.Clear();
    AcceptRanges.clear();
    AcceptPatch.clear();
}

void TNetResponseHeaderInfo::ProcessHeaders() {
    TNetEntityHeaderInfo::ProcessHeaders();
    const TNetHeaderList& h = RawHeaders;
    Location = h.Values("Location");
    Server = h.Values("Server");
    ProxyConnection = h.Values("Proxy-Connection");
    // Each WWW-Authenticate or Proxy-Authenticate line becomes its own entry, so several
    // challenges from one reply all remain.
    WWWAuthenticate.Clear();
    for (const std::string& challenge : h.AllValues("WWW-Authenticate"))
        WWWAuthenticate.Add(challenge);
    ProxyAuthenticate.Clear();
    for (const std::string& challenge : h.AllValues("Proxy-Authenticate"))
        ProxyAuthenticate.Add(challenge);
    AcceptRanges = h.Values("Accept-Ranges");
    AcceptPatch = h.Values("Accept-Patch");
}

} // namespace http
