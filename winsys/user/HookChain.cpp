/*
 * Keeps the hooks in a vector, newest first, and walks it by index: Call starts at the front, and
 * CallNext finds the calling hook and calls the one after it.
 */
#include "winsys/user/HookChain.h"

#include <algorithm>

namespace winsys {

HHOOK HookChain::Add(HOOKPROC proc) {
    auto handle = reinterpret_cast<HHOOK>(FNextHandle++);
    FHooks.insert(FHooks.begin(), Hook{handle, std::make_shared<const HOOKPROC>(std::move(proc))});
    return handle;
}

bool HookChain::Remove(HHOOK hook) {
    return std::erase_if(FHooks, [&](const Hook& h) { return h.Handle == hook; }) > 0;
}

LRESULT HookChain::Call(int code, WPARAM wParam, LPARAM lParam) {
    return CallFrom(0, code, wParam, lParam);
}

LRESULT HookChain::CallNext(HHOOK current, int code, WPARAM wParam, LPARAM lParam) {
    auto it = std::find_if(FHooks.begin(), FHooks.end(), [&](const Hook& h) { return h.Handle == current; });
    if (it == FHooks.end())
        return 0;
    // An unknown handle, such as one already removed, ends the chain with 0.
    return CallFrom(size_t(it - FHooks.begin()) + 1, code, wParam, lParam);
}

LRESULT HookChain::CallFrom(size_t index, int code, WPARAM wParam, LPARAM lParam) {
    if (index >= FHooks.size())
        return 0;
    // Copying the shared_ptr keeps the procedure alive if the hook removes itself while it runs.
    auto proc = FHooks[index].Proc;
    return (*proc)(code, wParam, lParam);
}

} // namespace winsys
