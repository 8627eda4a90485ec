#include "http/NetMarkupScan.h"

#include "base/Text.h"
#include "http/NetHeaderList.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <utility>

namespace http {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

bool SameChar(char a, char b) { return std::tolower(uint8_t(a)) == std::tolower(uint8_t(b)); }

// A header name or charset: the token characters of HTTP, nothing that could end a line.
bool IsToken(std::string_view text) {
    static constexpr std::string_view extra = "!#$%&'*+-.^_`|~";
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isalnum(uint8_t(c)) || extra.find(c) != std::string_view::npos;
    });
}

bool IsEncodingName(std::string_view text) {
    return !text.empty() && std::isalpha(uint8_t(text[0])) && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isalnum(uint8_t(c)) || c == '.' || c == '_' || c == '-';
    });
}

// An attribute value as a header value: the common character references decoded, and control
// characters (line breaks above all) made spaces, so one value stays one header line.
std::string HeaderValue(std::string_view text) {
    static constexpr std::pair<std::string_view, char> references[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}, {"&#39;", '\''}};
    std::string value;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto reference = std::find_if(std::begin(references), std::end(references), [&](const auto& entry) {
            return text.substr(i, entry.first.size()) == entry.first;
        });
        if (reference != std::end(references)) {
            value += reference->second;
            i += reference->first.size() - 1;
        } else {
            const uint8_t c = uint8_t(text[i]);
            value += c < 0x20 || c == 0x7F ? ' ' : char(c);
        }
    }
    return base::Trim(value);
}

// A position in markup text; every step stays inside the text.
class TMarkupCursor {
public:
    explicit TMarkupCursor(std::string_view text) : FText(text) {}

    bool AtEnd() const { return FPos >= FText.size(); }
    char Peek() const { return AtEnd() ? '\0' : FText[FPos]; }
    void Advance() { FPos = std::min(FPos + 1, FText.size()); }
    void SkipSpaces() {
        while (!AtEnd() && IsSpace(FText[FPos]))
            ++FPos;
    }
    // Moves past text when it stands here (case-insensitive).
    bool Take(std::string_view text) {
        const std::string_view rest = FText.substr(FPos);
        if (rest.size() < text.size() || !std::equal(text.begin(), text.end(), rest.begin(), SameChar))
            return false;
        FPos += text.size();
        return true;
    }
    // Moves to the next c, or to the end.
    void SkipTo(char c) { FPos = std::min(FText.find(c, FPos), FText.size()); }
    // Moves past the next occurrence of text (case-insensitive), or to the end.
    void SkipPast(std::string_view text) {
        const auto rest = FText.begin() + std::ptrdiff_t(FPos);
        const auto found = std::search(rest, FText.end(), text.begin(), text.end(), SameChar);
        FPos = found == FText.end() ? FText.size() : size_t(found - FText.begin()) + text.size();
    }
    // A tag or attribute name, lower-cased.
    std::string TakeName() {
        const size_t start = FPos;
        while (!AtEnd() && !IsSpace(FText[FPos]) && std::string_view("=>/?<").find(FText[FPos]) == std::string_view::npos)
            ++FPos;
        return base::LowerCase(FText.substr(start, FPos - start));
    }
    // A quoted value (an unclosed quote runs to the end), or an unquoted one up to a space or ">".
    std::string TakeValue() {
        const char quote = Peek();
        if (quote == '"' || quote == '\'') {
            const size_t start = FPos + 1;
            const size_t end = std::min(FText.find(quote, start), FText.size());
            FPos = std::min(end + 1, FText.size());
            return std::string(FText.substr(start, end - start));
        }
        const size_t start = FPos;
        while (!AtEnd() && !IsSpace(FText[FPos]) && FText[FPos] != '>')
            ++FPos;
        return std::string(FText.substr(start, FPos - start));
    }
    // Whether the next character is a quote that is closed further on.
    bool AtClosedQuote() const {
        const char quote = Peek();
        return (quote == '"' || quote == '\'') && FText.find(quote, FPos + 1) != std::string_view::npos;
    }

private:
    std::string_view FText;
    size_t FPos = 0;
};

using TAttributes = std::vector<std::pair<std::string, std::string>>;

