#pragma once
// The skin objects: bitmaps with their slicing margins, frame counts and colours, as the painters
// of frames and controls read them.
#include "base/Text.h"
#include "skin/SkinColours.h"
#include "winsys/gdi/Bitmap.h"

namespace skin {

class TDataSkinObject {
public:
    virtual ~TDataSkinObject() = default;

    winsys::RECT Margins;  // fixed left/right widths and top/bottom heights of one frame
    winsys::Bitmap Image;  // the strip of state frames
    int Trans = 0;         // 1: magenta is transparent
    int Tile = 0;          // 1: the centre is tiled instead of stretched
    base::AnsiString Name;
    int FrameCount = 1;
    int Style = 0;
    int NormalColour = -1; // indexes into the numbered colours
    int MouseOverColour = -1;
    int PressedColour = -1;
    TColor NormalColour2 = 0; // text colours of the three states
    TColor MouseOverColour2 = 0;
    TColor PressedColour2 = 0;
};

// With a second image: the tab pane border, the progress chunk, the up-down glyphs, the mirrored
// combo button.
class TDataSkinBorder : public TDataSkinObject {
public:
    winsys::Bitmap Image2;
};

class TDataSkinBoxLabel : public TDataSkinObject {
public:
    int BackgroundLeftShift = 0;
    int BackgroundRightShift = 0;
    int BackgroundAlignment = 0;
};

class TDataSkinButton : public TDataSkinObject {
public:
    winsys::Bitmap CheckImage;
    winsys::Bitmap RadioImage;
    int RadioFrameCount = 0;
    int CheckFrameCount = 0;
    bool HasNormalColour2 = false;
    bool HasMouseOverColour2 = false;
    bool HasPressedColour2 = false;
};

inline constexpr TColor TitleColourNotGiven = toolkit::clNone;

// The title: Margins hold TextShift (left), TextShiftVert (top) and TextRightClip (right); Image is
// the caption's TextBack.
class TDataSkinTitle : public TDataSkinObject {
public:
    int TextAlignment = 0;
    int Textbackground = 0;
    int FontHeight = 14;
    int TXTBackleft = 0;
    int TXTBackRight = 0;
    TColor ActiveTextColour = TitleColourNotGiven;
    TColor InactiveTextColour = TitleColourNotGiven;
};

class TDataSkinSysButton : public TDataSkinObject {
public:
    int Action = 0;
    int Align = 0;
    int Xcoord = 0;
    int Ycoord = 0;
    int CombineOp = -1;
    int Visibility = 0;
    int Visibility1 = 0;
};

} // namespace skin
