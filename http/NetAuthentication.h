#pragma once
// Credentials for "Authorization" and "Proxy-Authorization", and the schemes the client knows,
// looked up by the first word of a challenge.
#include <functional>
#include <memory>
#include <string>

namespace http {

class TNetAuthentication {
public:
    virtual ~TNetAuthentication() = default;
    // The header value to send.
    virtual std::string Authentication() const = 0;

    std::string Username;
    std::string Password;
    // The request the credentials go with.
    std::string Method;
    std::string Uri;
};

class TNetBasicAuthentication : public TNetAuthentication {
public:
    std::string Authentication() const override;
};

struct TNetAuthenticationClass {
    std::string Scheme;
    std::function<std::unique_ptr<TNetAuthentication>()> Create;
};

// Basic is always known; further schemes register themselves.
void RegisterAuthenticationMethod(const std::string& scheme, std::function<std::unique_ptr<TNetAuthentication>()> create);
// The class of a scheme (case-insensitive), or none.
const TNetAuthenticationClass* FindAuthClass(const std::string& scheme);

std::string Base64Encode(std::string_view bytes);

} // namespace http
