// Draws the program's own pictures: the program icon and the picture shown when an installation has
// finished (32-bit bitmaps with alpha), and the strip of 16 x 16 window-menu glyphs (24-bit, white is
// transparent; pixel-exact strokes, since a smoothed edge would show as a pale fringe once white is
// keyed out). Run it to make assets/icons again:
//     tarvello-artwork assets/icons
#include "base/MemoryStream.h"
#include "winsys/gdi/BitmapFile.h"
#include "winsys/gdi/Icon.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

using winsys::Icon;

namespace {

struct Colour {
    double R, G, B;
};

// Coverage of one picture by a shape given as an inside test on the unit square, 4x4 samples
// per pixel so that edges are smooth.
using Shape = std::function<bool(double x, double y)>;

void Paint(Icon& icon, const Shape& inside, Colour colour) {
    const int samples = 4;
    for (int y = 0; y < icon.Height(); ++y)
        for (int x = 0; x < icon.Width(); ++x) {
            int hits = 0;
            for (int sy = 0; sy < samples; ++sy)
                for (int sx = 0; sx < samples; ++sx)
                    hits += inside((x + (sx + 0.5) / samples) / icon.Width(), (y + (sy + 0.5) / samples) / icon.Height());
            if (!hits)
                continue;
            double a = double(hits) / (samples * samples);
            uint32_t under = icon.At(x, y);
            double ua = (under >> 24) / 255.0;
            double outA = a + ua * (1 - a);
            auto mix = [&](double top, int shift) {
                double bottom = ((under >> shift) & 0xFF) / 255.0;
                return uint32_t(std::lround((top * a + bottom * ua * (1 - a)) / outA * 255));
            };
            icon.Set(x, y, uint32_t(std::lround(outA * 255)) << 24 | mix(colour.R, 16) << 16 | mix(colour.G, 8) << 8 |
                               mix(colour.B, 0));
        }
}

bool RoundedSquare(double x, double y, double inset, double radius) {
    double cx = std::clamp(x, inset + radius, 1 - inset - radius);
    double cy = std::clamp(y, inset + radius, 1 - inset - radius);
    return x >= inset && x <= 1 - inset && y >= inset && y <= 1 - inset &&
           std::hypot(x - cx, y - cy) <= radius;
}

double SegmentDistance(double px, double py, double ax, double ay, double bx, double by) {
    double t = std::clamp(((px - ax) * (bx - ax) + (py - ay) * (by - ay)) / ((bx - ax) * (bx - ax) + (by - ay) * (by - ay)), 0.0, 1.0);
    return std::hypot(px - (ax + t * (bx - ax)), py - (ay + t * (by - ay)));
}

// The program: a blue tile with a white arrow down onto a tray.
Icon ProgramIcon(int size) {
    Icon icon(size, size);
    Paint(icon, [](double x, double y) { return RoundedSquare(x, y, 0.03, 0.18); }, {0.09, 0.36, 0.68});
    Paint(icon, [](double x, double y) {
        bool shaft = x > 0.43 && x < 0.57 && y > 0.16 && y < 0.52;
        bool head = y >= 0.48 && y < 0.70 && std::abs(x - 0.5) < (0.70 - y) * 1.05;
        bool tray = (y > 0.74 && y < 0.84 && x > 0.2 && x < 0.8) || (y > 0.60 && y < 0.84 && ((x > 0.2 && x < 0.3) || (x > 0.7 && x < 0.8)));
        return shaft || head || tray;
    }, {1, 1, 1});
    return icon;
}

// Finished: a green disc with a white tick.
Icon FinishedIcon() {
    Icon icon(32, 32);
    Paint(icon, [](double x, double y) { return std::hypot(x - 0.5, y - 0.5) < 0.47; }, {0.13, 0.55, 0.20});
    Paint(icon, [](double x, double y) {
        return SegmentDistance(x, y, 0.27, 0.52, 0.44, 0.69) < 0.07 || SegmentDistance(x, y, 0.44, 0.69, 0.74, 0.33) < 0.07;
    }, {1, 1, 1});
    return icon;
}

// The window menu's glyphs, one 16 x 16 cell each in the order of the items' tags: restore (two
// overlapping windows), maximize (a window with a thick top), minimize (a bar at the bottom), close.
class GlyphStrip {
public:
    static constexpr int Cell = 16;

    GlyphStrip() : FBitmap(4 * Cell, Cell) {
        FBitmap.Fill(White);
        Window(0, 5, 2, 13, 9);
        Box(0, 3, 7, 9, 12, White); // the front window hides what lies behind it
        Window(0, 2, 6, 10, 13);
        Window(1, 2, 2, 13, 13);
        Box(2, 4, 11, 11, 12, Ink);
        for (int y = 4; y <= 11; ++y)
            for (int x = 3; x <= 12; ++x)
                if (x - y == 0 || x - y == 1 || x + y == 14 || x + y == 15)
                    FBitmap.SetPixel(3 * Cell + x, y, Ink);
    }

    const winsys::Bitmap& Bitmap() const { return FBitmap; }

private:
    static constexpr winsys::COLORREF White = winsys::RGB(255, 255, 255);
    static constexpr winsys::COLORREF Ink = winsys::RGB(24, 24, 24);

    // Fills the inclusive box [x0, x1] x [y0, y1] of a cell.
    void Box(int cell, int x0, int y0, int x1, int y1, winsys::COLORREF colour) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                FBitmap.SetPixel(cell * Cell + x, y, colour);
    }

    // A window outline: one-pixel sides and bottom, a two-pixel title bar.
    void Window(int cell, int x0, int y0, int x1, int y1) {
        Box(cell, x0, y0, x1, y0 + 1, Ink);
        Box(cell, x0, y0, x0, y1, Ink);
        Box(cell, x1, y0, x1, y1, Ink);
        Box(cell, x0, y1, x1, y1, Ink);
    }

    winsys::Bitmap FBitmap;
};

bool Write(const std::string& path, const uint8_t* bytes, size_t size) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes), std::streamsize(size));
    return bool(out);
}

bool Save(const std::string& path, const Icon& icon) {
    std::vector<uint8_t> bytes = winsys::SaveIconBitmap(icon);
    return Write(path, bytes.data(), bytes.size());
}

bool Save(const std::string& path, const winsys::Bitmap& bitmap) {
    base::TMemoryStream bytes;
    winsys::SaveBitmapFile(bitmap, bytes);
    return Write(path, bytes.Memory(), size_t(bytes.Size()));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tarvello-artwork FOLDER\n");
        return 1;
    }
    std::string folder = argv[1];
    bool ok = Save(folder + "/tarvello-32.bmp", ProgramIcon(32)) && Save(folder + "/finished.bmp", FinishedIcon()) &&
              Save(folder + "/menu-glyphs.bmp", GlyphStrip().Bitmap());
    if (!ok)
        std::fprintf(stderr, "tarvello-artwork: cannot write into %s\n", folder.c_str());
    return ok ? 0 : 1;
}
