#include "winsys/gdi/Blit.h"

#include <cstdlib>
#include <vector>

namespace winsys {

namespace {

constexpr Pixel White = 0xFFFFFF;

// One axis of a transfer: destination pixel j (0 <= j < Count(), counted from Start()) takes the
// nearest source pixel SourceOf(j), which is -1 when that lies outside the source bitmap.
class Axis {
public:
    Axis(int d, int dw, int s, int sw, int sourceLimit)
        : FStart(dw >= 0 ? d : int64_t(d) + dw + 1), FCount(std::abs(int64_t(dw))),
          FSourceStart(sw >= 0 ? s : int64_t(s) + sw + 1), FSourceCount(std::abs(int64_t(sw))),
          FMirror((dw < 0) != (sw < 0)), FSourceLimit(sourceLimit) {}

    int64_t Start() const { return FStart; }
    int64_t Count() const { return FCount; }
    int SourceOf(int64_t j) const {
        int64_t k = j * FSourceCount / FCount;
        int64_t v = FSourceStart + (FMirror ? FSourceCount - 1 - k : k);
        return v >= 0 && v < FSourceLimit ? int(v) : -1;
    }

private:
    int64_t FStart, FCount, FSourceStart, FSourceCount;
    bool FMirror;
    int FSourceLimit;
};

uint8_t RopCode(DWORD rop) {
    return uint8_t((rop >> 16) & 0xFF);
}

bool UsesSource(uint8_t code) {
    return ((code >> 2) ^ code) & 0x33;
}

Pixel ApplyRop(uint8_t code, Pixel p, Pixel s, Pixel d) {
    switch (code) {
    case 0xCC:
        return s;
    case 0x88:
        return s & d;
    case 0xEE:
        return s | d;
    case 0x66:
        return s ^ d;
    case 0x33:
        return ~s & White;
    case 0x55:
        return ~d & White;
    case 0xAA:
        return d;
    case 0xF0:
        return p;
    case 0x00:
        return 0;
    case 0xFF:
        return White;
    default:
        break;
    }
    // Any other ternary operation, bit by bit: code bit (P S D) says whether that mix sets the bit.
    Pixel result = 0;
    for (int i = 0; i < 8; ++i)
        if ((code >> i) & 1)
            result |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
    return result & White;
}

// Turns a source pixel into the destination's kind (colour or monochrome).
class SourceConverter {
public:
    SourceConverter(const DC& dest, const DC& src)
        : FToColour(src.Target().Monochrome() && !dest.Target().Monochrome()),
          FToMono(!src.Target().Monochrome() && dest.Target().Monochrome()),
          FText(ColorToPixel(dest.GetTextColor())), FBack(ColorToPixel(dest.GetBkColor())),
          FSourceBack(ColorToPixel(src.GetBkColor())) {}

