/*
 * Parses a URI text into TNetURI's fields and builds it back again. SetURI turns backslashes into
 * slashes, resets every field, then peels off the scheme, query and fragment, user info, host and
 * port, and splits what is left into Path and Resource. GetFullURI and GetPathAndParams reassemble
 * the fields, leaving out a port equal to the protocol's default. ResolvePath joins a relative
 * path to a current one and folds its '..' segments.
 */
#include "http/NetURI.h"

#include "base/Text.h"
#include "http/NetExceptions.h"

namespace http {
namespace {

// Splits "?query#fragment" (or "#fragment") off the text.
void SplitQueryAndFragment(std::string& text, std::string& query, std::string& fragment) {
    // Only the first '?' splits; a '#' before it stays in text, e.g. 'a#b?c' gives text 'a#b' and
    // query 'c'.
    const size_t question = text.find('?');
    if (question != std::string::npos) {
        query = text.substr(question + 1);
        text.resize(question);
        const size_t hash = query.find('#');
        if (hash != std::string::npos) {
            fragment = query.substr(hash + 1);
            query.resize(hash);
        }
        return;
    }
    const size_t hash = text.find('#');
    if (hash != std::string::npos) {
        fragment = text.substr(hash + 1);
        text.resize(hash);
    }
}

} // namespace

std::string TNetURI::NormalizeSlashes(const std::string& uri) {
    std::string result = uri;
    size_t start = 0;
    const size_t colon = result.find(':');
    if (colon != std::string::npos) {
        start = colon + 1;
        const auto isSlash = [&](size_t i) { return i < result.size() && (result[i] == '/' || result[i] == '\\'); };
        if (isSlash(start) && isSlash(start + 1))
            start += 2;
    }
    for (size_t i = start; i < result.size() && result[i] != '?' && result[i] != '#'; ++i)
        if (result[i] == '\\')
            result[i] = '/';
    return result;
}

void TNetURI::SetURI(const std::string& uri) {
    std::string rest = NormalizeSlashes(uri);
    *this = TNetURI();
    const size_t scheme = rest.find("://");
    // Without '://' the whole text is a path: 'a/b/c.htm?x' gives Path 'a/b/', Resource 'c.htm'
    // and Query 'x'; with no '/', Path stays empty.
    if (scheme == std::string::npos) {
        SplitQueryAndFragment(rest, Query, Fragment);
        const size_t slash = rest.rfind('/');
        Path = slash == std::string::npos ? std::string() : rest.substr(0, slash + 1);
        Resource = slash == std::string::npos ? rest : rest.substr(slash + 1);
        return;
    }
    Protocol = rest.substr(0, scheme);
    rest.erase(0, scheme + 3);
    SplitQueryAndFragment(rest, Query, Fragment);
    const size_t slash = rest.find('/');
    // With no '/', substr takes the whole text as authority; otherwise the '/' is dropped from
    // rest and comes back as Path's leading '/'.
    std::string authority = rest.substr(0, slash);
    rest = slash == std::string::npos ? std::string() : rest.substr(slash + 1);

    // The last '@' splits off the user info, so in 'u:p@ss@h' the password is 'p@ss'.
    const size_t at = authority.rfind('@');
    if (at != std::string::npos) {
        const std::string userInfo = authority.substr(0, at);
        authority.erase(0, at + 1);
        const size_t colon = userInfo.find(':');
        Username = userInfo.substr(0, colon);
        // A password counts only after a non-empty user name: ':p@h' leaves both empty.
        if (colon != std::string::npos && !Username.empty())
            Password = userInfo.substr(colon + 1);
    }
    const size_t open = authority.find('[');
    const size_t close = authority.find(']');
    // A bracketed host is taken as IPv6 without its brackets: '[::1]:8080' gives Host '::1' and
    // Port '8080'.
    if (open != std::string::npos && close != std::string::npos && open < close) {
        Host = authority.substr(open + 1, close - open - 1);
        authority.erase(0, close + 1);
        const size_t colon = authority.find(':');
        authority.erase(0, colon == std::string::npos ? authority.size() : colon + 1);
        IPVersion = TNetIPVersion::Net_IPv6;
    } else {
        // Otherwise the first ':' splits host from port; with no ':' the port text becomes empty.
        const size_t colon = authority.find(':');
        Host = authority.substr(0, colon);
        authority.erase(0, colon == std::string::npos ? authority.size() : colon + 1);
    }
    // Port stays text, empty when absent; no numeric check is made.
    Port = authority;

    // Path always begins with '/': rest 'a/b/c.htm' gives Path '/a/b/' and Resource 'c.htm'; an
    // empty rest gives Path '/' and Resource ''.
    const size_t last = rest.rfind('/');
    // Built apart and moved in: GCC 12 at -O3 misreads both the insert a prefix makes and an
    // assignment over the old path as overlapping copies (-Wrestrict).
    std::string path(1, '/');
    if (last != std::string::npos)
        path.append(rest, 0, last + 1);
    Path = std::move(path);
    Resource = last == std::string::npos ? rest : rest.substr(last + 1);
}

std::string TNetURI::DefaultPort(const std::string& protocol) {
    // Compared without regard to case, so 'HTTPS' gives '443'; an unknown protocol gives empty
    // text, which never equals the non-empty Port that GetFullURI checks.
    if (base::SameText(protocol, "http"))
        return "80";
    if (base::SameText(protocol, "https"))
        return "443";
    if (base::SameText(protocol, "ftp"))
        return "21";
    return {};
}

std::string TNetURI::GetFullURI(bool withUserInfo, bool withFragment) const {
    if (Protocol.empty())
        throw ENetURIException("Protocol field is empty");
    if (Host.empty())
        throw ENetURIException("Host field is empty");
    std::string result = Protocol + "://";
    // A password is written only together with a user name, the same rule SetURI reads by.
    if (withUserInfo && !Username.empty())
        result += Username + (Password.empty() ? "" : ":" + Password) + "@";
    result += IPVersion == TNetIPVersion::Net_IPv6 ? "[" + Host + "]" : Host;
    // For 'https', Port '443' is left out, while Port '8443' adds ':8443'.
    if (!Port.empty() && Port != DefaultPort(Protocol))
        result += ":" + Port;
    result += GetPathAndParams();
    if (withFragment && !Fragment.empty())
        result += "#" + Fragment;
    return result;
}

std::string TNetURI::GetPathAndParams() const { return Path + Resource + (Query.empty() ? "" : "?" + Query); }

std::string TNetURI::ResolvePath(const std::string& current, const std::string& relative) {
    // A relative path that starts with '/' is returned as is, unfolded: '/a/../b' comes back
    // unchanged.
    if (!relative.empty() && relative[0] == '/')
        return relative;
    // The result keeps a trailing '/' only when relative ends with one or is empty.
    const bool keepTrailing = relative.empty() || relative.back() == '/';
    std::string joined = current;
    if (!joined.empty() && joined.back() != '/')
        joined += '/';
    joined += relative;

    std::string result;
    size_t i = 0;
    // A leading '/' is kept once; runs of '/' inside collapse to one in the loop.
    if (!joined.empty() && joined[0] == '/') {
        result = "/";
        i = 1;
    }
    while (i < joined.size()) {
        if (joined[i] == '/') {
            if (result.empty() || result.back() != '/')
                result += '/';
            ++i;
            continue;
        }
        size_t end = joined.find('/', i);
        if (end == std::string::npos)
            end = joined.size();
        const std::string segment = joined.substr(i, end - i);
        // '..' acts only right after a '/': current '/a/b' with '../c' joins to '/a/b/../c' and
        // gives '/a/c'. At the start of a relative result it stays as text, so '' with '../x'
        // gives '../x'.
        if (segment == ".." && !result.empty() && result.back() == '/') {
            // Back to the "/" before the last segment of the output; never above the root.
            if (result.size() > 1) {
                result.pop_back();
                const size_t previous = result.rfind('/');
                result.resize(previous == std::string::npos ? 0 : previous + 1);
            }
            if (end < joined.size())
                ++end; // the "/" after ".." is already in the output
        } else {
            result += segment;
        }
        i = end;
    }
    // Drops a trailing '/' the join or a final '..' left: '/a/b' with '..' gives '/a/' and then
    // '/a'. A lone root '/' stays.
    if (result.size() > 1 && result.back() == '/' && !keepTrailing)
        result.pop_back();
    return result;
}

} // namespace http
