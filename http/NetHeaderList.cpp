/*
 * Keeps header lines as raw text and answers lookups over them, and parses the parameters of one
 * header value. Lookups take the first non-continuation line whose text before the colon matches
 * the name, ignoring case. ValueAt joins that line's value with the continuation lines after it.
 * SetValue rewrites that same line in place, so line order and any later lines of the name stay as
 * they were. The free functions split a value on semicolons outside double quotes: the first part
 * is the item, and later "name=value" parts are parameters.
 */
#include "http/NetHeaderList.h"

#include "base/Text.h"

namespace http {
namespace {

bool IsContinuation(const std::string& line) { return !line.empty() && (line[0] == ' ' || line[0] == '\t'); }

// Trims, then drops a leading quote and everything from the next quote on; with no closing quote
// the rest is kept, so `"abc` gives `abc`.
std::string Unquote(std::string_view text) {
    std::string value = base::Trim(text);
    if (!value.empty() && value[0] == '"') {
        const size_t end = value.find('"', 1);
        value = value.substr(1, end == std::string::npos ? std::string::npos : end - 1);
    }
    return value;
}

// Quotes a parameter value when it holds characters that a token may not.
std::string QuoteIfNeeded(std::string_view value) {
    // An empty value is quoted too, giving `""`; quotes and backslashes are escaped, so `a"b c`
    // becomes `"a\"b c"`.
    static constexpr std::string_view separators = "()<>@,;:\\\"/[]?={} \t";
    if (!value.empty() && value.find_first_of(separators) == std::string_view::npos)
        return std::string(value);
    std::string quoted = "\"";
    for (char c : value) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

// A quote toggles the quoted state and stays in the part, so `text/html; charset="a;b"` splits
// into `text/html` and ` charset="a;b"`. There is always at least one part, even for empty input,
// so callers may use front().
std::vector<std::string> SplitParameters(std::string_view value) {
    std::vector<std::string> parts;
    std::string current;
    bool quoted = false;
    for (char c : value) {
        if (c == '"')
            quoted = !quoted;
        if (c == ';' && !quoted) {
            parts.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    parts.push_back(current);
    return parts;
}

} // namespace

std::string TNetHeaderList::NameOf(std::string_view line) {
    const size_t colon = line.find(':');
    return colon == std::string_view::npos ? std::string() : base::Trim(line.substr(0, colon));
}

void TNetHeaderList::AddStrings(const TNetHeaderList& other) {
    FLines.insert(FLines.end(), other.FLines.begin(), other.FLines.end());
}

int TNetHeaderList::IndexOfName(std::string_view name) const {
    for (size_t i = 0; i < FLines.size(); ++i)
        if (!IsContinuation(FLines[i]) && base::SameText(NameOf(FLines[i]), name))
            return int(i);
    return -1;
}

size_t TNetHeaderList::ContinuationEnd(size_t index) const {
    size_t end = index + 1;
    while (end < FLines.size() && IsContinuation(FLines[end]))
        ++end;
    return end;
}

std::string TNetHeaderList::ValueAt(size_t index) const {
    const std::string& line = FLines[index];
    // The value starts after the first colon; each continuation line is trimmed and joined with
    // one space, so "A: x" followed by "\ty" reads "x y".
    std::string value = base::Trim(std::string_view(line).substr(line.find(':') + 1));
    for (size_t i = index + 1; i < ContinuationEnd(index); ++i) {
        const std::string more = base::Trim(FLines[i]);
        value += value.empty() ? more : " " + more;
    }
    return base::Trim(value);
}

std::string TNetHeaderList::Values(std::string_view name) const {
    const int index = IndexOfName(name);
    return index < 0 ? std::string() : ValueAt(size_t(index));
}

std::vector<std::string> TNetHeaderList::AllValues(std::string_view name) const {
    std::vector<std::string> values;
    for (size_t i = 0; i < FLines.size(); ++i)
        if (!IsContinuation(FLines[i]) && base::SameText(NameOf(FLines[i]), name))
            values.push_back(ValueAt(i));
    return values;
}

void TNetHeaderList::SetValue(std::string_view name, std::string_view value) {
    const int index = IndexOfName(name);
    if (index < 0) {
        if (!value.empty())
            AddValue(name, value);
        return;
    }
    // Continuation lines go before the named line itself, so index still points at it afterwards;
    // the rewritten line uses the name's case as passed here.
    FLines.erase(FLines.begin() + index + 1, FLines.begin() + std::ptrdiff_t(ContinuationEnd(size_t(index))));
    if (value.empty())
        FLines.erase(FLines.begin() + index);
    else
        FLines[size_t(index)] = std::string(name) + ": " + std::string(value);
}

void TNetHeaderList::AddValue(std::string_view name, std::string_view value) {
    FLines.push_back(std::string(name) + ": " + std::string(value));
}

std::string TNetHeaderList::Text() const {
    std::string text;
    for (const std::string& line : FLines)
        text += line + "\r\n";
    return text;
}

std::string ExtractHeaderItem(std::string_view value) { return base::Trim(SplitParameters(value).front()); }

std::string ExtractHeaderSubItem(std::string_view value, std::string_view name) {
    const std::vector<std::string> parts = SplitParameters(value);
    // Part 0 is the item, so parameters start at 1; the first matching name wins and its value is
    // unquoted.
    for (size_t i = 1; i < parts.size(); ++i) {
        const size_t equals = parts[i].find('=');
        if (equals != std::string::npos && base::SameText(base::Trim(std::string_view(parts[i]).substr(0, equals)), name))
            return Unquote(std::string_view(parts[i]).substr(equals + 1));
    }
    return {};
}

std::string ReplaceHeaderSubItem(std::string_view value, std::string_view name, std::string_view newValue) {
    std::vector<std::string> parts = SplitParameters(value);
    std::string result = base::Trim(parts.front());
    for (size_t i = 1; i < parts.size(); ++i) {
        const size_t equals = parts[i].find('=');
        const std::string partName = base::Trim(std::string_view(parts[i]).substr(0, equals));
        // A part without '=' is compared whole, and every part matching the name is dropped, not
        // only the first.
        if (!base::SameText(partName, name))
            result += "; " + base::Trim(parts[i]);
    }
    // The new parameter goes last: `text/html; charset=x; q=1` with charset set to utf-8 gives
    // `text/html; q=1; charset=utf-8`. An empty newValue only removes it.
    if (!newValue.empty())
        result += "; " + std::string(name) + "=" + QuoteIfNeeded(newValue);
    return result;
}

std::string ExtractHeaderMediaType(std::string_view value) { return base::LowerCase(ExtractHeaderItem(value)); }

} // namespace http
