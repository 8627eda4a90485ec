/*
 * Renders a 550 x 450 scene. It uses a stretched and a keyed blit of a 2 x 2 tile, centred
 * word-wrapped text in a framed label, a bold button caption, a progress bar and a thick line.
 * SavePng writes the result under WINSYS_GDI_PICTURE_DIR. The checks are coarse: the file exists
 * and exceeds 1000 bytes, one pixel away from all drawing keeps the face colour, and one pixel in
 * the bar does not.
 */
#include "winsys/gdi/BitmapFile.h"
#include "winsys/gdi/Blit.h"
#include "winsys/gdi/Shapes.h"
#include "winsys/gdi/Text.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace winsys {
namespace {

// Draws a window-sized scene and leaves it as a PNG in the build folder for a person to look at.
TEST(PictureTest, SceneOfTextAndShapesIsSavedAsPng) {
    const COLORREF face = RGB(240, 240, 240);
    Bitmap screen(550, 450);
    DC dc(screen);
    FillRect(dc, {0, 0, 550, 450}, CreateSolidBrush(face));

    // A small tile of four colours, stretched and mirrored.
    Bitmap tile(2, 2);
    tile.SetPixel(0, 0, RGB(200, 40, 40));
    tile.SetPixel(1, 0, RGB(40, 160, 40));
    tile.SetPixel(0, 1, RGB(40, 40, 200));
    // This Magenta pixel is the key colour that the TransparentBlt call leaves out.
    tile.SetPixel(1, 1, RGB(255, 0, 255));
    DC tileDc(tile);
    // Only the tile's top row is read, stretched to 550 x 30, so each of its two colours covers
    // about half the width.
    StretchBlt(dc, 0, 0, 550, 30, tileDc, 0, 0, 2, 1, SRCCOPY);
    TransparentBlt(dc, 500, 60, 40, 40, tileDc, 0, 0, 2, 2, RGB(255, 0, 255));

    // TRANSPARENT leaves the face colour behind the glyphs instead of filling each text cell.
    dc.SetBkMode(TRANSPARENT);
    LOGFONT logFont;
    dc.SelectObject(Font(logFont));
    RECT label{16, 80, 521, 161};
    DrawText(dc,
             "   Programa para Instalar el Tesvira\r\rDesde este programa puedes descargar f\xE1"
             "cilmente "
             "el programa.\r   - El precio sigue siendo el mismo (29\x80)",
             label, DT_CENTER | DT_WORDBREAK);
    FrameRect(dc, label, CreateSolidBrush(RGB(128, 128, 128)));

    logFont.lfHeight = -15;
    logFont.lfWeight = FW_BOLD;
    dc.SelectObject(Font(logFont));
    dc.SetTextColor(RGB(128, 0, 0));
    dc.SelectObject(CreatePen(PS_SOLID, 1, RGB(0, 0, 0)));
    dc.SelectObject(CreateSolidBrush(RGB(220, 220, 220)));
    Rectangle(dc, 168, 224, 168 + 169, 224 + 33);
    RECT button{168, 224, 168 + 169, 224 + 33};
    DrawText(dc, "Continuar", button, DT_CENTER | DT_VCENTER | DT_SINGLELINE);

    dc.SelectObject(CreateSolidBrush(RGB(0, 120, 215)));
    // The filled bar is 60 percent of the 352-pixel track: 352 * 60 / 100 = 211 in integer
    // arithmetic, so it ends at x 307.
    Rectangle(dc, 96, 384, 96 + 352 * 60 / 100, 404);
    // With the null brush, this Rectangle draws only the outline of the full track over the bar.
    dc.SelectObject(NullBrush());
    Rectangle(dc, 96, 384, 96 + 352, 404);
    dc.SelectObject(CreatePen(PS_SOLID, 2, RGB(0, 0, 160)));
    dc.MoveToEx(20, 430);
    LineTo(dc, 530, 300);

    const std::string path = std::string(WINSYS_GDI_PICTURE_DIR) + "/winsys_gdi_picture.png";
    SavePng(screen, path);
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
    EXPECT_EQ(screen.GetPixel(300, 300), face) << "untouched background";
    // (106, 394) lies inside the filled part of the bar, which spans x 96 to 307 and y 384 to 404.
    EXPECT_NE(screen.GetPixel(96 + 10, 394), face) << "the bar is filled";
}

} // namespace
} // namespace winsys
