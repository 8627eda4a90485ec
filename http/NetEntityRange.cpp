#include "http/NetEntityRange.h"

namespace http {

using base::AnsiString;

AnsiString TNetEntityRange::Text() const {
    if (StartPos >= 0)
        return std::to_string(StartPos) + "-" + (EndPos >= 0 ? std::to_string(EndPos) : AnsiString());
    if (SuffixLength >= 0)
        return "-" + std::to_string(SuffixLength);
    return {};
}

void TNetEntityRanges::Clear() {
    FItems.clear();
    Units = "bytes";
}

AnsiString TNetEntityRanges::Text() const {
    AnsiString ranges;
    for (const TNetEntityRange& item : FItems) {
        const AnsiString text = item.Text();
        if (!text.empty())
            ranges += (ranges.empty() ? "" : ",") + text;
    }
    return ranges.empty() ? AnsiString() : Units + "=" + ranges;
}

} // namespace http
