#pragma once
// The progress display: the transfer and extraction events of the engines turned into the size
// label and the progress bar. No state of its own: the bar's maximum carries the expected size
// from one event to the next.
#include "base/Text.h"

#include <cstdint>

namespace app {

// The label and the bar as the display sees them.
class TProgressView {
public:
    virtual ~TProgressView() = default;
    virtual void SetSizeText(const base::AnsiString& text) = 0;
    virtual int32_t BarMaximum() const = 0;
    virtual void SetBarMaximum(int32_t maximum) = 0;
    virtual void SetBarPosition(int32_t position) = 0;
};

// Sizes are shown in thousands of bytes, truncated.
void ShowWorkBegin(TProgressView& view, int64_t expectedBytes);
void ShowWork(TProgressView& view, int64_t bytesSoFar);
void ShowWorkEnd(TProgressView& view);
// The bar keeps the maximum of the last transfer; the percentage moves it over its first hundred.
void ShowOverallProgress(TProgressView& view, double percent);

} // namespace app
