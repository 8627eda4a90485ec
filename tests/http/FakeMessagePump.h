#pragma once
// A scripted GUI: counts how often the engine pumps and can act on a given pump.
#include "base/MessagePump.h"

#include <functional>

namespace http_test {

class FakeMessagePump : public base::MessagePump {
public:
    void ProcessMessages() override { Pumped(); }
    bool HandleOneMessage() override {
        ++HandledOne;
        Pumped();
        return true;
    }

    int Pumps = 0;
    int HandledOne = 0;
    // Called with the pump's number (from 1) on every pump.
    std::function<void(int pump)> OnPump;

private:
    void Pumped() {
        ++Pumps;
        if (OnPump)
            OnPump(Pumps);
    }
};

} // namespace http_test
