/*
 * Keeps the image strip and its transparent colour. Draw and DrawShape both copy one cell, pixel
 * by pixel, into a scratch bitmap. DrawShape also replaces every non-transparent pixel with one
 * ink colour. The cell is then drawn onto the target with the transparent colour keyed out.
 */
#include "toolkit/ImageList.h"

#include "winsys/gdi/Blit.h"

#include <algorithm>

namespace toolkit {

using namespace winsys;

void TImageList::Assign(Bitmap strip, COLORREF transparent) {
    FStrip = std::move(strip);
    FTransparent = transparent;
}

void TImageList::Draw(DC& dc, int x, int y, int index) const {
    // An ink of CLR_INVALID means each pixel keeps its own colour.
    Blit(dc, x, y, index, CLR_INVALID);
}

void TImageList::DrawShape(DC& dc, int x, int y, int index, COLORREF colour) const {
    Blit(dc, x, y, index, colour);
}

// The cell is copied out (re-inked when asked) and keyed onto the target.
void TImageList::Blit(DC& dc, int x, int y, int index, COLORREF ink) const {
    if (index < 0 || index >= Count())
        return;
    // A strip shorter than the list's height draws only the rows it has.
    const int height = std::min(FHeight, FStrip.Height());
    Bitmap cell(FWidth, height);
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < FWidth; ++col) {
            // Cell k starts at column k*FWidth: with a width of 16, image 2 reads columns 32 to
            // 47.
            const COLORREF colour = FStrip.GetPixel(index * FWidth + col, row);
            cell.SetPixel(col, row, ink == CLR_INVALID || colour == FTransparent ? colour : ink);
        }
    DC source(cell);
    TransparentBlt(dc, x, y, FWidth, height, source, 0, 0, FWidth, height, FTransparent);
}

} // namespace toolkit
