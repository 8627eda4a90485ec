#pragma once
// Runs the one blocking connect of a socket on a short-lived thread while the calling thread waits
// in steps and keeps the GUI pumping.
#include "http/NetSocketHandle.h"
#include "platform/Threads.h"

#include <exception>

namespace http {

class TNetConnectThread : public platform::TThread {
public:
    // Connects the socket within the time-out (-1: no limit), raising ENetConnectTimeout when it
    // passes and re-raising the connect's own error.
    static void DoConnect(TNetSocketHandle& binding, int timeout);

    explicit TNetConnectThread(TNetSocketHandle& binding) : FBinding(binding) {}
    // Breaks a connect still pending, so the thread never outlives a caller that gave up on it.
    ~TNetConnectThread() override;

    // The largest wait between two pumps.
    static constexpr int WaitStep = 125;

protected:
    void Execute() override;

private:
    // Waits for the thread; returns whether it finished.
    bool WaitWithPump(int timeout);

    TNetSocketHandle& FBinding;
    std::exception_ptr FError;
};

} // namespace http
