#pragma once
// Sends a message to a window: down its keyed subclass procedures, newest first, to its window
// procedure. Installing and removing subclasses copies the list, so a message in flight keeps
// the list it started with and passes over entries removed meanwhile.
#include "winsys/user/WindowTree.h"

namespace winsys {

class MessageSender {
public:
    explicit MessageSender(WindowTree& tree) : FTree(tree) {}

    // 0 for a dead window.
    LRESULT Send(HWND handle, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    bool SetSubclass(HWND handle, const void* key, SUBCLASSPROC proc);
    bool RemoveSubclass(HWND handle, const void* key);
    bool HasSubclass(HWND handle, const void* key);

private:
    LRESULT CallSubclass(HWND handle, const SubclassList& list, size_t below, UINT message, WPARAM wParam,
                         LPARAM lParam);

    WindowTree& FTree;
};

} // namespace winsys
