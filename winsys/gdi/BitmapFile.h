#pragma once
#include "base/Stream.h"
#include "winsys/gdi/Bitmap.h"

#include <string>

namespace winsys {

inline constexpr const char* SInvalidBitmap = "Bitmap image is not valid";

// Reads a Windows bitmap file from the stream's position to its end: 1, 4 and 8 bits per pixel
// with a palette (also run-length coded at 4 and 8 bits), 16, 24 and 32 bits (with or without
// colour masks), rows stored bottom-up or top-down. Anything else, or a file cut short, raises
// EGdiError.
Bitmap LoadBitmapFile(base::TStream& stream);

// Writes the bitmap as a 24-bit Windows bitmap file (rows bottom-up, each padded to four bytes).
void SaveBitmapFile(const Bitmap& bitmap, base::TStream& stream);

// Writes the bitmap as an 8-bit RGB PNG file (a path in UTF-8); raises EGdiError on failure.
void SavePng(const Bitmap& bitmap, const std::string& path);

} // namespace winsys
