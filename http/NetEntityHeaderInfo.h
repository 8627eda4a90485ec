#pragma once
// The header fields that requests and replies share, and the raw lines they are read from or
// written to.
#include "http/NetDateTime.h"
#include "http/NetHeaderList.h"

#include <cstdint>

namespace http {

class TNetEntityHeaderInfo {
public:
    TNetEntityHeaderInfo();
    virtual ~TNetEntityHeaderInfo() = default;

    // Resets the fields (except Pragma, TransferEncoding and CustomHeaders) and empties the raw list.
    virtual void Clear();
    // Reads the fields from the raw list; malformed numbers give -1 and malformed dates 0.
    virtual void ProcessHeaders();

    bool HasContentLength() const { return ContentLength >= 0; }
    TNetHeaderList& RawHeaders() { return FRawHeaders; }
    const TNetHeaderList& RawHeaders() const { return FRawHeaders; }

    base::AnsiString CacheControl;
    base::AnsiString CharSet;
    base::AnsiString Connection;
    base::AnsiString ContentDisposition;
    base::AnsiString ContentEncoding;
    base::AnsiString ContentLanguage;
    int64_t ContentLength = -1;
    int64_t ContentRangeStart = -1;
    int64_t ContentRangeEnd = -1;
    int64_t ContentRangeInstanceLength = -1;
    base::AnsiString ContentRangeUnits;
    base::AnsiString ContentType;
    base::AnsiString ContentVersion;
    TNetHeaderList CustomHeaders;
    TDateTime Date = 0;
    base::AnsiString ETag;
    TDateTime Expires = 0;
    TDateTime LastModified = 0;
    base::AnsiString Pragma;
    base::AnsiString TransferEncoding;

protected:
    // Writes the entity fields into the raw list in their fixed order, custom lines last.
    void SetEntityHeaders();

    TNetHeaderList FRawHeaders;
};

} // namespace http
