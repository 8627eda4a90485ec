#pragma once
// Mouse tracking as a window asks for it: one hover message after the pointer rested on the
// window for the hover time, one leave message when the pointer leaves the window (or its
// client or non-client part, whichever was asked).
#include "winsys/user/MessageQueue.h"
#include "winsys/user/Messages.h"

#include <optional>

namespace winsys {

class Desktop;

class HoverTracker {
public:
    explicit HoverTracker(Desktop& desktop) : FDesktop(desktop) {}

    // TrackMouseEvent.
    bool Request(const TRACKMOUSEEVENT& request);
    // The pointer is over the window (null: none) in its client or non-client part: a leave
    // message goes out when that is no longer the tracked part, else the hover time starts again.
    void PointerAt(HWND window, bool nonClient);
    // The hover message once it is due.
    bool TakeHover(const MessageFilter& filter, bool remove, MSG& out);
    // Milliseconds until the hover message is due; none when no hover is awaited.
    std::optional<DWORD> TimeToHover(DWORD now) const;
    void Forget(HWND handle);

private:
    void Reset();

    Desktop& FDesktop;
    HWND FWindow = nullptr;
    DWORD FFlags = 0;
    DWORD FHoverTime = 0;
    DWORD FHoverDue = 0;
    bool FHoverArmed = false;
};

} // namespace winsys
