// A full repaint of the 550 x 450 main window as the skinned window draws it: a background fill,
// a nine-slice frame image (nine stretched blits) and ten lines of text.
#include "winsys/gdi/Blit.h"
#include "winsys/gdi/Shapes.h"
#include "winsys/gdi/Text.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace winsys;

constexpr int Width = 550, Height = 450;
constexpr int Margin = 8; // fixed corner and edge size of the frame image, in pixels

Bitmap MakeSkinImage() {
    Bitmap image(3 * Margin + 4, 3 * Margin + 4);
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            image.SetPixel(x, y, RGB(uint8_t(x * 9), uint8_t(y * 9), uint8_t((x + y) * 5)));
    return image;
}

void NineSlice(DC& dest, const DC& src, int srcW, int srcH) {
    const int xs[] = {0, Margin, srcW - Margin, srcW};
    const int ys[] = {0, Margin, srcH - Margin, srcH};
    const int xd[] = {0, Margin, Width - Margin, Width};
    const int yd[] = {0, Margin, Height - Margin, Height};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            StretchBlt(dest, xd[col], yd[row], xd[col + 1] - xd[col], yd[row + 1] - yd[row], src, xs[col],
                       ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row], SRCCOPY);
}

void BM_FullRepaint(benchmark::State& state) {
    Bitmap window(Width, Height);
    Bitmap skin = MakeSkinImage();
    DC dc(window);
    DC skinDc(skin);
    dc.SetStretchBltMode(COLORONCOLOR);
    dc.SetBkMode(TRANSPARENT);
    dc.SelectObject(Font(LOGFONT{}));
    const std::string line = "Desde este programa puedes descargar f\xE1"
                             "cilmente el programa (29\x80).";
    // Fonts and glyphs are loaded once, as they are after a window's first paint.
    RECT warm{0, 0, Width, 20};
    DrawText(dc, line, warm, DT_SINGLELINE);
    for (auto _ : state) {
        FillRect(dc, {0, 0, Width, Height}, CreateSolidBrush(RGB(240, 240, 240)));
        NineSlice(dc, skinDc, skin.Width(), skin.Height());
        for (int i = 0; i < 10; ++i) {
            RECT r{16, 40 + 20 * i, Width - 16, 60 + 20 * i};
            DrawText(dc, line, r, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
        }
        benchmark::DoNotOptimize(window.ScanLine(0));
    }
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMicrosecond);

} // namespace
