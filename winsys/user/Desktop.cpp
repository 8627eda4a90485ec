/*
 * Allows one desktop at a time through a static pointer and registers the standard classes on
 * creation. On destruction it destroys the last remaining top-level window, again and again until
 * none is left, then clears the pointer. Now reports steady-clock milliseconds as a DWORD.
 */
#include "winsys/user/Desktop.h"

#include "winsys/user/Controls.h"

#include <chrono>

namespace winsys {

Desktop::Desktop(std::unique_ptr<Backend> backend) : FBackend(std::move(backend)) {
    if (FCurrent)
        throw EWindowError("A desktop is already running");
    FCurrent = this;
    RegisterStandardClasses(FClasses);
}

Desktop::~Desktop() {
    // The list is read again on each pass because destroying a window removes it from the
    // top-level list.
    while (!FTree.TopLevels().empty())
        FLifetime.Destroy(FTree.TopLevels().back());
    FCurrent = nullptr;
}

Desktop& Desktop::Current() {
    if (!FCurrent)
        throw EWindowError("The window system is not running");
    return *FCurrent;
}

DWORD Desktop::Now() const {
    using namespace std::chrono;
    return DWORD(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

} // namespace winsys