    Pixel operator()(Pixel s) const {
        if (FToColour)
            return s == 0 ? FText : FBack;
        if (FToMono)
            return s == FSourceBack ? White : 0;
        return s;
    }

private:
    bool FToColour, FToMono;
    Pixel FText, FBack, FSourceBack;
};

Pixel PatternOf(const DC& dest) {
    return dest.Target().PixelFor(dest.CurrentBrush().Colour);
}

// Runs fn(destPixel&, sourcePixel, dx, dy) for every destination pixel inside the clip whose source
// lies inside the source bitmap; dx and dy count from the destination block's top-left. Only the
// part inside the clip is ever looked at, however large the block.
template <class Fn> void Transfer(DC& dest, const Axis& ax, const Axis& ay, const Bitmap& source, Fn&& fn) {
    POINT origin = dest.ToDevice(POINT{});
    int64_t left = origin.x + ax.Start(), top = origin.y + ay.Start();
    RECT box = dest.DeviceClip().Bounds();
    RECT area{int(std::max<int64_t>(left, box.left)), int(std::max<int64_t>(top, box.top)),
              int(std::min<int64_t>(left + ax.Count(), box.right)),
              int(std::min<int64_t>(top + ay.Count(), box.bottom))};
    if (IsRectEmpty(area))
        return;
    std::vector<int> columns(size_t(area.Width()));
    for (int x = area.left; x < area.right; ++x)
        columns[size_t(x - area.left)] = ax.SourceOf(x - left);
    Bitmap& target = dest.Target();
    dest.ForEachClipRect(area, [&](const RECT& r) {
        for (int y = r.top; y < r.bottom; ++y) {
            int sy = ay.SourceOf(y - top);
            if (sy < 0)
                continue;
            const Pixel* srcRow = source.ScanLine(sy);
            Pixel* destRow = target.ScanLine(y);
            for (int x = r.left; x < r.right; ++x) {
                int sx = columns[size_t(x - area.left)];
                if (sx >= 0)
                    fn(destRow[x], srcRow[sx], int(x - left), int(y - top));
            }
        }
    });
}

// A source that is also the destination is read from a copy, so that overlapping blocks move intact.
const Bitmap& SourceBitmap(const DC& dest, const DC& src, Bitmap& copy) {
    if (&src.Target() != &dest.Target())
        return src.Target();
    copy = src.Target();
    return copy;
}

// Runs op(destination pixel, raw source pixel, source pixel in the destination's kind, dx, dy) over
// every visible destination pixel of a w x h block whose source is the sw x sh block at (sx, sy).
template <class Op>
void TransferFrom(DC& dest, int x, int y, int w, int h, const DC& src, int sx, int sy, int sw, int sh, Op&& op) {
    Bitmap copy;
    const Bitmap& source = SourceBitmap(dest, src, copy);
    POINT s = src.ToDevice(POINT{sx, sy});
    Axis ax(x, w, s.x, sw, source.Width());
    Axis ay(y, h, s.y, sh, source.Height());
    SourceConverter convert(dest, src);
    Transfer(dest, ax, ay, source, [&](Pixel& d, Pixel p, int dx, int dy) { op(d, p, convert(p), dx, dy); });
}

bool RopBlt(DC& dest, int x, int y, int w, int h, const DC& src, int sx, int sy, int sw, int sh, DWORD rop) {
    uint8_t code = RopCode(rop);
    Pixel pattern = PatternOf(dest);
    if (code == 0xCC)
        TransferFrom(dest, x, y, w, h, src, sx, sy, sw, sh, [](Pixel& d, Pixel, Pixel c, int, int) { d = c; });
    else
        TransferFrom(dest, x, y, w, h, src, sx, sy, sw, sh,
                     [&](Pixel& d, Pixel, Pixel c, int, int) { d = ApplyRop(code, pattern, c, d); });
    return true;
}

} // namespace

bool BitBlt(DC& dest, int x, int y, int w, int h, const DC& src, int sx, int sy, DWORD rop) {
    if (!UsesSource(RopCode(rop)))
        return PatBlt(dest, x, y, w, h, rop);
    return RopBlt(dest, x, y, w, h, src, sx, sy, w, h, rop);
}

bool StretchBlt(DC& dest, int x, int y, int w, int h, const DC& src, int sx, int sy, int sw, int sh,
                DWORD rop) {
    if (sw == 0 || sh == 0)
        return false;
    if (!UsesSource(RopCode(rop)))
        return PatBlt(dest, x, y, w, h, rop);
    return RopBlt(dest, x, y, w, h, src, sx, sy, sw, sh, rop);
}

bool MaskBlt(DC& dest, int x, int y, int w, int h, const DC& src, int sx, int sy, const Bitmap& mask, int mx,
             int my, DWORD rop4) {
    if (!mask.Monochrome())
        return false;
    uint8_t fore = RopCode(rop4), back = uint8_t(rop4 >> 24);
    Pixel pattern = PatternOf(dest);
    TransferFrom(dest, x, y, w, h, src, sx, sy, w, h, [&](Pixel& d, Pixel, Pixel c, int dx, int dy) {
        // Outside the mask counts as white, so a short mask leaves the plain operation.
        bool white = mask.GetPixel(mx + dx, my + dy) != RGB(0, 0, 0);
        d = ApplyRop(white ? fore : back, pattern, c, d);
    });
    return true;
}

bool TransparentBlt(DC& dest, int x, int y, int w, int h, const DC& src, int sx, int sy, int sw, int sh,
                    COLORREF transparent) {
    if (sw == 0 || sh == 0)
        return false;
    Pixel key = ColorToPixel(transparent);
    TransferFrom(dest, x, y, w, h, src, sx, sy, sw, sh, [&](Pixel& d, Pixel p, Pixel c, int, int) {
        if (p != key)
            d = c;
    });
    return true;
}

bool PatBlt(DC& dest, int x, int y, int w, int h, DWORD rop) {
    uint8_t code = RopCode(rop);
    Pixel pattern = PatternOf(dest);
    RECT area =
        dest.ToDevice(RECT{std::min(x, x + w), std::min(y, y + h), std::max(x, x + w), std::max(y, y + h)});
    Bitmap& target = dest.Target();
    dest.ForEachClipRect(area, [&](const RECT& r) {
        for (int row = r.top; row < r.bottom; ++row) {
            Pixel* line = target.ScanLine(row);
            for (int col = r.left; col < r.right; ++col)
                line[col] = ApplyRop(code, pattern, 0, line[col]);
        }
    });
    return true;
}

} // namespace winsys
