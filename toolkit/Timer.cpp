/*
 * Keeps one window-system timer in step with Enabled, Interval and the loading state. Each setter,
 * Loaded and the destructor call Update, which drops any old timer and may start a new one.
 */
#include "toolkit/Timer.h"

#include "toolkit/ExceptionBarrier.h"
#include "winsys/user/Desktop.h"
#include "winsys/user/User.h"

namespace toolkit {

TTimer::~TTimer() {
    FEnabled = false;
    Update();
}

void TTimer::SetEnabled(bool value) {
    FEnabled = value;
    Update();
}

void TTimer::SetInterval(unsigned value) {
    FInterval = value;
    Update();
}

void TTimer::Loaded() {
    base::TComponent::Loaded();
    Update();
}

// No timer runs while the component is loading, when Interval is 0, or while the desktop is not
// running; OnTimer fires inside Guarded.
void TTimer::Update() {
    if (FId && winsys::Desktop::Running())
        winsys::KillTimer(nullptr, FId);
    FId = 0;
    if (!FEnabled || FInterval == 0 || ComponentState().Contains(base::TComponentStateItem::csLoading) ||
        !winsys::Desktop::Running())
        return;
    FId = winsys::SetTimer(nullptr, 0, FInterval, [this](winsys::HWND, winsys::UINT, winsys::UINT_PTR, winsys::DWORD) {
        Guarded([&] { base::Fire(OnTimer, this); });
    });
}

} // namespace toolkit
