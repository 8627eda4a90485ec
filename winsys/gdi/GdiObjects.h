#pragma once
#include "winsys/gdi/GdiTypes.h"

namespace winsys {

enum : int { PS_SOLID = 0, PS_NULL = 5 };

// Pens and brushes are small values; selecting one into a device context copies it.
struct Pen {
    int Style = PS_SOLID;
    int Width = 1;
    COLORREF Colour = RGB(0, 0, 0);
};

struct Brush {
    bool Null = false;
    COLORREF Colour = RGB(255, 255, 255);
};

inline Pen CreatePen(int style, int width, COLORREF colour) {
    return Pen{style, width < 1 ? 1 : width, colour};
}
inline Brush CreateSolidBrush(COLORREF colour) {
    return Brush{false, colour};
}
inline Brush NullBrush() {
    return Brush{true, 0};
}

} // namespace winsys
