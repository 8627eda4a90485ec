#pragma once
// The byte ranges a request asks for, written as one "Range" header value.
#include "base/Text.h"

#include <cstdint>
#include <vector>

namespace http {

struct TNetEntityRange {
    int64_t StartPos = -1;
    int64_t EndPos = -1;
    int64_t SuffixLength = -1;

    // "start-end", "start-" or "-suffix"; empty when the range has no start and no suffix.
    base::AnsiString Text() const;
};

class TNetEntityRanges {
public:
    void Clear();
    TNetEntityRange& Add() { return FItems.emplace_back(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    TNetEntityRange& operator[](int index) { return FItems[index]; }

    // "units=range,range"; empty when no range has a text.
    base::AnsiString Text() const;

    base::AnsiString Units = "bytes";

private:
    std::vector<TNetEntityRange> FItems;
};

} // namespace http
