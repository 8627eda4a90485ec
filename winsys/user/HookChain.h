#pragma once
// The thread's window-creation (CBT) hooks. The newest hook is called first and passes the call on
// with CallNextHookEx; a hook removed while it runs stays valid until it returns.
#include "winsys/user/WinTypes.h"

#include <memory>
#include <vector>

namespace winsys {

class HookChain {
public:
    HHOOK Add(HOOKPROC proc);
    bool Remove(HHOOK hook);
    bool Empty() const { return FHooks.empty(); }

    // Calls the newest hook; a hook that does not pass the call on decides the result.
    LRESULT Call(int code, WPARAM wParam, LPARAM lParam);
    // Called by a hook: the hook after `current`, or 0 when it is the last.
    LRESULT CallNext(HHOOK current, int code, WPARAM wParam, LPARAM lParam);

private:
    struct Hook {
        HHOOK Handle;
        std::shared_ptr<const HOOKPROC> Proc;
    };
    LRESULT CallFrom(size_t index, int code, WPARAM wParam, LPARAM lParam);

    std::vector<Hook> FHooks; // newest first
    uintptr_t FNextHandle = 1;
};

} // namespace winsys
