#include "winsys/user/User.h"

namespace winsys {

// The figures match what the system frame (SystemFrame.cpp) and the standard controls draw, so
// that a skin taking the system frame off and putting its own on computes the same sizes.
int GetSystemMetrics(int index) {
    switch (index) {
    case SM_CXSCREEN:
    case SM_CXMAXIMIZED: // a maximised window covers the screen: there is no task bar to spare
        return Desktop::Current().Display().ScreenSize().cx;
    case SM_CYSCREEN:
    case SM_CYMAXIMIZED:
        return Desktop::Current().Display().ScreenSize().cy;
    case SM_CXEDGE: // the client edge and the raised edges of buttons are two lines
    case SM_CYEDGE:
        return 2;
    case SM_CXVSCROLL: // scroll-bar arrows are square
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
        return 17;
    case SM_CYSMCAPTION:
        return 17;
    case SM_CXSMSIZE:
    case SM_CYSMSIZE:
        return 15;
    case SM_CXMENUSIZE:
    case SM_CYMENUSIZE:
        return 19;
    case SM_CXMENUCHECK:
    case SM_CYMENUCHECK:
        return 13;
    case SM_CYCAPTION:
        return 23;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return 1;
    case SM_CXFIXEDFRAME:
    case SM_CYFIXEDFRAME:
        return 4;
    case SM_CXFRAME:
    case SM_CYFRAME:
        return 8;
    case SM_CXICON:
    case SM_CYICON:
        return 32;
    case SM_CXSMICON:
    case SM_CYSMICON:
        return 16;
    case SM_CYMENU: // a menu bar: one line of menu text with two pixels above and below
        return 20;
    case SM_CXHSCROLL:
        return 17;
    case SM_CXSIZE:
        return 25;
    case SM_CYSIZE:
        return 19;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
        return 4;
    default:
        return 0;
    }
}

COLORREF GetSysColor(int index) {
    switch (index) {
    case COLOR_ACTIVECAPTION:
        return RGB(0, 84, 166);
    case COLOR_INACTIVECAPTION:
        return RGB(191, 205, 219);
    case COLOR_MENU:
    case COLOR_BTNFACE:
        return RGB(240, 240, 240);
    case COLOR_WINDOW:
    case COLOR_BTNHIGHLIGHT:
    case COLOR_CAPTIONTEXT:
    case COLOR_HIGHLIGHTTEXT:
        return RGB(255, 255, 255);
    case COLOR_WINDOWFRAME:
        return RGB(100, 100, 100);
    case COLOR_HIGHLIGHT:
        return RGB(0, 120, 215);
    case COLOR_BTNSHADOW:
        return RGB(160, 160, 160);
    case COLOR_GRAYTEXT:
        return RGB(109, 109, 109);
    case COLOR_3DDKSHADOW:
        return RGB(105, 105, 105);
    case COLOR_3DLIGHT:
        return RGB(227, 227, 227);
    default:
        return RGB(0, 0, 0);
    }
}

UINT GetDoubleClickTime() {
    return 500;
}

Brush GetSysColorBrush(int index) {
    return CreateSolidBrush(GetSysColor(index));
}

} // namespace winsys
