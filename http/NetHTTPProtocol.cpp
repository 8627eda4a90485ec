/*
 * Parses a reply's status line into a protocol version and a numeric code, which is cached once
 * read. It also picks how the body is delimited from the parsed header fields, and its Clear drops
 * what the previous body declared.
 */
#include "http/NetHTTPProtocol.h"

#include "base/Text.h"

#include <charconv>

namespace http {

void TNetHTTPResponse::Clear() {
    TNetResponseHeaderInfo::Clear();
    MetaHTTPEquiv.Clear();
}

void TNetHTTPResponse::SetStatusLine(std::string line) {
    FStatusLine = std::move(line);
    FStatusCode = -1;
    // For "HTTP/1.1 200 OK", characters 5 to 7 are "1.1". A line shorter than 8 characters, or any
    // other version, counts as 1.0.
    const std::string version = FStatusLine.size() >= 8 ? FStatusLine.substr(5, 3) : std::string();
    FResponseVersion = version == "1.1" ? TNetHTTPProtocolVersion::pv1_1 : TNetHTTPProtocolVersion::pv1_0;
}

int TNetHTTPResponse::StatusCode() const {
    if (FStatusCode != -1)
        return FStatusCode;
    const size_t space = FStatusLine.find(' ');
    if (space == std::string::npos)
        return -1;
    // For "HTTP/1.1 404.5 Not Found", the text after the first space is trimmed and cut at the
    // next space, then at a dot, leaving "404". A leading "+" is skipped, and a failed parse
    // returns -1 without caching it.
    std::string code = base::Trim(std::string_view(FStatusLine).substr(space + 1));
    code = code.substr(0, code.find(' '));
    code = code.substr(0, code.find('.'));
    int value = -1;
    const char* first = code.data() + (!code.empty() && code[0] == '+' ? 1 : 0);
    const auto [end, error] = std::from_chars(first, code.data() + code.size(), value);
    if (code.empty() || error != std::errc() || end != code.data() + code.size())
        return -1;
    FStatusCode = value;
    return value;
}

TNetBodyFraming TNetHTTPResponse::Framing() const {
    if (base::LowerCase(TransferEncoding).find("chunked") != std::string::npos)
        return TNetBodyFraming::bfChunked;
    if (HasContentLength())
        return TNetBodyFraming::bfLength;
    if (ExtractHeaderMediaType(ContentType).starts_with("multipart"))
        return TNetBodyFraming::bfMultipart;
    return TNetBodyFraming::bfUntilClose;
}

} // namespace http
