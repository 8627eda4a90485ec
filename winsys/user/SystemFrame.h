#pragma once
// The plain system frame: one object that answers the frame's geometry (client area, caption,
// caption buttons, hit-testing) and paints it, so that what is drawn and what is hit always agree.
#include "winsys/gdi/DC.h"
#include "winsys/user/Window.h"

namespace winsys {

class SystemFrame {
public:
    SystemFrame(DWORD style, DWORD exStyle, bool topLevel);

    // The font of caption texts, which skins drawing their own captions use too.
    static LOGFONT CaptionFont();

    int Border() const { return FBorder; }
    // The client rectangle inside a window rectangle (same coordinates).
    RECT ClientArea(const RECT& window) const;
    // Parts of a window of the given size, in window coordinates.
    RECT CaptionRect(SIZE window) const;
    RECT ButtonRect(SIZE window, int hitTest) const; // HTCLOSE, HTMAXBUTTON, HTMINBUTTON; empty when absent
    int HitTest(SIZE window, const RECT& client, POINT point) const;

    struct PaintState {
        bool Active = false;
        bool Maximized = false;
        int PressedButton = 0;
    };
    void Paint(DC& dc, SIZE window, const RECT& client, const base::AnsiString& caption,
               const PaintState& state) const;

private:
    void PaintCaption(DC& dc, SIZE window, const base::AnsiString& caption, const PaintState& state) const;
    void PaintButton(DC& dc, const RECT& rect, int hitTest, const PaintState& state) const;

    DWORD FStyle;
    bool FSizable;
    int FBorder = 0;
    int FCaption = 0;
    int FClientEdge = 0;
};

// The frame of an existing window.
SystemFrame FrameOf(const Window& window);

} // namespace winsys
