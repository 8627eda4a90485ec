#pragma once
#include "base/Service.h"

namespace base {

// Lets code that blocks the GUI thread keep the application's window messages flowing.
class MessagePump {
public:
    virtual ~MessagePump() = default;
    // Handles every pending message.
    virtual void ProcessMessages() = 0;
    // Handles exactly one message when one is waiting; returns whether one was.
    virtual bool HandleOneMessage() = 0;

    // The default when no GUI is installed: there are no messages.
    static MessagePump& Default();
};

using MessagePumpService = Service<MessagePump>;

// True on the thread that started the process (the application's main thread).
bool IsMainThread();

} // namespace base
