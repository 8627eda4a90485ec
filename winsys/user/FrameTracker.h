#pragma once
// The frame's own mouse work while the left button is held: moving or sizing a window the user
// grabbed by its caption or border, and pressing a caption button, which is drawn pressed while
// the pointer stays on it and fires when released there.
#include "winsys/user/Backend.h"
#include "winsys/user/Messages.h"

namespace winsys {

class Desktop;

class FrameTracker {
public:
    explicit FrameTracker(Desktop& desktop) : FDesktop(desktop) {}

    // HTCAPTION moves, a border code sizes; nothing happens unless the left button is down.
    void BeginDrag(HWND handle, int hitTest);
    void BeginCaptionButton(HWND handle, int hitTest);
    // The caption button drawn pressed on the window, or 0.
    int PressedCaptionButton(HWND handle) const;
    // Whether the released button is the one pressed on the window; disarms it either way.
    bool TakeArmedCaptionButton(HWND handle, int hitTest);
    // Gives a mouse event to the work in progress; true when it took the event.
    bool Continue(const InputEvent& event);
    void Forget(HWND handle);

private:
    bool ContinueCaptionButton(const InputEvent& event);
    bool ContinueDrag(const InputEvent& event);
    // The window's rectangle for the pointer moved by (dx, dy) since the drag began.
    RECT DraggedRect(int dx, int dy) const;

    Desktop& FDesktop;

    struct Drag {
        HWND Window = nullptr;
        int Hit = 0; // HTCAPTION for a move, a border code for sizing
        POINT Start;
        RECT StartRect;
        MINMAXINFO Limits;
    } FDrag;

    struct CaptionButton {
        HWND Window = nullptr;
        int Hit = 0;
        bool Inside = false;
        bool Tracking = false; // the button is held; afterwards it stays armed until WM_NCLBUTTONUP
    } FCaptionButton;
};

} // namespace winsys
