#pragma once
// The header records of requests and replies: known fields over a raw list of header lines.
#include "http/NetAuthentication.h"
#include "http/NetDate.h"
#include "http/NetEntityRange.h"
#include "http/NetHeaderList.h"
#include "http/NetStack.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace http {

// The fields requests and replies share.
class TNetEntityHeaderInfo {
public:
    TNetEntityHeaderInfo() = default;
    TNetEntityHeaderInfo(const TNetEntityHeaderInfo&) = delete;
    TNetEntityHeaderInfo& operator=(const TNetEntityHeaderInfo&) = delete;
    virtual ~TNetEntityHeaderInfo() = default;

    // Resets the fields (Pragma, TransferEncoding and CustomHeaders excepted) and empties RawHeaders.
    virtual void Clear();
    // Reads the fields from RawHeaders; malformed numbers give -1 and malformed dates 0.
    virtual void ProcessHeaders();
    // Writes RawHeaders from the fields, in the fixed order of a request head.
    virtual void SetHeaders();

    bool HasContentLength() const { return ContentLength >= 0; }

    std::string CacheControl;
    std::string CharSet;
    std::string Connection;
    std::string ContentDisposition;
    std::string ContentEncoding;
    std::string ContentLanguage;
    int64_t ContentLength = -1;
    int64_t ContentRangeStart = -1;
    int64_t ContentRangeEnd = -1;
    int64_t ContentRangeInstanceLength = -1;
    std::string ContentRangeUnits;
    std::string ContentType;
    std::string ContentVersion;
    TNetHeaderList CustomHeaders;
    TNetDateTime Date = NetDateAbsent;
    std::string ETag;
    TNetDateTime Expires = NetDateAbsent;
    TNetDateTime LastModified = NetDateAbsent;
    std::string Pragma;
    std::string TransferEncoding;
    TNetHeaderList RawHeaders;
};

class TNetRequestHeaderInfo : public TNetEntityHeaderInfo {
public:
    TNetRequestHeaderInfo() { Clear(); }
    void Clear() override;
    void SetHeaders() override;

    static constexpr const char* DefaultAccept = "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8";
    static constexpr const char* DefaultUserAgent = "Mozilla/3.0 (compatible; Tarvello)";

    std::string Accept = DefaultAccept;
    std::string AcceptCharSet;
    std::string AcceptEncoding;
    std::string AcceptLanguage;
    std::string From;
    std::string Host;
    std::string Password;
    std::string Username;
    bool BasicAuthentication = false;
    std::string Referer;
    std::string UserAgent = DefaultUserAgent;
    std::string ProxyConnection;
    // The "Range" value, such as "bytes=0-99", made from Ranges; setting it replaces Ranges.
    std::string Range() const { return Ranges.GetText(); }
    void SetRange(std::string_view text) { Ranges.SetText(text); }
    TNetEntityRanges Ranges;
    std::string MethodOverride;
    // Credentials attached to the request, if any.
    std::unique_ptr<TNetAuthentication> Authentication;
};

class TNetResponseHeaderInfo : public TNetEntityHeaderInfo {
public:
    void Clear() override;
    void ProcessHeaders() override;

    std::string Location;
    std::string Server;
    std::string ProxyConnection;
    TNetHeaderList WWWAuthenticate;
    TNetHeaderList ProxyAuthenticate;
    std::string AcceptRanges;
    std::string AcceptPatch;
};

} // namespace http
