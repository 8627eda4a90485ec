#pragma once
// What needs painting and when: each window's invalid client region, its erase and frame flags,
// painting at once on request, and the next window the message loop should paint (frames in a
// pass of their own before the client areas they surround).
#include "winsys/gdi/Region.h"
#include "winsys/user/MessageQueue.h"

namespace winsys {

class Desktop;

class PaintScheduler {
public:
    explicit PaintScheduler(Desktop& desktop) : FDesktop(desktop) {}

    // area in client coordinates (null: the whole client area); children get the part over them.
    void Invalidate(HWND handle, const Region* area, bool erase, bool frame, bool children);
    void Validate(HWND handle, const Region* area);
    void PaintNow(HWND handle, bool children);
    // Sends WM_NCPAINT, with the whole window as the update region (window coordinates) in wParam,
    // when the frame is invalid; the frame is then valid.
    void PaintFrameIfNeeded(HWND handle);
    // The WM_PAINT message of the first window that needs one, after painting the frames due.
    bool FindPaint(const MessageFilter& filter, MSG& out);

private:
    HWND FindPaintIn(HWND handle);

    Desktop& FDesktop;
};

} // namespace winsys
