/*
 * Turns a component's read-mode work events into one redrawn status line: Begin resets the
 * counters and clock, Progress draws at most every 100 ms, End draws once more and ends the line.
 */
#include "ProgressLine.h"

namespace tarvello_get {
namespace {

// "12.3 MB" style figures.
void PrintSize(std::FILE* out, double bytes) {
    const char* units[] = {"B", "KB", "MB", "GB", "TB"};
    int unit = 0;
    // Stops at TB; 1536000 bytes goes to 1500 KB, then 1.46 MB, printed as 1.5 MB, while plain
    // bytes get no decimals.
    while (bytes >= 1024 && unit < 4) {
        bytes /= 1024;
        ++unit;
    }
    std::fprintf(out, unit == 0 ? "%.0f %s" : "%.1f %s", bytes, units[unit]);
}

} // namespace

void TProgressLine::Attach(http::TNetComponent& component) {
    component.OnWorkBegin = [this](base::TObject*, http::TWorkMode mode, int64_t max) {
        if (mode == http::TWorkMode::wmRead)
            Begin(max);
    };
    component.OnWork = [this](base::TObject*, http::TWorkMode mode, int64_t count) {
        if (mode == http::TWorkMode::wmRead)
            Progress(count);
    };
    component.OnWorkEnd = [this](base::TObject*, http::TWorkMode mode) {
        if (mode == http::TWorkMode::wmRead)
            End();
    };
}

void TProgressLine::Begin(int64_t total) {
    FTotal = total;
    FCount = 0;
    FStart = FLastDraw = std::chrono::steady_clock::now();
    Draw();
}

void TProgressLine::Progress(int64_t count) {
    FCount = count;
    const auto now = std::chrono::steady_clock::now();
    // The count is stored on every event, so a skipped draw loses nothing for the next one.
    if (now - FLastDraw >= std::chrono::milliseconds(100)) {
        FLastDraw = now;
        Draw();
    }
}

void TProgressLine::End() {
    Draw();
    std::fputc('\n', FOut);
    std::fflush(FOut);
}

void TProgressLine::Draw() {
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - FStart).count();
    // Returns to the start of the line and erases it, so the new text fully replaces the old.
    std::fputs("\r\x1b[K", FOut);
    PrintSize(FOut, double(FCount));
    // A total of zero or less counts as unknown and skips the percentage, avoiding a division by
    // zero.
    if (FTotal > 0) {
        std::fputs(" of ", FOut);
        PrintSize(FOut, double(FTotal));
        std::fprintf(FOut, " (%.0f%%)", 100.0 * double(FCount) / double(FTotal));
    }
    if (seconds > 0) {
        std::fputs(", ", FOut);
        PrintSize(FOut, double(FCount) / seconds);
        std::fputs("/s", FOut);
    }
    std::fflush(FOut);
}

} // namespace tarvello_get
