#pragma once
// A URL taken apart into the pieces that go on the wire, and put back together.
#include "base/Set.h"
#include "base/Text.h"
#include "http/NetExceptions.h"
#include "http/NetStack.h"

#include <string_view>

namespace http {

class ENetURIException : public ENetException {
public:
    using ENetException::ENetException;
};

enum class TNetURIOptionalField { ofAuthInfo, ofFragment };
using TNetURIOptionalFields = base::Set<TNetURIOptionalField>;

class TNetURI {
public:
    TNetURI() = default;
    explicit TNetURI(std::string_view url) { SetURI(url); }

    // Clears every part and parses the URL into them.
    void SetURI(std::string_view url);
    // Raises ENetURIException when the protocol or the host is empty.
    base::AnsiString URI(TNetURIOptionalFields optional = {TNetURIOptionalField::ofAuthInfo,
                                                           TNetURIOptionalField::ofFragment}) const;
    // Path + Resource, then "?" and the query when there is one.
    base::AnsiString PathAndQuery() const;

    // Backslashes become "/" from after the scheme up to the query or fragment.
    static base::AnsiString NormalizePath(std::string_view url);
    // A path relative to current, with "." kept and ".." and repeated "/" resolved.
    static base::AnsiString ResolvePath(std::string_view current, std::string_view path);
    // "80", "443" or "21" for the schemes that have one (any case), else empty.
    static std::string_view DefaultPort(std::string_view protocol);

    base::AnsiString Protocol;
    base::AnsiString Username;
    base::AnsiString Password;
    base::AnsiString Host;
    base::AnsiString Port;
    base::AnsiString Path;
    base::AnsiString Resource;
    base::AnsiString Query;
    base::AnsiString Fragment;
    TNetIPVersion IPVersion = TNetIPVersion::Net_IPv4;
};

} // namespace http
