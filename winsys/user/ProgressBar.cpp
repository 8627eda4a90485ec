// The progress bar: a range, a position kept inside it, a step; drawn as a smooth bar or as
// blocks, horizontally from the left or vertically from the bottom.
#include "winsys/gdi/Shapes.h"
#include "winsys/user/Controls.h"

#include <algorithm>

namespace winsys {

namespace {

struct ProgressState {
    int Low = 0;
    int High = 100;
    int Position = 0;
    int Step = 10;
};

LRESULT PackedRange(const ProgressState& s) {
    return MAKELRESULT(unsigned(s.Low), unsigned(s.High));
}

int SetPosition(HWND window, int position) {
    ProgressState& s = ControlState<ProgressState>(window);
    int old = s.Position;
    // A range whose ends are swapped still holds the position between them.
    s.Position = std::clamp(position, std::min(s.Low, s.High), std::max(s.Low, s.High));
    if (s.Position != old)
        InvalidateRect(window, nullptr, false);
    return old;
}

LRESULT SetRange(HWND window, int low, int high) {
    ProgressState& s = ControlState<ProgressState>(window);
    LRESULT old = PackedRange(s);
    s.Low = low;
    s.High = high;
    SetPosition(window, s.Position);
    InvalidateRect(window, nullptr, false);
    return old;
}

void Paint(HWND window, DC& dc) {
    const ProgressState& s = ControlState<ProgressState>(window);
    DWORD style = DWORD(GetWindowLong(window, GWL_STYLE));
    RECT r = ClientRect(window);
    FillRect(dc, r, GetSysColorBrush(COLOR_BTNFACE));
    FrameRect(dc, r, GetSysColorBrush(COLOR_BTNSHADOW));
    RECT inner = InflateRect(r, -1, -1);
    if (s.High <= s.Low || IsRectEmpty(inner))
        return;
    bool vertical = (style & PBS_VERTICAL) != 0;
    int length = vertical ? inner.Height() : inner.Width();
    int filled = int(int64_t(s.Position - s.Low) * length / (int64_t(s.High) - s.Low));
    Brush bar = GetSysColorBrush(COLOR_HIGHLIGHT);
    auto part = [&](int from, int to) {
        return vertical ? RECT{inner.left, inner.bottom - to, inner.right, inner.bottom - from}
                        : RECT{inner.left + from, inner.top, inner.left + to, inner.bottom};
    };
    if (style & PBS_SMOOTH) {
        FillRect(dc, part(0, filled), bar);
        return;
    }
    // Blocks two thirds as long as the bar is thick, two pixels apart; the last one may be cut.
    int thickness = vertical ? inner.Width() : inner.Height();
    int block = std::max(2, thickness * 2 / 3);
    for (int at = 0; at < filled; at += block + 2)
        FillRect(dc, part(at, std::min(at + block, length)), bar);
}

LRESULT ProgressProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case PBM_SETRANGE:
        return SetRange(window, LOWORD(uintptr_t(lParam)), HIWORD(uintptr_t(lParam)));
    case PBM_SETRANGE32:
        return SetRange(window, int(wParam), int(lParam));
    case PBM_GETRANGE: {
        const ProgressState& s = ControlState<ProgressState>(window);
        if (lParam)
            *LParamToPtr<PBRANGE>(lParam) = PBRANGE{s.Low, s.High};
        return wParam ? s.Low : s.High;
    }
    case PBM_SETPOS:
        return SetPosition(window, int(wParam));
    case PBM_DELTAPOS:
        return SetPosition(window, ControlState<ProgressState>(window).Position + int(wParam));
    case PBM_GETPOS:
        return ControlState<ProgressState>(window).Position;
    case PBM_SETSTEP: {
        ProgressState& s = ControlState<ProgressState>(window);
        int old = s.Step;
        s.Step = int(wParam);
        return old;
    }
    case PBM_STEPIT: {
        ProgressState& s = ControlState<ProgressState>(window);
        int next = s.Position + s.Step;
        // Stepping past the end starts again from the beginning.
        if (next > s.High)
            next = s.Low + (next - s.High);
        return SetPosition(window, next);
    }
    default:
        return DefWindowProc(window, message, wParam, lParam);
    }
}

} // namespace

WNDCLASS ProgressClass() {
    return ControlClass(PROGRESS_CLASS, Paint, ProgressProc);
}

} // namespace winsys
