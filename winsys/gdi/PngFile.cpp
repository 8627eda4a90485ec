/*
 * Saves a bitmap as an 8-bit RGB PNG file through libpng. SavePng first converts every pixel into
 * one packed buffer, with a table of row pointers. It then opens the file and passes the rows to
 * WriteRows, which makes every libpng call itself so that libpng's error jump only crosses plain C
 * state. An empty bitmap, a failed open, a libpng error and a failed close are all reported as the
 * same EGdiError naming the path.
 */
#include "base/Format.h"
#include "winsys/gdi/BitmapFile.h"
#include "winsys/gdi/GdiError.h"

#include <cstdio>
#include <memory>
#include <png.h>
#include <vector>

namespace winsys {

namespace {

[[noreturn]] void WriteFailed(const std::string& path) {
    throw EGdiError(base::Format("Cannot write PNG file \"%s\"", base::Utf8ToAnsi(path)));
}

// libpng reports errors by long jump; this keeps that inside one function with no C++ objects.
bool WriteRows(FILE* file, int width, int height, png_bytep* rows) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    // setjmp returns nonzero when libpng jumps back on an error; both structs are freed on that
    // path and on success.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Needs height row pointers, each to width * 3 bytes.
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

void SavePng(const Bitmap& bitmap, const std::string& path) {
    if (bitmap.Empty())
        WriteFailed(path);
    // Pixels are 0x00RRGGBB, so red, green and blue are taken from bits 16, 8 and 0.
    std::vector<uint8_t> rgb(size_t(bitmap.Width()) * bitmap.Height() * 3);
    std::vector<png_bytep> rows(size_t(bitmap.Height()));
    for (int y = 0; y < bitmap.Height(); ++y) {
        uint8_t* out = rgb.data() + size_t(y) * bitmap.Width() * 3;
        rows[size_t(y)] = out;
        const Pixel* in = bitmap.ScanLine(y);
        for (int x = 0; x < bitmap.Width(); ++x) {
            *out++ = uint8_t(in[x] >> 16);
            *out++ = uint8_t(in[x] >> 8);
            *out++ = uint8_t(in[x]);
        }
    }
    // If writing fails, the unique_ptr closes the file. On success it is released and closed by
    // hand, so that a failing fclose is reported too.
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file || !WriteRows(file.get(), bitmap.Width(), bitmap.Height(), rows.data()) ||
        std::fclose(file.release()) != 0)
        WriteFailed(path);
}

} // namespace winsys
