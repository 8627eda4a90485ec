#pragma once
// The reply's header fields beyond the entity ones.
#include "http/NetEntityHeaderInfo.h"

namespace http {

class TNetResponseHeaderInfo : public TNetEntityHeaderInfo {
public:
    void Clear() override;
    void ProcessHeaders() override;

    base::AnsiString Location;
    base::AnsiString Server;
    base::AnsiString ProxyConnection;
    // One line per challenge, in the order received ("Basic realm=\"x\"").
    TNetHeaderList WWWAuthenticate;
    TNetHeaderList ProxyAuthenticate;
    base::AnsiString AcceptRanges;
    base::AnsiString AcceptPatch;
};

} // namespace http
