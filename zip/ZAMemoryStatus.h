#pragma once
#include <cstdint>

namespace zip {

// Physical memory available now, in bytes (the platform layer has no memory query yet).
uint64_t AvailablePhysicalMemory();

} // namespace zip
