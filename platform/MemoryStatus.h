#pragma once
#include <cstdint>

namespace platform {

// Physical memory available now, in bytes; 0 when the system does not say.
uint64_t AvailablePhysicalMemory();

} // namespace platform
