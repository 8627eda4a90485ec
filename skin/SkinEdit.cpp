/*
 * Draws a flat frame over an edit box's own border once the edit has painted or printed itself,
 * and gives a skin of its own to an up-down child. AfterMessage runs after the control's default
 * handling, so the frame lands on top. Before each of the edit's own paints, FindUpDown looks for
 * the up-down, and it stops looking after the first one it finds.
 */
#include "skin/SkinEdit.h"

#include "skin/SkinData.h"
#include "skin/SkinUpDown.h"
#include "skin/WinSkinForm.h"
#include "winsys/gdi/Shapes.h"
#include "winsys/user/UpDown.h"

namespace skin {

using namespace winsys;

void TSkinEdit::DrawBorder(DC& dc, COLORREF inner) {
    RECT window, client;
    GetWindowRect(Handle(), window);
    GetClientRect(Handle(), client);
    // Without a non-client border the client rect is as large as the window, so there is nothing
    // to paint over.
    if (client.Width() >= window.Width() || client.Height() >= window.Height())
        return; // no border to draw over
    // The rect is window-relative because the DC covers the whole window. The outer ring takes the
    // skin's ButtonShadow and the ring one pixel in takes the given colour.
    RECT r{0, 0, window.Width(), window.Height()};
    FrameRect(dc, r, CreateSolidBrush(toolkit::ColorToRGB(Skin().Model().Colours.ButtonShadow)));
    FrameRect(dc, InflateRect(r, -1, -1), CreateSolidBrush(inner));
}

void TSkinEdit::FindUpDown() {
    if (FFoundUpDown || !Window())
        return;
    for (HWND child = GetWindow(Handle(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const std::string cls = base::LowerCase(GetClassName(child));
        if (cls != UPDOWN_CLASS && cls.find("spin") == std::string::npos && cls.find("updown") == std::string::npos)
            continue;
        FFoundUpDown = true;
        // The flag is set even when that up-down is already skinned, so later paints skip the
        // search.
        TWinSkinForm& window = *Window();
        for (TSkinControl* skinned : window.Controls())
            if (skinned->Handle() == child)
                return;
        window.InsertComponent(base::MakeComponent<TSkinUpDown>()).InitWindow(child, *FSkin, window);
        return;
    }
}

void TSkinEdit::AfterMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // A wParam of 0 is the control's own paint. The frame is drawn on a fresh window DC with a
    // white inner ring.
    if (message == WM_PAINT && !wParam) {
        FindUpDown();
        HDC dc = GetWindowDC(Handle());
        DrawBorder(*dc, RGB(255, 255, 255));
        ReleaseDC(Handle(), dc);
        return;
    }
    if (message == WM_PRINT && wParam) {
        RECT window, client;
        GetWindowRect(Handle(), window);
        GetClientRect(Handle(), client);
        // Printing gets the frame only where the border is at least two pixels each way, and the
        // inner ring takes the target DC's current brush colour.
        if (window.Width() - client.Width() >= 2 && window.Height() - client.Height() >= 2)
            DrawBorder(*WParamToHdc(wParam), WParamToHdc(wParam)->CurrentBrush().Colour);
        return;
    }
    TSkinControl::AfterMessage(message, wParam, lParam);
}

} // namespace skin
