#pragma once
// Credentials attached to a request (or to the proxy settings) that produce its authorization
// header value. Only the Basic scheme lives here; other schemes derive from the same base.
#include "base/Text.h"

#include <memory>
#include <string_view>

namespace http {

class TNetAuthentication {
public:
    virtual ~TNetAuthentication() = default;
    // The value of the "Authorization" (or "Proxy-Authorization") header.
    virtual base::AnsiString Authentication() = 0;

    base::AnsiString Username;
    base::AnsiString Password;
};

class TNetBasicAuthentication : public TNetAuthentication {
public:
    base::AnsiString Authentication() override;
};

base::AnsiString EncodeBase64(std::string_view bytes);

// The authorization value of the attached object; with basic authentication switched on and no
// object attached, a Basic object with the given credentials is attached first. Empty when
// neither applies.
base::AnsiString AuthorizationValue(std::unique_ptr<TNetAuthentication>& authentication, bool basicAuthentication,
                                    const base::AnsiString& username, const base::AnsiString& password);

} // namespace http
