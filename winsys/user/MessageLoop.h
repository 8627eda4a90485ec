#pragma once
// Where GetMessage and PeekMessage take the next message from, in this order: posted messages,
// the quit request, input, a due hover, painting, due timers. With nothing there the drawn pixels
// are presented and, when asked to wait, the display is waited on until input or the next timer
// or hover is due.
#include "winsys/user/MessageQueue.h"

namespace winsys {

class Desktop;

class MessageLoop {
public:
    explicit MessageLoop(Desktop& desktop) : FDesktop(desktop) {}

    void Post(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);
    void PostQuit(int exitCode);
    // Finds the next message; with wait, blocks until there is one. Returns false only when not
    // waiting and nothing is there.
    bool Fetch(MSG& msg, const MessageFilter& filter, bool remove, bool wait);
    // Runs a timer's callback, or sends the message to its window.
    LRESULT Dispatch(const MSG& msg);
    MessageQueue& Queue() { return FQueue; }

private:
    bool TakeQuit(const MessageFilter& filter, bool remove, MSG& msg);
    std::optional<DWORD> TimeToWake();

    Desktop& FDesktop;
    MessageQueue FQueue;
    bool FQuit = false;
    int FQuitCode = 0;
};

} // namespace winsys
