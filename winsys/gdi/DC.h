#pragma once
#include "winsys/gdi/Bitmap.h"
#include "winsys/gdi/Font.h"
#include "winsys/gdi/GdiObjects.h"
#include "winsys/gdi/Region.h"

#include <optional>

namespace winsys {

enum : int { TRANSPARENT = 1, OPAQUE = 2 };
enum : int { BLACKONWHITE = 1, WHITEONBLACK = 2, COLORONCOLOR = 3, HALFTONE = 4 };

// A device context: where drawing goes (a bitmap, with logical (0, 0) at an origin inside it), what
// it may touch (the visible area given by its owner, narrowed by the caller's clip region) and the
// selected pen, brush, font, colours and modes. Setters return the previous value.
class DC {
public:
    // The whole bitmap.
    explicit DC(Bitmap& target);
    // A part of the bitmap, as a window system hands it to a window: visible is in bitmap pixels.
    DC(Bitmap& target, POINT origin, const Region& visible);

    Bitmap& Target() const { return *FTarget; }
    POINT Origin() const { return FOrigin; }

    Pen SelectObject(const Pen& pen);
    Brush SelectObject(const Brush& brush);
    Font SelectObject(const Font& font);
    const Pen& CurrentPen() const { return FPen; }
    const Brush& CurrentBrush() const { return FBrush; }
    const Font& CurrentFont() const { return FFont; }

    COLORREF SetTextColor(COLORREF colour);
    COLORREF SetBkColor(COLORREF colour);
    int SetBkMode(int mode);
    int SetStretchBltMode(int mode);
    COLORREF GetTextColor() const { return FTextColour; }
    COLORREF GetBkColor() const { return FBkColour; }
    int GetBkMode() const { return FBkMode; }
    int GetStretchBltMode() const { return FStretchMode; }

    POINT MoveToEx(int x, int y);
    POINT GetCurrentPositionEx() const { return FPosition; }

    // Clipping, in logical coordinates. A null region removes the caller's clip.
    int SelectClipRgn(const Region* region);
    int IntersectClipRect(int left, int top, int right, int bottom);
    int ExcludeClipRect(int left, int top, int right, int bottom);
    // The smallest rectangle around the area drawing may touch, and its kind.
    int GetClipBox(RECT& box) const;

    RECT ToDevice(const RECT& r) const { return OffsetRect(r, FOrigin.x, FOrigin.y); }
    POINT ToDevice(POINT p) const { return {p.x + FOrigin.x, p.y + FOrigin.y}; }
    // The area drawing may touch, in bitmap pixels.
    const Region& DeviceClip() const { return FClip; }
    template <class Fn> void ForEachClipRect(const RECT& deviceArea, Fn&& fn) const {
        FClip.ForEachRectIn(deviceArea, fn);
    }

private:
    Region LogicalClip() const;
    int UpdateClip();

    Bitmap* FTarget;
    POINT FOrigin;
    Region FVisible;
    std::optional<Region> FUserClip;
    Region FClip;
    Pen FPen;
    Brush FBrush;
    Font FFont;
    COLORREF FTextColour = RGB(0, 0, 0);
    COLORREF FBkColour = RGB(255, 255, 255);
    int FBkMode = OPAQUE;
    int FStretchMode = BLACKONWHITE;
    POINT FPosition;
};

// Gives a device context back every setting it had (objects, colours, modes, position and clip)
// when it goes out of scope, so that a painter can change what it needs and leave nothing behind.
class DCStateSaver {
public:
    explicit DCStateSaver(DC& dc) : FDC(dc), FSaved(dc) {}
    ~DCStateSaver() { FDC = FSaved; }
    DCStateSaver(const DCStateSaver&) = delete;
    DCStateSaver& operator=(const DCStateSaver&) = delete;

private:
    DC& FDC;
    DC FSaved;
};

} // namespace winsys
