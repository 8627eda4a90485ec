#include "base/MessagePump.h"

#include <thread>

namespace base {
namespace {

class NoMessages : public MessagePump {
public:
    void ProcessMessages() override {}
    bool HandleOneMessage() override { return false; }
};

// Static initialisation runs on the thread that starts the process.
const std::thread::id kMainThread = std::this_thread::get_id();

} // namespace

MessagePump& MessagePump::Default() {
    static NoMessages none;
    return none;
}

bool IsMainThread() { return std::this_thread::get_id() == kMainThread; }

} // namespace base