// The attributes of a start tag whose name has been taken, through its ">"; the first of a name
// counts. False when the text ends inside the tag: a value cut short there must not be taken.
bool TakeAttributes(TMarkupCursor& cursor, TAttributes& attributes) {
    for (;;) {
        cursor.SkipSpaces();
        if (cursor.AtEnd())
            return false;
        if (cursor.Peek() == '>') {
            cursor.Advance();
            return true;
        }
        std::string name = cursor.TakeName();
        if (name.empty()) {
            cursor.Advance();
            continue;
        }
        cursor.SkipSpaces();
        std::string value;
        if (cursor.Peek() == '=') {
            cursor.Advance();
            cursor.SkipSpaces();
            value = cursor.TakeValue();
        }
        const bool known = std::any_of(attributes.begin(), attributes.end(), [&](const auto& a) { return a.first == name; });
        if (!known)
            attributes.emplace_back(std::move(name), std::move(value));
    }
}

const std::string* Find(const TAttributes& attributes, std::string_view name) {
    const auto found = std::find_if(attributes.begin(), attributes.end(), [&](const auto& a) { return a.first == name; });
    return found == attributes.end() ? nullptr : &found->second;
}

void TakeMeta(const TAttributes& attributes, TNetHTMLMeta& meta) {
    const std::string* equiv = Find(attributes, "http-equiv");
    const std::string* content = Find(attributes, "content");
    if (equiv && content) {
        const std::string name = base::Trim(*equiv);
        const std::string value = HeaderValue(*content);
        if (IsToken(name) && !value.empty())
            meta.HeaderLines.push_back(name + ": " + value);
    }
    if (const std::string* charset = Find(attributes, "charset")) {
        const std::string name = base::Trim(*charset);
        if (meta.CharSet.empty() && IsToken(name))
            meta.CharSet = name;
    }
}

} // namespace

TNetBodyScan BodyScanFor(std::string_view contentType) {
    const std::string type = ExtractHeaderMediaType(contentType);
    if (type == "text/html" || type == "text/html-sandboxed" || type == "application/xhtml+xml")
        return TNetBodyScan::bsHTML;
    if (type == "application/xml" || type == "application/xml-external-parsed-entity" || type == "application/xml-dtd")
        return TNetBodyScan::bsXML;
    const size_t slash = type.find('/');
    if (slash != std::string::npos && type.substr(0, slash) != "text" && type.ends_with("+xml"))
        return TNetBodyScan::bsXML;
    return TNetBodyScan::bsNone;
}

TNetHTMLMeta ScanHTMLMeta(std::string_view html) {
    TNetHTMLMeta meta;
    TMarkupCursor cursor(html);
    for (cursor.SkipTo('<'); !cursor.AtEnd(); cursor.SkipTo('<')) {
        if (cursor.Take("<!--")) {
            cursor.SkipPast("-->");
            continue;
        }
        if (cursor.Take("</")) {
            const std::string name = cursor.TakeName();
            if (name == "head")
                break;
            cursor.SkipPast(">");
            continue;
        }
        cursor.Advance();
        const std::string name = cursor.TakeName();
        if (name.empty())
            continue;
        TAttributes attributes;
        if (!TakeAttributes(cursor, attributes))
            break;
        if (name == "body")
            break;
        if (name == "meta")
            TakeMeta(attributes, meta);
        else if (name == "script" || name == "style" || name == "title")
            cursor.SkipPast("</" + name);
    }
    return meta;
}

std::string ScanXmlEncoding(std::string_view xml) {
    if (xml.starts_with("\xEF\xBB\xBF"))
        xml.remove_prefix(3);
    TMarkupCursor cursor(xml);
    cursor.SkipSpaces();
    if (!cursor.Take("<?xml") || !IsSpace(cursor.Peek()))
        return {};
    for (;;) {
        cursor.SkipSpaces();
        if (cursor.AtEnd() || cursor.Take("?>"))
            return {};
        const std::string name = cursor.TakeName();
        cursor.SkipSpaces();
        if (name.empty() || !cursor.Take("="))
            return {};
        cursor.SkipSpaces();
        if (!cursor.AtClosedQuote())
            return {};
        const std::string value = cursor.TakeValue();
        if (name == "encoding")
            return IsEncodingName(value) ? value : std::string();
    }
}

} // namespace http
