/*
 * Multiplies sysconf's available page count by the page size, giving 0 when either value is not
 * positive.
 */
#include "platform/MemoryStatus.h"

#include <unistd.h>

namespace platform {

uint64_t AvailablePhysicalMemory() {
    const long pages = ::sysconf(_SC_AVPHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    return pages > 0 && pageSize > 0 ? uint64_t(pages) * uint64_t(pageSize) : 0;
}

} // namespace platform
