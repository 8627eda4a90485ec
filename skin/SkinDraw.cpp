/*
 * Implements the skin drawing primitives. Every painter first picks its frame with SkinFrameRect,
 * and each stretched copy goes through Piece, which skips pieces that are empty. DrawSkinImage and
 * DrawSkinBar paint into an off-screen bitmap that starts as magenta and then present it, either
 * copied or with the magenta left out through DrawTransparent's mask. DrawSkinEdges, DrawSkinCell
 * and DrawSkinGlyph draw straight onto the target. The nine-slice painters split their work into
 * DrawBorderPieces, the centre and DrawClosingPieces, which between them cover the eight border
 * slices. BitmapToRegion scans the pixels row by row and builds a window region from them.
 */
#include "skin/SkinDraw.h"

#include "winsys/gdi/Blit.h"

#include <algorithm>
#include <vector>

namespace skin {

using winsys::Bitmap;
using winsys::DC;
using winsys::RECT;

namespace {

// Blits only read from their source; the device context needs a bitmap it could write to.
DC SourceDC(const Bitmap& image) {
    return DC(const_cast<Bitmap&>(image));
}

// One stretched piece; pieces with nothing to take or nothing to fill are skipped.
void Piece(DC& dest, int x, int y, int w, int h, const DC& src, int sx, int sy, int sw, int sh) {
    // Example: a left margin of 0 gives a zero-width corner and edge, which are skipped rather
    // than passed to StretchBlt.
    if (w > 0 && h > 0 && sw > 0 && sh > 0)
        winsys::StretchBlt(dest, x, y, w, h, src, sx, sy, sw, sh, winsys::SRCCOPY);
}

// Margins that fit the target size: both sides of an axis are dropped when they do not fit.
RECT FitMargins(RECT m, int w, int h) {
    // Example: left and right margins of 4 with w 6 give 6 < 8, so both become 0 while top and
    // bottom are kept. A width equal to the sum keeps the margins and leaves a centre 0 wide.
    if (w < m.left + m.right)
        m.left = m.right = 0;
    if (h < m.top + m.bottom)
        m.top = m.bottom = 0;
    return m;
}

// The nine-slice layout of a frame f over a w x h target at (x, y); the centre is left to the caller.
void DrawBorderPieces(DC& dest, int x, int y, int w, int h, const DC& src, const RECT& f, const RECT& m) {
    const int fw = f.Width(), fh = f.Height();
    // cw and ch are the centre of the source frame, dw and dh the centre of the target. Example: a
    // frame 20 wide with margins 4 and 4 gives cw 12; a target 100 wide gives dw 92, so the top
    // edge stretches 12 source pixels over 92.
    const int cw = fw - m.left - m.right, ch = fh - m.top - m.bottom;
    const int dw = w - m.left - m.right, dh = h - m.top - m.bottom;
    const int sx = f.left, sy = f.top;
    // These five pieces are the top-left, bottom-left and top-right corners, then the left and top
    // edges.
    Piece(dest, x, y, m.left, m.top, src, sx, sy, m.left, m.top);
    Piece(dest, x, y + h - m.bottom, m.left, m.bottom, src, sx, sy + fh - m.bottom, m.left, m.bottom);
    Piece(dest, x + w - m.right, y, m.right, m.top, src, sx + fw - m.right, sy, m.right, m.top);
    Piece(dest, x, y + m.top, m.left, dh, src, sx, sy + m.top, m.left, ch);
    Piece(dest, x + m.left, y, dw, m.top, src, sx + m.left, sy, cw, m.top);
}

void DrawClosingPieces(DC& dest, int x, int y, int w, int h, const DC& src, const RECT& f, const RECT& m) {
    const int fw = f.Width(), fh = f.Height();
    const int cw = fw - m.left - m.right, ch = fh - m.top - m.bottom;
    const int dw = w - m.left - m.right, dh = h - m.top - m.bottom;
    const int sx = f.left, sy = f.top;
    // The remaining three: the bottom-right corner, the right edge and the bottom edge.
    Piece(dest, x + w - m.right, y + h - m.bottom, m.right, m.bottom, src, sx + fw - m.right, sy + fh - m.bottom,
          m.right, m.bottom);
    Piece(dest, x + w - m.right, y + m.top, m.right, dh, src, sx + fw - m.right, sy + m.top, m.right, ch);
    Piece(dest, x + m.left, y + h - m.bottom, dw, m.bottom, src, sx + m.left, sy + fh - m.bottom, cw, m.bottom);
}

// The centre is placed from (0, 0) with no x or y offset, so it is only right for the off-screen
// bitmap DrawSkinImage uses.
void DrawCentre(DC& dest, int w, int h, const DC& src, const RECT& f, const RECT& m, bool tile) {
    const int cw = f.Width() - m.left - m.right, ch = f.Height() - m.top - m.bottom;
    const int right = w - m.right, bottom = h - m.bottom;
    if (!tile) {
        Piece(dest, m.left, m.top, right - m.left, bottom - m.top, src, f.left + m.left, f.top + m.top, cw, ch);
        return;
    }
    // With a source centre of 0 the loops below would never advance, so tiling stops here.
    if (cw <= 0 || ch <= 0)
        return;
    // Each tile copies the source centre from its top-left, and min clips the last column and row.
    // Example: cw 12, m.left 4, right 96 puts tiles at 4, 16, …, 88, and the last one is 8 wide.
    for (int y = m.top; y < bottom; y += ch)
        for (int x = m.left; x < right; x += cw)
            winsys::BitBlt(dest, x, y, std::min(cw, right - x), std::min(ch, bottom - y), src, f.left + m.left,
                           f.top + m.top, winsys::SRCCOPY);
}

// Puts an off-screen bitmap at the rectangle, magenta left out or copied.
void Present(DC& dc, const RECT& rect, const Bitmap& off, bool transparent) {
    if (transparent) {
        DrawTransparent(dc, rect, off, SkinTransparent);
        return;
    }
    const DC src = SourceDC(off);
    winsys::BitBlt(dc, rect.left, rect.top, rect.Width(), rect.Height(), src, 0, 0, winsys::SRCCOPY);
}

// Draws frame `frame` of image through paint(offDc, src, frameRect, w, h) into a bitmap of rect's
// size that starts magenta, then shows that bitmap in rect.
template <class Paint>
void DrawOffScreen(DC& dc, const RECT& rect, const Bitmap& image, bool vertical, bool transparent, int frameCount,
                   int frame, Paint paint) {
    const int w = rect.Width(), h = rect.Height();
    if (w <= 0 || h <= 0 || image.Empty())
        return;
    Bitmap off(w, h);
    // Pixels that no piece covers, such as skipped pieces, stay magenta and therefore transparent
    // when presented.
    off.Fill(SkinTransparent);
    DC offDc(off);
    // COLORONCOLOR copies whole pixels without blending, so magenta stays exact for the
    // transparency test.
    offDc.SetStretchBltMode(winsys::COLORONCOLOR);
    paint(offDc, SourceDC(image), SkinFrameRect(image, vertical, frameCount, frame), w, h);
    Present(dc, rect, off, transparent);
}

} // namespace

RECT SkinFrameRect(const Bitmap& image, bool vertical, int frameCount, int frame) {
    // Example: a width of 60, frameCount 3 and frame 5 clamp to frame 3, giving fw 20 and {40, 0,
    // 60, height}. A frameCount of 0 counts as 1. With a width of 61 the last column is never
    // used.
    frameCount = std::max(frameCount, 1);
    frame = std::clamp(frame, 1, frameCount);
    if (vertical) {
        const int fh = image.Height() / frameCount;
        return {0, (frame - 1) * fh, image.Width(), frame * fh};
    }
    const int fw = image.Width() / frameCount;
    return {(frame - 1) * fw, 0, frame * fw, image.Height()};
}

void DrawSkinImage(DC& dc, const RECT& rect, const Bitmap& image, bool vertical, bool tile, bool transparent,
                   int frameCount, int frame, const RECT& margins) {
    DrawOffScreen(dc, rect, image, vertical, transparent, frameCount, frame,
                  [&](DC& off, const DC& src, const RECT& f, int w, int h) {
                      // Margins are fitted to the target size, not to the frame.
                      const RECT m = FitMargins(margins, w, h);
                      DrawBorderPieces(off, 0, 0, w, h, src, f, m);
                      DrawCentre(off, w, h, src, f, m, tile);
                      DrawClosingPieces(off, 0, 0, w, h, src, f, m);
                  });
}

void DrawSkinEdges(DC& dc, const RECT& rect, const Bitmap& image, bool vertical, int frameCount, int frame,
                   const RECT& margins) {
    // There is no off-screen bitmap and no transparency here, and the centre of the rectangle is
    // left untouched.
    const int w = rect.Width(), h = rect.Height();
    if (w <= 0 || h <= 0 || image.Empty())
        return;
    const DC src = SourceDC(image);
    const RECT f = SkinFrameRect(image, vertical, frameCount, frame);
    const RECT m = FitMargins(margins, w, h);
    DrawBorderPieces(dc, rect.left, rect.top, w, h, src, f, m);
    DrawClosingPieces(dc, rect.left, rect.top, w, h, src, f, m);
}

void DrawSkinBar(DC& dc, const RECT& rect, const Bitmap& image, bool vertical, bool transparent, int frameCount,
                 int frame, const RECT& margins) {
    DrawOffScreen(dc, rect, image, vertical, transparent, frameCount, frame,
                  [&](DC& off, const DC& src, const RECT& f, int w, int h) {
                      // Only the left and right margins are used, clamped to the frame width, and
                      // each slice stretches over the full height h. Example: a frame 30 wide with
                      // margins 5 and 5 gives middle 20. For w 100 the copies start at 5, 25, 45,
                      // 65 and 85. The last one runs past the bitmap and is cut off there, and the
                      // right cap drawn at 95 covers its overlap.
                      const int left = std::clamp(margins.left, 0, f.Width());
                      const int right = std::clamp(margins.right, 0, f.Width());
                      const int middle = f.Width() - left - right;
                      Piece(off, 0, 0, left, h, src, f.left, f.top, left, f.Height());
                      for (int x = left; middle > 0 && x < w - right; x += middle)
                          Piece(off, x, 0, middle, h, src, f.left + left, f.top, middle, f.Height());
                      Piece(off, w - right, 0, right, h, src, f.right - right, f.top, right, f.Height());
                  });
}

void DrawSkinCell(DC& dc, const RECT& rect, const Bitmap& image, bool transparent, int frameCount, int frame) {
    if (image.Empty())
        return;
    const DC src = SourceDC(image);
    // Frames are always taken side by side here; in the transparent case TransparentBlt stretches
    // the frame and leaves out magenta.
    const RECT f = SkinFrameRect(image, false, frameCount, frame);
    if (transparent)
        winsys::TransparentBlt(dc, rect.left, rect.top, rect.Width(), rect.Height(), src, f.left, f.top, f.Width(),
                               f.Height(), SkinTransparent);
    else
        Piece(dc, rect.left, rect.top, rect.Width(), rect.Height(), src, f.left, f.top, f.Width(), f.Height());
}

void DrawSkinGlyph(DC& dc, const RECT& rect, const Bitmap& image, bool transparent, int frameCount, int frame) {
    if (image.Empty())
        return;
    const RECT f = SkinFrameRect(image, false, frameCount, frame);
    // Example: a 100 x 40 rectangle and a 16 x 16 frame give an offset of (42, 12). A frame larger
    // than the rectangle gets a negative offset and overhangs it equally on both sides.
    const RECT at = winsys::OffsetRect(RECT{0, 0, f.Width(), f.Height()}, rect.left + (rect.Width() - f.Width()) / 2,
                                       rect.top + (rect.Height() - f.Height()) / 2);
    DrawSkinCell(dc, at, image, transparent, frameCount, frame);
}

void DrawTransparent(DC& dc, const RECT& rect, const Bitmap& bitmap, winsys::COLORREF colour) {
    // Only the part common to the rectangle and the bitmap is drawn.
    const int w = std::min(rect.Width(), bitmap.Width()), h = std::min(rect.Height(), bitmap.Height());
    if (w <= 0 || h <= 0)
        return;
    DC src = SourceDC(bitmap);
    // The mask is white where the bitmap has the colour: there the destination stays.
    Bitmap mask(w, h, true);
    DC maskDc(mask);
    // The background colour of the source decides which pixels become white when colour is copied
    // into the mask.
    src.SetBkColor(colour);
    winsys::BitBlt(maskDc, 0, 0, w, h, src, 0, 0, winsys::SRCCOPY);
    // MaskBlt applies the first operation of MAKEROP4 where the mask is white and the second where
    // it is black, so the keyed pixels keep the destination and all others copy the source.
    winsys::MaskBlt(dc, rect.left, rect.top, w, h, src, 0, 0, mask, 0, 0,
                    winsys::MAKEROP4(winsys::DSTCOPY, winsys::SRCCOPY));
}

winsys::Region BitmapToRegion(const Bitmap& bitmap, int x, int y, winsys::COLORREF tolerance,
                              winsys::COLORREF colour) {
    using winsys::Pixel;
    auto channel = [](Pixel p, int shift) { return int((p >> shift) & 0xFF); };
    // The colour and the tolerance are turned into the same pixel layout, so channels at the same
    // shifts compare. A pixel is see-through only if all three channels are in range. Example:
    // colour (255, 0, 255) with tolerance (10, 10, 10) gives red 255..255 after the cap and green
    // 0..10.
    const Pixel low = winsys::ColorToPixel(colour), step = winsys::ColorToPixel(tolerance);
    auto seeThrough = [&](Pixel p) {
        for (int shift : {0, 8, 16}) {
            const int c = channel(p, shift), lo = channel(low, shift), hi = std::min(255, lo + channel(step, shift));
            if (c < lo || c > hi)
                return false;
        }
        return true;
    };
    // Runs are added to the region 2000 at a time, and the final flush adds whatever is left.
    constexpr size_t Block = 2000;
    winsys::Region region;
    std::vector<RECT> runs;
    runs.reserve(Block);
    auto flush = [&] {
        winsys::CombineRgn(region, region, winsys::Region::FromRects(runs), winsys::RGN_OR);
        runs.clear();
    };
    for (int row = 0; row < bitmap.Height(); ++row) {
        const Pixel* line = bitmap.ScanLine(row);
        for (int col = 0; col < bitmap.Width();) {
            // Each pass skips see-through pixels and then collects one opaque run. Example: the
            // row T T O O O T gives the rectangle {x+2, y+row, x+5, y+row+1}.
            while (col < bitmap.Width() && seeThrough(line[col]))
                ++col;
            const int start = col;
            while (col < bitmap.Width() && !seeThrough(line[col]))
                ++col;
            if (col > start) {
                runs.push_back({x + start, y + row, x + col, y + row + 1});
                if (runs.size() == Block)
                    flush();
            }
        }
    }
    flush();
    return region;
}

} // namespace skin
