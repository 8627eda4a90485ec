#pragma once
// Header lines "Name: value" in the order they were sent or received. Lookups unfold values that
// continue on lines beginning with a space or a TAB; names compare case-insensitively.
#include "base/Text.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace http {

// HTTP lists never fold long lines when written; other lists fold at 78 characters.
enum class TNetHeaderQuoting { hqPlain, hqHTTP };

class TNetHeaderList {
public:
    explicit TNetHeaderList(TNetHeaderQuoting quoting = TNetHeaderQuoting::hqHTTP);

    int Count() const { return static_cast<int>(FLines.size()); }
    const base::AnsiString& operator[](int index) const { return FLines[index]; }
    const std::vector<base::AnsiString>& Lines() const { return FLines; }
    void Add(base::AnsiString line) { FLines.push_back(std::move(line)); }
    void AddStrings(const TNetHeaderList& other);
    void Delete(int index);
    void Clear() { FLines.clear(); }
    // Every line followed by CR LF.
    base::AnsiString Text() const;

    // Appends "name: value" even when the name is present already.
    void AddValue(std::string_view name, std::string_view value);
    // The first line of that name, skipping continuation lines; -1 when absent.
    int IndexOfName(std::string_view name) const;
    base::AnsiString Names(int index) const;
    // The unfolded value of the header line at index.
    base::AnsiString ValueFromIndex(int index) const;
    // The unfolded value of the first line of that name; empty when absent.
    base::AnsiString Values(std::string_view name) const;
    // The unfolded values of every line of that name, in order.
    std::vector<base::AnsiString> AllValues(std::string_view name) const;
    // Replaces the first line of that name in place (with its continuation lines), appends one
    // when absent, or deletes the line when value is empty.
    void SetValue(std::string_view name, std::string_view value);
    // SetValue for a field that is written only when it has a value: an empty one changes nothing.
    void SetNonEmpty(std::string_view name, std::string_view value);

    // A parameter of a header value, as charset in "text/html; charset=utf-8"; unquoted.
    base::AnsiString Params(std::string_view name, std::string_view param) const;
    // Sets or replaces a parameter of an existing header, quoted where the value needs it; an
    // empty value removes the parameter.
    void SetParam(std::string_view name, std::string_view param, std::string_view value);

    // 0 means lines are never folded.
    int FoldLength() const { return FFoldLength; }
    // The lines as they are written: lines longer than the fold length are broken before a blank.
    std::vector<base::AnsiString> FoldedLines() const;

private:
    int ContinuationEnd(int index) const;

    std::vector<base::AnsiString> FLines;
    int FFoldLength;
};

// Splits "value; a=1; b=\"x y\"" into the leading value and its parameters (names as written,
// values unquoted).
struct TNetHeaderParam {
    base::AnsiString Name;
    base::AnsiString Value;
};
base::AnsiString ExtractHeaderParams(std::string_view value, std::vector<TNetHeaderParam>& params);

// The text itself when it is a plain token, else in double quotes with '"' and '\' escaped.
base::AnsiString QuoteHeaderValue(std::string_view value);
// Removes one level of double quotes (and the escapes inside them); other text is returned as is.
base::AnsiString UnquoteHeaderValue(std::string_view value);

// A decimal 64-bit number, blanks around it allowed; false for anything else or an overflow.
bool TryParseHeaderInt64(std::string_view text, int64_t& value);

} // namespace http
