#pragma once
#include "winsys/gdi/GdiTypes.h"

#include <span>
#include <vector>

namespace winsys {

// Results of the region calls.
enum : int { ERROR = 0, NULLREGION = 1, SIMPLEREGION = 2, COMPLEXREGION = 3 };
// Combination modes.
enum : int { RGN_AND = 1, RGN_OR = 2, RGN_XOR = 3, RGN_DIFF = 4, RGN_COPY = 5 };

// An area made of rectangles. It is kept as horizontal bands, each with sorted, disjoint spans, and
// touching bands with the same spans are merged: so two regions covering the same pixels have the
// same representation, and equality is a plain comparison.
class Region {
public:
    struct Span {
        int left;
        int right;
        friend bool operator==(const Span&, const Span&) = default;
    };
    struct Band {
        int top;
        int bottom;
        std::vector<Span> spans;
        friend bool operator==(const Band&, const Band&) = default;
    };

    Region() = default;
    explicit Region(const RECT& rect);
    // The union of any rectangles, overlapping or not.
    static Region FromRects(std::span<const RECT> rects);

    static Region Combine(const Region& a, const Region& b, int mode);

    bool Empty() const { return FBands.empty(); }
    // NULLREGION, SIMPLEREGION or COMPLEXREGION.
    int Kind() const;
    RECT Bounds() const;
    bool Contains(int x, int y) const;
    void Offset(int dx, int dy);
    std::vector<RECT> Rects() const;
    const std::vector<Band>& Bands() const { return FBands; }

    // Calls fn(RECT) for each part of the region inside the given rectangle.
    template <class Fn> void ForEachRectIn(const RECT& area, Fn&& fn) const {
        for (const Band& band : FBands) {
            if (band.bottom <= area.top)
                continue;
            if (band.top >= area.bottom)
                break;
            for (const Span& span : band.spans) {
                if (span.right <= area.left)
                    continue;
                if (span.left >= area.right)
                    break;
                fn(RECT{std::max(span.left, area.left), std::max(band.top, area.top),
                        std::min(span.right, area.right), std::min(band.bottom, area.bottom)});
            }
        }
    }

    friend bool operator==(const Region&, const Region&) = default;

private:
    void AppendBand(int top, int bottom, std::vector<Span>&& spans);

    std::vector<Band> FBands;
};

// The classic calls over regions, as values.
inline Region CreateRectRgn(int left, int top, int right, int bottom) {
    return Region(RECT{left, top, right, bottom});
}
inline Region CreateRectRgnIndirect(const RECT& rect) {
    return Region(rect);
}
inline Region ExtCreateRegion(std::span<const RECT> rects) {
    return Region::FromRects(rects);
}
// dest may be one of the sources. Returns the kind of the result, ERROR for an unknown mode.
int CombineRgn(Region& dest, const Region& a, const Region& b, int mode);
inline int OffsetRgn(Region& region, int dx, int dy) {
    region.Offset(dx, dy);
    return region.Kind();
}
inline bool PtInRegion(const Region& region, int x, int y) {
    return region.Contains(x, y);
}
inline int GetRgnBox(const Region& region, RECT& box) {
    box = region.Bounds();
    return region.Kind();
}
inline bool EqualRgn(const Region& a, const Region& b) {
    return a == b;
}

} // namespace winsys
