#include "http/NetURI.h"

#include <vector>

namespace http {

using base::AnsiString;

namespace {

bool IsSlash(char c) {
    return c == '/' || c == '\\';
}

// Splits "text?query#fragment" (or "text#fragment") and leaves the text in rest.
void SplitQueryAndFragment(AnsiString& rest, TNetURI& uri) {
    const size_t question = rest.find('?');
    const size_t hash = rest.find('#');
    if (question != AnsiString::npos) {
        uri.Query = rest.substr(question + 1);
        rest.erase(question);
        const size_t queryHash = uri.Query.find('#');
        if (queryHash != AnsiString::npos) {
            uri.Fragment = uri.Query.substr(queryHash + 1);
            uri.Query.erase(queryHash);
        }
    } else if (hash != AnsiString::npos) {
        uri.Fragment = rest.substr(hash + 1);
        rest.erase(hash);
    }
}

void SplitPathAndResource(std::string_view rest, AnsiString& path, AnsiString& resource) {
    const size_t lastSlash = rest.rfind('/');
    if (lastSlash == std::string_view::npos) {
        resource = rest;
        return;
    }
    path += rest.substr(0, lastSlash + 1);
    resource = rest.substr(lastSlash + 1);
}

void ParseAuthority(AnsiString authority, TNetURI& uri) {
    const size_t at = authority.rfind('@');
    if (at != AnsiString::npos) {
        const std::string_view userInfo = std::string_view(authority).substr(0, at);
        const size_t colon = userInfo.find(':');
        uri.Username = userInfo.substr(0, colon);
        if (colon != std::string_view::npos && !uri.Username.empty())
            uri.Password = userInfo.substr(colon + 1);
        authority.erase(0, at + 1);
    }
    const size_t open = authority.find('[');
    const size_t close = authority.find(']');
    if (open != AnsiString::npos && close != AnsiString::npos && open < close) {
        uri.Host = authority.substr(open + 1, close - open - 1);
        uri.IPVersion = TNetIPVersion::Net_IPv6;
        const size_t colon = authority.find(':', close);
        uri.Port = colon == AnsiString::npos ? AnsiString() : authority.substr(colon + 1);
        return;
    }
    const size_t colon = authority.find(':');
    uri.Host = authority.substr(0, colon);
    if (colon != AnsiString::npos)
        uri.Port = authority.substr(colon + 1);
}

} // namespace

AnsiString TNetURI::NormalizePath(std::string_view url) {
    AnsiString text(url);
    size_t start = text.find(':');
    if (start == AnsiString::npos)
        start = 0;
    else if (++start + 1 < text.size() && IsSlash(text[start]) && IsSlash(text[start + 1]))
        start += 2;
    // Windows-1252 has no double-byte characters, so every byte stands for itself.
    for (size_t i = start; i < text.size() && text[i] != '?' && text[i] != '#'; ++i)
        if (text[i] == '\\')
            text[i] = '/';
    return text;
}

void TNetURI::SetURI(std::string_view url) {
    *this = TNetURI();
    AnsiString rest = NormalizePath(url);
    const size_t schemeEnd = rest.find("://");
    if (schemeEnd == AnsiString::npos) {
        SplitQueryAndFragment(rest, *this);
        SplitPathAndResource(rest, Path, Resource);
        return;
    }
    Protocol = rest.substr(0, schemeEnd);
    rest.erase(0, schemeEnd + 3);
    SplitQueryAndFragment(rest, *this);
    const size_t slash = rest.find('/');
    ParseAuthority(rest.substr(0, slash), *this);
    rest = slash == AnsiString::npos ? AnsiString() : rest.substr(slash + 1);
    Path = "/";
    SplitPathAndResource(rest, Path, Resource);
}

std::string_view TNetURI::DefaultPort(std::string_view protocol) {
    if (base::SameText(protocol, "http"))
        return "80";
    if (base::SameText(protocol, "https"))
        return "443";
    if (base::SameText(protocol, "ftp"))
        return "21";
    return {};
}

AnsiString TNetURI::URI(TNetURIOptionalFields optional) const {
    if (Protocol.empty())
        throw ENetURIException("Protocol field is empty");
    if (Host.empty())
        throw ENetURIException("Host field is empty");
    AnsiString text = Protocol + "://";
    if (optional.Contains(TNetURIOptionalField::ofAuthInfo) && !Username.empty())
        text += Username + (Password.empty() ? AnsiString() : ":" + Password) + "@";
    text += IPVersion == TNetIPVersion::Net_IPv6 ? "[" + Host + "]" : Host;
    if (!Port.empty() && Port != DefaultPort(Protocol))
        text += ":" + Port;
    text += PathAndQuery();
    if (optional.Contains(TNetURIOptionalField::ofFragment) && !Fragment.empty())
        text += "#" + Fragment;
    return text;
}

AnsiString TNetURI::PathAndQuery() const {
    return Path + Resource + (Query.empty() ? AnsiString() : "?" + Query);
}

AnsiString TNetURI::ResolvePath(std::string_view current, std::string_view path) {
    if (!path.empty() && path[0] == '/')
        return AnsiString(path);
    const bool trailingSlash = path.empty() || path.back() == '/';
    AnsiString joined(current);
    if (!joined.empty() && joined.back() != '/')
        joined += '/';
    joined += path;

    const bool leadingSlash = !joined.empty() && joined[0] == '/';
    std::vector<std::string_view> segments;
    std::string_view rest = joined;
    bool afterSlash = leadingSlash;
    while (!rest.empty()) {
        const size_t slash = rest.find('/');
        const std::string_view segment = rest.substr(0, slash);
        if (segment == ".." && afterSlash) {
            if (!segments.empty())
                segments.pop_back();
        } else if (!segment.empty()) {
            segments.push_back(segment);
        }
        if (slash == std::string_view::npos)
            break;
        rest.remove_prefix(slash + 1);
        afterSlash = true;
    }

    AnsiString result = leadingSlash ? "/" : "";
    for (size_t i = 0; i < segments.size(); ++i)
        result += AnsiString(i ? "/" : "") + AnsiString(segments[i]);
    if (trailingSlash && !result.empty() && result.back() != '/')
        result += '/';
    return result;
}

} // namespace http
