/*
 * Measures the processor time and the wakeups of a message loop that has nothing to do but wait
 * for a one-second timer.
 */
#include "HeadlessFixture.h"
#include "tests/support/CpuTime.h"


using namespace winsys;
using namespace winsys::testing;

namespace {

class IdleTest : public HeadlessTest {};

// A loop with nothing to do but a distant timer must sleep, not spin.
TEST_F(IdleTest, WaitingLoopUsesNearlyNoProcessorTime) {
    int wakeups = 0;
    HWND window = CreateWindowEx(0, WC_DIALOG, "Idle", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100);
    MSG msg;
    // Messages from creating the window are handled first, so they are neither timed nor counted
    // as wakeups.
    while (PeekMessage(msg))
        DispatchMessage(msg);
    double before = CpuSeconds();
    DWORD start = GetTickCount();
    // The windowless timer's callback kills its own timer and posts the quit, which ends the
    // GetMessage loop after one firing.
    SetTimer(nullptr, 0, 1000, [](HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        PostQuitMessage(0);
    });
    while (GetMessage(msg)) {
        ++wakeups;
        DispatchMessage(msg);
    }
    double used = CpuSeconds() - before;
    EXPECT_GE(GetTickCount() - start, 1000u);
    // Under 0.05 processor seconds across at least one second of waiting, and at most two messages
    // fetched, means the loop slept instead of polling.
    EXPECT_LT(used, 0.05) << "processor seconds used while idle";
    EXPECT_LE(wakeups, 2);
    DestroyWindow(window);
}

} // namespace
