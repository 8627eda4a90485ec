#pragma once
// Header lines "Name: value" in order. Lookups ignore case and unfold continuation lines (lines
// that begin with a space or a TAB); setting a value replaces the first line of that name in place.
#include <string>
#include <string_view>
#include <vector>

namespace http {

class TNetHeaderList {
public:
    void Clear() { FLines.clear(); }
    int Count() const { return int(FLines.size()); }
    const std::vector<std::string>& Lines() const { return FLines; }
    void Add(std::string line) { FLines.push_back(std::move(line)); }
    void AddStrings(const TNetHeaderList& other);

    // The first value of the name (unfolded, trimmed), empty when absent.
    std::string Values(std::string_view name) const;
    // Every value of the name, in order.
    std::vector<std::string> AllValues(std::string_view name) const;
    bool Contains(std::string_view name) const { return IndexOfName(name) >= 0; }
    // Replaces the first line of the name (and its continuation lines) or appends one; an empty
    // value deletes the line.
    void SetValue(std::string_view name, std::string_view value);
    void AddValue(std::string_view name, std::string_view value);

    // The text of each line joined with CR LF after every line.
    std::string Text() const;

    static std::string NameOf(std::string_view line);

private:
    int IndexOfName(std::string_view name) const;
    std::string ValueAt(size_t index) const;
    size_t ContinuationEnd(size_t index) const;

    std::vector<std::string> FLines;
};

// Parameters inside a header value such as `text/html; charset="utf-8"`.
std::string ExtractHeaderItem(std::string_view value);
std::string ExtractHeaderSubItem(std::string_view value, std::string_view name);
std::string ReplaceHeaderSubItem(std::string_view value, std::string_view name, std::string_view newValue);
// The media type of a Content-Type value, lower-cased.
std::string ExtractHeaderMediaType(std::string_view value);

} // namespace http
