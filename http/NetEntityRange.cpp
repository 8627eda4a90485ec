/*
 * Reads and writes the value of a "Range" header. TNetEntityRanges::SetText takes the units before
 * "=" and hands each comma-separated part to TNetEntityRange::SetText, keeping only the parts it
 * accepts; GetText goes the other way and joins the non-empty range texts. ParsePosition is the
 * one number check both range forms use.
 */
#include "http/NetEntityRange.h"

#include "base/Text.h"

#include <charconv>
#include <optional>

namespace http {
namespace {

// Decimal digits only: a sign or a number beyond 64 bits is no position.
std::optional<int64_t> ParsePosition(std::string_view text) {
    // from_chars accepts a leading "-" for a signed type, so the sign is refused separately; a
    // value past 64 bits gives an error code rather than a wrapped number.
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // text.empty() is tested first so text[0] is never read on an empty view; the end test refuses
    // trailing text, so "12a" is no position.
    if (text.empty() || text[0] == '-' || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace

std::string TNetEntityRange::GetText() const {
    if (StartPos >= 0) {
        if (EndPos < 0)
            return std::to_string(StartPos) + "-";
        // A backward span such as StartPos 900 with EndPos 500 gives an empty text, which
        // TNetEntityRanges::GetText then leaves out.
        return EndPos >= StartPos ? std::to_string(StartPos) + "-" + std::to_string(EndPos) : std::string();
    }
    if (SuffixLength < 0)
        return {};
    // Appended rather than prefixed: GCC 12 at -O3 misreads the insert a prefix makes (-Wrestrict).
    std::string text = "-";
    return text += std::to_string(SuffixLength);
}

bool TNetEntityRange::SetText(std::string_view text) {
    // Cleared first so every false return leaves all three fields unset.
    StartPos = EndPos = SuffixLength = -1;
    // Only the first dash splits: "500-999-" puts "999-" in the last part, which fails the number
    // check.
    const size_t dash = text.find('-');
    if (dash == std::string_view::npos)
        return false;
    const std::string first = base::Trim(text.substr(0, dash));
    const std::string last = base::Trim(text.substr(dash + 1));
    const std::optional<int64_t> start = ParsePosition(first);
    const std::optional<int64_t> end = ParsePosition(last);
    // Suffix form: "-500" gives an empty first part and SuffixLength 500; a lone "-" has no number
    // on either side and falls through to false.
    if (first.empty() && end) {
        SuffixLength = *end;
        return true;
    }
    // "500-" leaves last empty, so EndPos stays -1; "500-100" is taken as it stands.
    if (start && (last.empty() || end)) {
        StartPos = *start;
        EndPos = end.value_or(-1);
        return true;
    }
    return false;
}

std::string TNetEntityRanges::GetText() const {
    std::string ranges;
    for (const TNetEntityRange& range : FItems) {
        const std::string text = range.GetText();
        if (!text.empty())
            ranges += (ranges.empty() ? "" : ",") + text;
    }
    return ranges.empty() ? std::string() : (Units.empty() ? "bytes" : Units) + "=" + ranges;
}

void TNetEntityRanges::SetText(std::string_view text) {
    FItems.clear();
    const size_t equals = text.find('=');
    // Units are trimmed; without "=" the whole text is read as ranges under "bytes".
    Units = equals == std::string_view::npos ? "bytes" : base::Trim(text.substr(0, equals));
    std::string_view rest = equals == std::string_view::npos ? text : text.substr(equals + 1);
    while (!rest.empty()) {
        const size_t comma = rest.find(',');
        TNetEntityRange range;
        if (range.SetText(rest.substr(0, comma)))
            FItems.push_back(range);
        // A missing comma ends the loop after the last part; empty parts from ",," or a trailing
        // comma fail SetText and are skipped.
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
}

} // namespace http
