/*
 * Keeps range, position and step in fields and sends them to the window whenever it exists, and
 * again right after the window is created. Smooth is a window style, so changing it recreates the
 * window.
 */
#include "toolkit/ProgressBar.h"

#include "winsys/user/Controls.h"

#include <algorithm>

namespace toolkit {

using namespace winsys;

TProgressBar::TProgressBar() {
    SetBounds(0, 0, 150, 16);
}

// A maximum below the minimum is raised to it: SetRange(10, 5) gives 10 to 10, and the position is
// pulled into the new range.
void TProgressBar::SetRange(int min, int max) {
    FMin = min;
    FMax = std::max(min, max);
    FPosition = std::clamp(FPosition, FMin, FMax);
    SendState();
}

void TProgressBar::SetPosition(int value) {
    FPosition = std::clamp(value, FMin, FMax);
    if (HandleAllocated())
        SendMessage(Handle(), PBM_SETPOS, WPARAM(FPosition));
}

void TProgressBar::SetSmooth(bool value) {
    if (value == FSmooth)
        return;
    FSmooth = value;
    RecreateWnd();
}

void TProgressBar::CreateParams(TCreateParams& params) {
    TWinControl::CreateParams(params);
    params.WinClassName = PROGRESS_CLASS;
    if (FSmooth)
        params.Style |= PBS_SMOOTH;
}

void TProgressBar::CreateWnd() {
    TWinControl::CreateWnd();
    SendState();
}

void TProgressBar::SendState() {
    if (!HandleAllocated())
        return;
    SendMessage(Handle(), PBM_SETRANGE32, WPARAM(FMin), LPARAM(FMax));
    SendMessage(Handle(), PBM_SETPOS, WPARAM(FPosition));
}

} // namespace toolkit
