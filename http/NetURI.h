#pragma once
// A URL taken apart into its pieces, and put back together.
#include "http/NetStack.h"

#include <string>

namespace http {

class TNetURI {
public:
    TNetURI() = default;
    explicit TNetURI(const std::string& uri) { SetURI(uri); }

    // Parses at once; backslashes before the query or fragment become "/".
    void SetURI(const std::string& uri);
    // Raises ENetURIException without Protocol or Host; a port that is the scheme's default is left out.
    std::string GetFullURI(bool withUserInfo = true, bool withFragment = true) const;
    // Path + Resource + ("?" + Query when there is one).
    std::string GetPathAndParams() const;

    // The new path resolved against the current one: "." is kept, ".." drops a segment, runs of
    // "/" collapse.
    static std::string ResolvePath(const std::string& current, const std::string& relative);
    // Backslashes up to the first "?" or "#" after the scheme become "/".
    static std::string NormalizeSlashes(const std::string& uri);
    // Spaces, control characters and bytes beyond ASCII percent-encoded, so that they never reach
    // the wire raw.
    static std::string EncodeForWire(const std::string& text);
    // The default port text of a scheme, or empty.
    static std::string DefaultPort(const std::string& protocol);

    std::string Protocol;
    std::string Username;
    std::string Password;
    std::string Host;
    std::string Port;
    std::string Path;
    std::string Resource;
    std::string Query;
    std::string Fragment;
    TNetIPVersion IPVersion = TNetIPVersion::Net_IPv4;
};

} // namespace http
