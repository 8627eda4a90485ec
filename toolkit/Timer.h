#pragma once
// Runs OnTimer every Interval milliseconds while enabled, from the message loop.
#include "base/Component.h"
#include "base/Events.h"

namespace toolkit {

class TTimer : public base::TComponent {
public:
    ~TTimer() override;

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value);
    unsigned Interval() const { return FInterval; }
    void SetInterval(unsigned value);

    base::TNotifyEvent OnTimer;

protected:
    void Loaded() override;

private:
    void Update();

    bool FEnabled = true;
    unsigned FInterval = 1000;
    uintptr_t FId = 0;
};

} // namespace toolkit
