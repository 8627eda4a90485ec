// The cost of the message loop itself: a sent message through a chain of subclassed procedures, a
// posted message through the queue, and a repaint of the main window's layout with its controls
// through the whole path (invalidation, WM_PAINT, clipping per control, presenting).
#include "winsys/backend/headless/HeadlessBackend.h"
#include "winsys/user/Controls.h"

#include <benchmark/benchmark.h>

namespace {

using namespace winsys;

// Each benchmark's setting: a desktop on the headless backend and one visible 550 x 450 dialog
// window. The desktop is declared first, so it exists before the window member's initialiser runs.
struct Running {
    Desktop FDesktop{std::make_unique<HeadlessBackend>()};
    HWND Window = CreateWindowEx(0, WC_DIALOG, "Bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 550, 450);

    // Dispatches queued messages until the queue is empty, so messages left by setup are not
    // counted in the timed loop.
    static void Pump() {
        MSG msg;
        while (PeekMessage(msg))
            DispatchMessage(msg);
    }
};

void BM_SendThroughThreeSubclasses(benchmark::State& state) {
    Running run;
    // Each pass wraps the current procedure in a lambda that forwards to it, so a send goes
    // through three forwarding layers before reaching the dialog's own procedure.
    for (int i = 0; i < 3; ++i) {
        WNDPROC previous = GetWindowProc(run.Window);
        SetWindowProc(run.Window, [previous](HWND w, UINT m, WPARAM wp, LPARAM lp) {
            return CallWindowProc(previous, w, m, wp, lp);
        });
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(SendMessage(run.Window, WM_GETTEXTLENGTH));
}
BENCHMARK(BM_SendThroughThreeSubclasses);

void BM_PostAndDispatch(benchmark::State& state) {
    Running run;
    // Emptying the queue first lets the single PeekMessage in each iteration retrieve the message
    // just posted.
    Running::Pump();
    MSG msg;
    for (auto _ : state) {
        PostMessage(run.Window, WM_USER);
        PeekMessage(msg);
        DispatchMessage(msg);
    }
}
BENCHMARK(BM_PostAndDispatch);

void BM_RepaintMainWindowLayout(benchmark::State& state) {
    Running run;
    HWND label = CreateWindowEx(0, WC_STATIC, "Desde este programa puedes descargar el programa.",
                                WS_CHILD | WS_VISIBLE | SS_CENTER, 16, 80, 505, 81, run.Window);
    CreateWindowEx(0, WC_STATIC, "...", WS_CHILD | WS_VISIBLE | SS_CENTER, 104, 346, 320, 25, run.Window);
    HWND bar = CreateWindowEx(0, PROGRESS_CLASS, "", WS_CHILD | WS_VISIBLE | PBS_SMOOTH, 96, 384, 352, 20,
                              run.Window);
    CreateWindowEx(0, WC_BUTTON, "Continuar", WS_CHILD | WS_VISIBLE, 168, 224, 169, 33, run.Window);
    CreateWindowEx(0, WC_BUTTON, "Cerrar", WS_CHILD | WS_VISIBLE, 392, 296, 113, 33, run.Window);
    Running::Pump();
    int position = 0;
    for (auto _ : state) {
        // The bar's position cycles from 0 to 99, so each iteration repaints a changed control;
        // the redraw has no RDW_UPDATENOW, so the painting is left to the Pump that follows.
        SendMessage(bar, PBM_SETPOS, WPARAM(position++ % 100));
        RedrawWindow(run.Window, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
        Running::Pump();
    }
    benchmark::DoNotOptimize(label);
}
BENCHMARK(BM_RepaintMainWindowLayout)->Unit(benchmark::kMicrosecond);

} // namespace
