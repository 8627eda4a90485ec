#pragma once
// The byte ranges a request asks for, and the "Range" value they make.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace http {

// One range; -1 leaves a field unset. StartPos to EndPos inclusive, StartPos to the end (EndPos
// unset), or the last SuffixLength bytes (StartPos unset).
class TNetEntityRange {
public:
    // "500-999", "500-" or "-500"; empty when the fields name no valid span.
    std::string GetText() const;
    // Takes one of those forms; false, with the fields unset, for anything else.
    bool SetText(std::string_view text);

    int64_t StartPos = -1;
    int64_t EndPos = -1;
    int64_t SuffixLength = -1;
};

class TNetEntityRanges {
public:
    TNetEntityRange& Add() { return FItems.emplace_back(); }
    int Count() const { return int(FItems.size()); }
    TNetEntityRange& operator[](int index) { return FItems.at(size_t(index)); }
    const TNetEntityRange& operator[](int index) const { return FItems.at(size_t(index)); }
    void Clear() { FItems.clear(); }

    // Units "=" the ranges joined with ","; empty when none names a valid span. A range that
    // names none is left out: one malformed range would make a server ignore the whole value.
    std::string GetText() const;
    // Replaces units and ranges from a "Range" value ("bytes" when it names no units); parts
    // that are no range are left out.
    void SetText(std::string_view text);

    std::string Units = "bytes";

private:
    std::vector<TNetEntityRange> FItems;
};

} // namespace http
