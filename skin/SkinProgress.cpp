/*
 * Paints a progress bar from the skin's progress object into an off-screen bitmap and copies the
 * result to the target in one blit. Draw chooses between the chunk style and the plain bar, and
 * FilledWidth turns the control's position and range into pixels. A vertical bar is drawn lying on
 * its side and then turned a quarter, so the filling code only ever works along x.
 */
#include "skin/SkinProgress.h"

#include "skin/SkinData.h"
#include "skin/SkinDraw.h"
#include "winsys/gdi/Blit.h"
#include "winsys/gdi/Shapes.h"

#include <algorithm>

namespace skin {

using namespace winsys;

bool TSkinProgress::CanDraw() const {
    return Skin().Model().Progress && !Skin().Model().Progress->Image.Empty();
}

// Asks the control for its position and upper limit and scales them to the given pixel width.
int TSkinProgress::FilledWidth(int width) const {
    const int position = int(SendMessage(Handle(), PBM_GETPOS));
    const int limit = int(SendMessage(Handle(), PBM_GETRANGE, 0));
    if (position <= 0 || limit <= 0)
        return 0;
    // The position is clamped to the limit and the product is taken in 64 bits. For example, width
    // 200, position 30 and limit 120 give 200*30/120 = 50 pixels.
    return int(int64_t(width) * std::min(position, limit) / limit);
}

void TSkinProgress::DrawChunks(DC& dc, const RECT& rect) {
    const TDataSkinBorder& object = *Skin().Model().Progress;
    Bitmap off(rect.Width(), rect.Height());
    DC odc(off);
    FillRect(odc, off.Bounds(), Skin().Model().FaceBrush);
    // The track is the image's single frame over the whole control, tiled when Tile is 1. The
    // chunks come from Image2.
    DrawSkinImage(odc, off.Bounds(), object.Image, false, object.Tile == 1, true, 1, 1, object.Margins);
    Bitmap chunk = object.Image2;
    const int filled = FilledWidth(rect.Width());
    if (filled > 0) {
        Bitmap strip(filled, chunk.Height());
        DC sdc(strip);
        DC cdc(chunk);
        // Copies the chunk side by side across the strip and cuts the last copy to what is left.
        // For example, filled 50 with a chunk 12 wide gives four whole chunks and 2 pixels of a
        // fifth.
        for (int x = 0; x < filled; x += chunk.Width())
            BitBlt(sdc, x, 0, std::min(chunk.Width(), filled - x), chunk.Height(), cdc, 0, 0, SRCCOPY);
        // The chunk row is centred vertically and starts at the left margin. Its SkinTransparent
        // pixels let the track show through.
        const int top = (rect.Height() - chunk.Height()) / 2;
        DrawTransparent(odc, {object.Margins.left, top, object.Margins.left + filled, top + chunk.Height()}, strip,
                        SkinTransparent);
    }
    BitBlt(dc, rect.left, rect.top, rect.Width(), rect.Height(), odc, 0, 0, SRCCOPY);
}

void TSkinProgress::Draw(DC& dc, const RECT& rect) {
    if (!CanDraw())
        return; // the bar has painted itself
    const TDataSkinBorder& object = *Skin().Model().Progress;
    const bool vertical = (GetWindowLong(Handle(), GWL_STYLE) & PBS_VERTICAL) != 0;
    // For a vertical bar, width and height are swapped, so the bar is always laid out along x.
    const int width = vertical ? rect.Height() : rect.Width(), height = vertical ? rect.Width() : rect.Height();
    if (width <= 0 || height <= 0)
        return;
    // The chunk style knows only horizontal bars; a vertical one keeps the normal style.
    if (object.Style == 1 && !object.Image2.Empty() && !vertical)
        return DrawChunks(dc, rect);
    // The bottom row is left to the face colour: the bar is one pixel shorter than the control.
    FillRect(dc, {rect.left, rect.bottom - 1, rect.right, rect.bottom}, Skin().Model().FaceBrush);
    Bitmap off(width, height);
    DC odc(off);
    FillRect(odc, off.Bounds(), Skin().Model().FaceBrush);
    const bool tile = object.Tile == 1;
    // The image holds two frames. Frame 1 is the empty track over the whole bar, and frame 2 is
    // drawn over the filled columns only.
    DrawSkinImage(odc, off.Bounds(), object.Image, false, tile, true, 2, 1, object.Margins);
    if (const int filled = FilledWidth(width); filled > 0)
        DrawSkinImage(odc, {0, 0, filled, height}, object.Image, false, tile, true, 2, 2, object.Margins);
    if (vertical) {
        // A quarter turn: the bar grows from the bottom up.
        Bitmap turned(height, width);
        // Pixel (x, y) moves to (y, width-1-x). Column 0, where the fill starts, therefore lands
        // in the bottom row.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                turned.SetPixel(y, width - 1 - x, off.GetPixel(x, y));
        DC tdc(turned);
        BitBlt(dc, rect.left, rect.top, rect.Width(), rect.Height() - 1, tdc, 0, 0, SRCCOPY);
        return;
    }
    BitBlt(dc, rect.left, rect.top, rect.Width(), rect.Height() - 1, odc, 0, 0, SRCCOPY);
}

} // namespace skin
