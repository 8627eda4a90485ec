#pragma once
#include <ctime>

// Processor time this process has used, in seconds: what an idle loop must not burn.
inline double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}
