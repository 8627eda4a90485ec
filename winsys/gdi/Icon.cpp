/*
 * Reads and writes uncompressed 32-bit Windows bitmap files as Icon pixel grids, and draws icons
 * through a DC with alpha blending and nearest-pixel scaling. LoadIconBitmap checks the headers
 * and the pixel data size before reading any pixel, and flips bottom-up rows so icons are always
 * top row first. SaveIconBitmap writes a 54-byte header with a negative height so its rows go out
 * top-down. DrawIconEx clips the destination to the bitmap and to the DC's clip rectangles, then
 * blends each sampled icon pixel over the target.
 */
#include "winsys/gdi/Icon.h"

#include "winsys/gdi/GdiError.h"

namespace winsys {

namespace {

// Together the two headers are 54 bytes; the writer places the pixels right after them.
constexpr size_t FileHeaderSize = 14;
constexpr size_t InfoHeaderSize = 40;

// Little-endian; the caller must keep at + 3 inside the span.
uint32_t U32(std::span<const uint8_t> d, size_t at) {
    return uint32_t(d[at]) | uint32_t(d[at + 1]) << 8 | uint32_t(d[at + 2]) << 16 | uint32_t(d[at + 3]) << 24;
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(v >> (8 * i)));
}

// Straight alpha over the colour channels, rounded; the result's top byte is zero. With alpha 128,
// source 255 over destination 0 gives (32640 + 127) / 255 = 128.
uint32_t Blend(uint32_t under, uint32_t over) {
    uint32_t a = over >> 24;
    if (a == 255)
        return over & 0xFFFFFF;
    if (a == 0)
        return under;
    uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        uint32_t s = (over >> shift) & 0xFF, d = (under >> shift) & 0xFF;
        out |= ((s * a + d * (255 - a) + 127) / 255) << shift;
    }
    return out;
}

} // namespace

Icon::Icon(int width, int height) : FWidth(width), FHeight(height), FPixels(size_t(width) * size_t(height), 0) {}

Icon LoadIconBitmap(std::span<const uint8_t> file) {
    if (file.size() < FileHeaderSize + InfoHeaderSize || file[0] != 'B' || file[1] != 'M')
        throw EGdiError("Icon image is not valid");
    size_t bits = U32(file, 10);
    int width = int32_t(U32(file, 18));
    int height = int32_t(U32(file, 22));
    uint32_t planesAndCount = U32(file, 26);
    uint32_t compression = U32(file, 30);
    bool topDown = height < 0;
    height = topDown ? -height : height;
    // The header must say 1 plane and 32 bits, and the compression must be 0 or 3. The last test
    // checks, by division so it cannot overflow, that the bytes after the offset hold width *
    // height pixels. For a 16x16 icon at offset 54, 1078 bytes pass (1024 / 4 / 16 = 16), but 1077
    // fail (1023 / 4 / 16 = 15).
    if (planesAndCount != (1u | 32u << 16) || (compression != 0 && compression != 3) || width <= 0 || height <= 0 ||
        width > 4096 || height > 4096 || bits > file.size() ||
        (file.size() - bits) / 4 / size_t(width) < size_t(height))
        throw EGdiError("Icon image is not valid");
    Icon icon(width, height);
    for (int y = 0; y < height; ++y) {
        // Rows are width * 4 bytes with no padding; bottom-up files keep the top row last.
        size_t row = bits + size_t(topDown ? y : height - 1 - y) * size_t(width) * 4;
        for (int x = 0; x < width; ++x)
            icon.Set(x, y, U32(file, row + size_t(x) * 4));
    }
    return icon;
}

std::vector<uint8_t> SaveIconBitmap(const Icon& icon) {
    std::vector<uint8_t> out{'B', 'M'};
    uint32_t pixels = uint32_t(icon.Width()) * uint32_t(icon.Height()) * 4;
    Put32(out, uint32_t(FileHeaderSize + InfoHeaderSize) + pixels);
    Put32(out, 0);
    Put32(out, uint32_t(FileHeaderSize + InfoHeaderSize));
    Put32(out, uint32_t(InfoHeaderSize));
    Put32(out, uint32_t(icon.Width()));
    Put32(out, uint32_t(-icon.Height())); // top-down
    Put32(out, 1u | 32u << 16);
    // Compression, image size, both resolutions and both colour counts, all zero.
    for (int i = 0; i < 6; ++i)
        Put32(out, 0);
    for (int y = 0; y < icon.Height(); ++y)
        for (int x = 0; x < icon.Width(); ++x)
            Put32(out, icon.At(x, y));
    return out;
}

void DrawIconEx(DC& dc, int x, int y, const Icon& icon, int cx, int cy) {
    if (icon.Empty() || cx <= 0 || cy <= 0)
        return;
    Bitmap& target = dc.Target();
    // Monochrome targets are left untouched.
    if (target.Monochrome())
        return;
    // Only the corner goes through ToDevice; cx and cy are added to it as device pixels.
    POINT origin = dc.ToDevice(POINT{x, y});
    RECT area = IntersectRect(RECT{origin.x, origin.y, origin.x + cx, origin.y + cy}, target.Bounds());
    dc.ForEachClipRect(area, [&](const RECT& r) {
        for (int py = r.top; py < r.bottom; ++py) {
            // Nearest source row, computed in 64 bits; a 16-row icon drawn 32 high samples row 5 *
            // 16 / 32 = 2 for device row 5.
            int sy = int(int64_t(py - origin.y) * icon.Height() / cy);
            Pixel* line = target.ScanLine(py);
            for (int px = r.left; px < r.right; ++px)
                line[px] = Blend(line[px], icon.At(int(int64_t(px - origin.x) * icon.Width() / cx), sy));
        }
    });
}

} // namespace winsys
