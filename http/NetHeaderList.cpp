#include "http/NetHeaderList.h"

#include <algorithm>
#include <charconv>

namespace http {

using base::AnsiString;

namespace {

constexpr int PlainFoldLength = 78;

bool IsContinuation(std::string_view line) {
    return !line.empty() && (line[0] == ' ' || line[0] == '\t');
}

std::string_view NameOf(std::string_view line) {
    const size_t colon = line.find(':');
    return colon == std::string_view::npos ? std::string_view() : line.substr(0, colon);
}

// A header line (not a continuation, with a colon) of that name.
bool IsHeaderNamed(std::string_view line, std::string_view name) {
    return !IsContinuation(line) && line.find(':') != std::string_view::npos && base::SameText(NameOf(line), name);
}

bool IsTokenChar(unsigned char c) {
    return c > 32 && c < 127 && std::string_view("()<>@,;:\\\"/[]?={}").find(static_cast<char>(c)) == std::string_view::npos;
}

} // namespace

TNetHeaderList::TNetHeaderList(TNetHeaderQuoting quoting)
    : FFoldLength(quoting == TNetHeaderQuoting::hqHTTP ? 0 : PlainFoldLength) {}

void TNetHeaderList::AddStrings(const TNetHeaderList& other) {
    FLines.insert(FLines.end(), other.FLines.begin(), other.FLines.end());
}

void TNetHeaderList::Delete(int index) {
    FLines.erase(FLines.begin() + index);
}

AnsiString TNetHeaderList::Text() const {
    AnsiString text;
    for (const AnsiString& line : FLines)
        text += line + "\r\n";
    return text;
}

void TNetHeaderList::AddValue(std::string_view name, std::string_view value) {
    FLines.push_back(AnsiString(name) + ": " + AnsiString(value));
}

int TNetHeaderList::IndexOfName(std::string_view name) const {
    for (int i = 0; i < Count(); ++i)
        if (IsHeaderNamed(FLines[i], name))
            return i;
    return -1;
}

AnsiString TNetHeaderList::Names(int index) const {
    return AnsiString(NameOf(FLines[index]));
}

int TNetHeaderList::ContinuationEnd(int index) const {
    int end = index + 1;
    while (end < Count() && IsContinuation(FLines[end]))
        ++end;
    return end;
}

AnsiString TNetHeaderList::ValueFromIndex(int index) const {
    const AnsiString& line = FLines[index];
    const size_t colon = line.find(':');
    AnsiString value = colon == AnsiString::npos ? AnsiString() : base::Trim(std::string_view(line).substr(colon + 1));
    const int end = ContinuationEnd(index);
    for (int i = index + 1; i < end; ++i)
        value += " " + base::Trim(FLines[i]);
    return base::Trim(value);
}

AnsiString TNetHeaderList::Values(std::string_view name) const {
    const int index = IndexOfName(name);
    return index < 0 ? AnsiString() : ValueFromIndex(index);
}

std::vector<AnsiString> TNetHeaderList::AllValues(std::string_view name) const {
    std::vector<AnsiString> values;
    for (int i = 0; i < Count(); ++i)
        if (IsHeaderNamed(FLines[i], name))
            values.push_back(ValueFromIndex(i));
    return values;
}

void TNetHeaderList::SetValue(std::string_view name, std::string_view value) {
    const int index = IndexOfName(name);
    if (index < 0) {
        if (!value.empty())
            AddValue(name, value);
        return;
    }
    FLines.erase(FLines.begin() + index + 1, FLines.begin() + ContinuationEnd(index));
    if (value.empty())
        Delete(index);
    else
        FLines[index] = AnsiString(name) + ": " + AnsiString(value);
}

void TNetHeaderList::SetNonEmpty(std::string_view name, std::string_view value) {
    if (!value.empty())
        SetValue(name, value);
}

AnsiString TNetHeaderList::Params(std::string_view name, std::string_view param) const {
    std::vector<TNetHeaderParam> params;
    ExtractHeaderParams(Values(name), params);
    for (const TNetHeaderParam& p : params)
        if (base::SameText(p.Name, param))
            return p.Value;
    return {};
}

void TNetHeaderList::SetParam(std::string_view name, std::string_view param, std::string_view value) {
    if (IndexOfName(name) < 0)
        return;
    std::vector<TNetHeaderParam> params;
    AnsiString text = ExtractHeaderParams(Values(name), params);
    auto found = std::find_if(params.begin(), params.end(),
                              [&](const TNetHeaderParam& p) { return base::SameText(p.Name, param); });
    if (found != params.end())
        params.erase(found);
    if (!value.empty())
        params.push_back({AnsiString(param), AnsiString(value)});
    for (const TNetHeaderParam& p : params)
        text += "; " + p.Name + "=" + QuoteHeaderValue(p.Value);
    SetValue(name, text);
}

std::vector<AnsiString> TNetHeaderList::FoldedLines() const {
    if (FFoldLength <= 0)
        return FLines;
    std::vector<AnsiString> folded;
    for (const AnsiString& line : FLines) {
        std::string_view rest = line;
        while (static_cast<int>(rest.size()) > FFoldLength) {
            // Break before the last blank that keeps the piece within the length, or else the
            // first blank after it: a line without blanks cannot be folded.
            size_t at = rest.find_last_of(" \t", FFoldLength);
            if (at == 0 || at == std::string_view::npos)
                at = rest.find_first_of(" \t", FFoldLength);
            if (at == 0 || at == std::string_view::npos)
                break;
            folded.emplace_back(rest.substr(0, at));
            rest.remove_prefix(at);
        }
        folded.emplace_back(rest);
    }
    return folded;
}

AnsiString ExtractHeaderParams(std::string_view value, std::vector<TNetHeaderParam>& params) {
    std::vector<std::string_view> parts;
    bool quoted = false;
    size_t start = 0;
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '"')
            quoted = !quoted;
        else if (value[i] == '\\' && quoted)
            ++i;
        else if (value[i] == ';' && !quoted) {
            parts.push_back(value.substr(start, i - start));
            start = i + 1;
        }
    }
    parts.push_back(value.substr(std::min(start, value.size())));
    params.clear();
    for (size_t i = 1; i < parts.size(); ++i) {
        const size_t equals = parts[i].find('=');
        TNetHeaderParam param;
        param.Name = base::Trim(parts[i].substr(0, equals));
        if (equals != std::string_view::npos)
            param.Value = UnquoteHeaderValue(base::Trim(parts[i].substr(equals + 1)));
        if (!param.Name.empty())
            params.push_back(std::move(param));
    }
    return base::Trim(parts[0]);
}

AnsiString QuoteHeaderValue(std::string_view value) {
    if (!value.empty() && std::all_of(value.begin(), value.end(),
                                      [](char c) { return IsTokenChar(static_cast<unsigned char>(c)); }))
        return AnsiString(value);
    AnsiString quoted = "\"";
    for (char c : value) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

AnsiString UnquoteHeaderValue(std::string_view value) {
    if (value.size() < 2 || value.front() != '"' || value.back() != '"')
        return AnsiString(value);
    AnsiString text;
    for (size_t i = 1; i + 1 < value.size(); ++i) {
        if (value[i] == '\\' && i + 2 < value.size())
            ++i;
        text += value[i];
    }
    return text;
}

bool TryParseHeaderInt64(std::string_view text, int64_t& value) {
    const AnsiString trimmed = base::Trim(text);
    const char* end = trimmed.data() + trimmed.size();
    int64_t parsed;
    const auto result = std::from_chars(trimmed.data(), end, parsed);
    if (trimmed.empty() || result.ec != std::errc() || result.ptr != end)
        return false;
    value = parsed;
    return true;
}

} // namespace http
