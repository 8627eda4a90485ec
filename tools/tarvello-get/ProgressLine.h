#pragma once
// One line on standard error that follows a transfer's work events: bytes so far, the total when
// known, and the rate. Redrawn at most ten times a second, and once more at the end.
#include "http/NetComponent.h"

#include <chrono>
#include <cstdint>
#include <cstdio>

namespace tarvello_get {

class TProgressLine {
public:
    explicit TProgressLine(std::FILE* out) : FOut(out) {}
    // Hooks the component's work events.
    void Attach(http::TNetComponent& component);

private:
    void Begin(int64_t total);
    void Progress(int64_t count);
    void End();
    void Draw();

    std::FILE* FOut;
    int64_t FTotal = 0;
    int64_t FCount = 0;
    std::chrono::steady_clock::time_point FStart;
    std::chrono::steady_clock::time_point FLastDraw;
};

} // namespace tarvello_get
