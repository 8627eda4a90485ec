/*
 * Reads the reply's own header fields out of the raw list after the entity fields are parsed.
 */
#include "http/NetResponseHeaderInfo.h"

namespace http {

namespace {

void ReadChallenges(const TNetHeaderList& raw, std::string_view name, TNetHeaderList& challenges) {
    // Clearing first stops challenges from piling up when headers are processed again.
    challenges.Clear();
    // Each authentication header value becomes its own entry, so several challenges from one reply
    // stay apart.
    for (base::AnsiString& value : raw.AllValues(name))
        challenges.Add(std::move(value));
}

} // namespace

void TNetResponseHeaderInfo::Clear() {
    Location.clear();
    Server.clear();
    ProxyConnection.clear();
    WWWAuthenticate.Clear();
    ProxyAuthenticate.Clear();
    AcceptRanges.clear();
    AcceptPatch.clear();
    TNetEntityHeaderInfo::Clear();
}

void TNetResponseHeaderInfo::ProcessHeaders() {
    TNetEntityHeaderInfo::ProcessHeaders();
    Location = FRawHeaders.Values("Location");
    Server = FRawHeaders.Values("Server");
    ProxyConnection = FRawHeaders.Values("Proxy-Connection");
    ReadChallenges(FRawHeaders, "WWW-Authenticate", WWWAuthenticate);
    ReadChallenges(FRawHeaders, "Proxy-Authenticate", ProxyAuthenticate);
    AcceptRanges = FRawHeaders.Values("Accept-Ranges");
    AcceptPatch = FRawHeaders.Values("Accept-Patch");
}

} // namespace http
