/*
 * Keeps a region as y-sorted bands of x-sorted, disjoint spans, and does every set operation strip
 * by strip. FromRects sweeps the distinct top and bottom edges of its rectangles and merges the x
 * ranges active in each strip. Combine cuts both regions at all their band edges and merges each
 * strip's two span lists in one walk chosen by the mode. Both build through AppendBand, which
 * drops empty strips and extends the previous band when the strips touch and have equal spans.
 * That keeps the canonical form that equality depends on. Point tests binary-search the bands,
 * then the spans.
 */
#include "winsys/gdi/Region.h"

#include <algorithm>

namespace winsys {

namespace {

using Spans = std::vector<Region::Span>;

// Any mode other than AND, OR and XOR is treated as difference (A without B); RGN_COPY never
// reaches here.
bool Keep(int mode, bool inA, bool inB) {
    switch (mode) {
    case RGN_AND:
        return inA && inB;
    case RGN_OR:
        return inA || inB;
    case RGN_XOR:
        return inA != inB;
    default:
        return inA && !inB;
    }
}

// Inputs must arrive sorted by left. A span that overlaps or touches the last one extends it, so
// [0,5) followed by [5,8) becomes [0,8).
void AppendSpan(Spans& spans, int left, int right) {
    if (!spans.empty() && spans.back().right >= left)
        spans.back().right = std::max(spans.back().right, right);
    else
        spans.push_back({left, right});
}

// Walks the sorted edges of both span lists once, keeping the stretches the mode selects.
Spans CombineSpans(const Spans& a, const Spans& b, int mode) {
    // Edge index 2i is span i's left and 2i+1 its right. An edge present in both lists toggles
    // both flags in one step. For DIFF of a=[0,10) and b=[4,6): keep from 0, stop at 4 giving
    // [0,4), resume at 6, stop at 10 giving [6,10).
    Spans result;
    size_t ia = 0, ib = 0;
    bool inA = false, inB = false;
    int start = 0;
    bool inside = false;
    while (ia < a.size() * 2 || ib < b.size() * 2) {
        int edgeA = ia < a.size() * 2 ? (ia % 2 ? a[ia / 2].right : a[ia / 2].left) : INT32_MAX;
        int edgeB = ib < b.size() * 2 ? (ib % 2 ? b[ib / 2].right : b[ib / 2].left) : INT32_MAX;
        int x = std::min(edgeA, edgeB);
        if (edgeA == x) {
            inA = !inA;
            ++ia;
        }
        if (edgeB == x) {
            inB = !inB;
            ++ib;
        }
        bool now = Keep(mode, inA, inB);
        if (now && !inside)
            start = x;
        else if (!now && inside && x > start)
            AppendSpan(result, start, x);
        inside = now;
    }
    return result;
}

// index only moves forward, because Combine asks for rising y, so the whole combine walks each
// band list once. Returns null when y falls in a gap between bands.
const Spans* SpansAt(const std::vector<Region::Band>& bands, size_t& index, int y) {
    while (index < bands.size() && bands[index].bottom <= y)
        ++index;
    if (index < bands.size() && bands[index].top <= y)
        return &bands[index].spans;
    return nullptr;
}

std::vector<int> BandEdges(const std::vector<Region::Band>& a, const std::vector<Region::Band>& b) {
    std::vector<int> ys;
    for (const auto* bands : {&a, &b})
        for (const Region::Band& band : *bands) {
            ys.push_back(band.top);
            ys.push_back(band.bottom);
        }
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    return ys;
}

} // namespace

Region::Region(const RECT& rect) {
    if (!IsRectEmpty(rect))
        FBands.push_back({rect.top, rect.bottom, {{rect.left, rect.right}}});
}

void Region::AppendBand(int top, int bottom, Spans&& spans) {
    if (spans.empty())
        return;
    // Bands must be appended top-down without overlap.
    if (!FBands.empty() && FBands.back().bottom == top && FBands.back().spans == spans)
        FBands.back().bottom = bottom;
    else
        FBands.push_back({top, bottom, std::move(spans)});
}

Region Region::FromRects(std::span<const RECT> rects) {
    std::vector<RECT> sorted;
    std::vector<int> ys;
    for (const RECT& r : rects)
        if (!IsRectEmpty(r)) {
            sorted.push_back(r);
            ys.push_back(r.top);
            ys.push_back(r.bottom);
        }
    std::sort(sorted.begin(), sorted.end(), [](const RECT& a, const RECT& b) { return a.top < b.top; });
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

    Region result;
    std::vector<RECT> active;
    size_t next = 0;
    for (size_t i = 0; i + 1 < ys.size(); ++i) {
        int top = ys[i], bottom = ys[i + 1];
        // Strips lie between consecutive distinct edges, so a rectangle that is still active
        // covers the whole strip. For [0,10)x[0,10) and [5,15)x[5,20), the strips 0-5, 5-10 and
        // 10-20 get [0,10), [0,15) and [5,15).
        std::erase_if(active, [top](const RECT& r) { return r.bottom <= top; });
        while (next < sorted.size() && sorted[next].top <= top)
            active.push_back(sorted[next++]);
        std::vector<std::pair<int, int>> xs;
        for (const RECT& r : active)
            xs.emplace_back(r.left, r.right);
        std::sort(xs.begin(), xs.end());
        Spans spans;
        for (auto [left, right] : xs)
            AppendSpan(spans, left, right);
        result.AppendBand(top, bottom, std::move(spans));
    }
    return result;
}

Region Region::Combine(const Region& a, const Region& b, int mode) {
    // b is not looked at.
    if (mode == RGN_COPY)
        return a;
    std::vector<int> ys = BandEdges(a.FBands, b.FBands);
    Region result;
    size_t ia = 0, ib = 0;
    // Passed for a region that has no band in the strip, so OR or XOR there yields the other side
    // and DIFF yields A or nothing.
    static const Spans none;
    for (size_t i = 0; i + 1 < ys.size(); ++i) {
        const Spans* sa = SpansAt(a.FBands, ia, ys[i]);
        const Spans* sb = SpansAt(b.FBands, ib, ys[i]);
        if (!sa && !sb)
            continue;
        result.AppendBand(ys[i], ys[i + 1], CombineSpans(sa ? *sa : none, sb ? *sb : none, mode));
    }
    return result;
}

int Region::Kind() const {
    if (FBands.empty())
        return NULLREGION;
    return FBands.size() == 1 && FBands[0].spans.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

RECT Region::Bounds() const {
    if (FBands.empty())
        return {};
    // Bands are sorted, so the first and last give top and bottom. Within a band, the first span
    // has the smallest left and the last the largest right.
    RECT box{INT32_MAX, FBands.front().top, INT32_MIN, FBands.back().bottom};
    for (const Band& band : FBands) {
        box.left = std::min(box.left, band.spans.front().left);
        box.right = std::max(box.right, band.spans.back().right);
    }
    return box;
}

bool Region::Contains(int x, int y) const {
    // First band ending below y, then first span ending right of x; both checks treat right and
    // bottom as exclusive.
    auto band = std::upper_bound(FBands.begin(), FBands.end(), y,
                                 [](int value, const Band& b) { return value < b.bottom; });
    if (band == FBands.end() || band->top > y)
        return false;
    auto span = std::upper_bound(band->spans.begin(), band->spans.end(), x,
                                 [](int value, const Span& s) { return value < s.right; });
    return span != band->spans.end() && span->left <= x;
}

void Region::Offset(int dx, int dy) {
    for (Band& band : FBands) {
        band.top += dy;
        band.bottom += dy;
        for (Span& span : band.spans) {
            span.left += dx;
            span.right += dx;
        }
    }
}

std::vector<RECT> Region::Rects() const {
    std::vector<RECT> rects;
    for (const Band& band : FBands)
        for (const Span& span : band.spans)
            rects.push_back({span.left, band.top, span.right, band.bottom});
    return rects;
}

int CombineRgn(Region& dest, const Region& a, const Region& b, int mode) {
    if (mode < RGN_AND || mode > RGN_COPY)
        return ERROR;
    // Combine builds a fresh region before assigning, which is why dest may alias a or b.
    dest = Region::Combine(a, b, mode);
    return dest.Kind();
}

} // namespace winsys
