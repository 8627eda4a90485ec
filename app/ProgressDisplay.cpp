/*
 * Turns byte counts into the size label and the bar, in thousands of bytes; the maximum set at the
 * start of a transfer is read back at each later event to tell whether a total is known.
 */
#include "app/ProgressDisplay.h"

#include <string>

namespace app {
namespace {

// Truncating division: 1999 bytes gives 1, 999 gives 0.
int64_t Thousands(int64_t bytes) { return bytes / 1000; }

// The bar holds 32-bit numbers: the low 32 bits of a larger value are what it gets.
int32_t Low32(int64_t value) { return int32_t(uint32_t(uint64_t(value))); }

} // namespace

void ShowWorkBegin(TProgressView& view, int64_t expectedBytes) {
    view.SetBarPosition(0);
    // Example: 5,500,000 expected bytes gives a maximum of 5500; fewer than 1000 gives 0 and
    // leaves the label unchanged.
    view.SetBarMaximum(Low32(Thousands(expectedBytes)));
    if (expectedBytes > 0)
        view.SetSizeText("Transfiriendo: " + std::to_string(Thousands(expectedBytes)));
}

void ShowWork(TProgressView& view, int64_t bytesSoFar) {
    const int64_t done = Thousands(bytesSoFar);
    const int32_t maximum = view.BarMaximum();
    // No known total, so only the count is shown and the bar does not move.
    if (maximum <= 0) {
        view.SetSizeText(std::to_string(done) + " KB.");
        return;
    }
    view.SetSizeText(std::to_string(done) + " de " + std::to_string(maximum) + " KB.");
    view.SetBarPosition(Low32(done));
}

void ShowWorkEnd(TProgressView& view) {
    view.SetSizeText("...");
    view.SetBarPosition(0);
}

// Truncates toward zero: 42.9 puts the bar at 42.
void ShowOverallProgress(TProgressView& view, double percent) { view.SetBarPosition(int32_t(percent)); }

} // namespace app
