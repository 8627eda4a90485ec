#pragma once
// Turns what the display reports into messages for the right window: keys to the focus (or the
// active window), mouse events to the window that captured the mouse or else to the deepest
// window under the pointer that claims the point, with activation on a press, double clicks,
// cursor shapes and the frame's own dragging first. Events are converted one at a time, each by
// the state its predecessors left.
#include "winsys/user/Backend.h"
#include "winsys/user/MessageQueue.h"

#include <deque>

namespace winsys {

class Desktop;

class InputRouter : public InputSink {
public:
    explicit InputRouter(Desktop& desktop) : FDesktop(desktop) {}

    void Input(const InputEvent& event) override;
    // The first input message that matches, converting waiting events as needed.
    bool Take(const MessageFilter& filter, bool remove, MSG& out);
    // Queues a message made by the input side itself (a mouse-leave notice).
    void Push(const MSG& msg) { FInput.push_back(msg); }
    void Forget(HWND handle);

    POINT CursorPos() const { return FCursor; }
    UINT Buttons() const { return FButtons; } // MK_LBUTTON, MK_RBUTTON held
    void SetCursor(int cursorId);
    int Cursor() const { return FCursorId; }

private:
    bool Convert(const InputEvent& event, MSG& out);
    bool ConvertKey(const InputEvent& event, MSG& out);
    bool ConvertMouse(const InputEvent& event, MSG& out);
    // The window under the point that claims it (null: none) and its hit-test answer (HTERROR:
    // none given); false when the window died while it was asked.
    bool HitTarget(POINT screen, HWND& target, int& hit);
    // A press on an inactive window asks it whether to activate; false when the press is eaten
    // or the window died.
    bool ActivateOnPress(HWND target, int hit, const InputEvent& event);
    // The message of a press, turned into a double click when it repeats the last one.
    UINT ClickMessage(HWND target, UINT message, bool client, POINT screen, DWORD now);

    Desktop& FDesktop;
    std::deque<InputEvent> FRawInput;
    std::deque<MSG> FInput;
    POINT FCursor;
    int FCursorId = 0;
    UINT FButtons = 0;
    bool FAltDown = false;

    struct Click {
        HWND Window = nullptr;
        UINT Message = 0;
        DWORD Time = 0;
        POINT Point;
    } FLastClick;
};

} // namespace winsys
