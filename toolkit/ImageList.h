#pragma once
// A list of equal-sized images kept as one strip of cells, left to right; cell k is image k. One
// colour of the strip is transparent when an image is drawn.
#include "winsys/gdi/DC.h"

namespace toolkit {

class TImageList {
public:
    TImageList(int width, int height) : FWidth(width), FHeight(height) {}

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    int Count() const { return FWidth > 0 ? FStrip.Width() / FWidth : 0; }

    // Replaces the images by the cells of the strip; a part cell at the end, or rows beyond the
    // list's height, are not used.
    void Assign(winsys::Bitmap strip, winsys::COLORREF transparent);

    // Draws image index with its top-left at (x, y), leaving the transparent pixels; an index outside
    // the list draws nothing.
    void Draw(winsys::DC& dc, int x, int y, int index) const;
    // The greyed look of a disabled image: its shape in one flat colour.
    void DrawShape(winsys::DC& dc, int x, int y, int index, winsys::COLORREF colour) const;

private:
    void Blit(winsys::DC& dc, int x, int y, int index, winsys::COLORREF ink) const;

    int FWidth;
    int FHeight;
    winsys::Bitmap FStrip;
    winsys::COLORREF FTransparent = winsys::CLR_INVALID;
};

} // namespace toolkit
