/*
 * DoConnect starts a thread that runs the socket's connect, then waits for it. When the pump may
 * run, the wait is cut into steps with a pump between them. On time-out the socket is shut down to
 * break the connect, and the thread is waited for before ENetConnectTimeout is raised. A connect
 * error captured by Execute is rethrown on the caller's thread.
 */
#include "http/NetConnectThread.h"

#include "http/NetAntiFreezeBase.h"
#include "http/NetExceptions.h"
#include "http/NetIOHandler.h"

#include <algorithm>
#include <climits>

namespace http {
namespace {

constexpr unsigned WaitForever = UINT_MAX;

} // namespace

TNetConnectThread::~TNetConnectThread() {
    // Shutting the socket down first makes a pending connect return, so Join cannot block on it.
    if (!Finished())
        FBinding.Shutdown();
    Join();
}

void TNetConnectThread::Execute() {
    try {
        FBinding.Connect();
    } catch (...) {
        FError = std::current_exception();
    }
}

bool TNetConnectThread::WaitWithPump(int timeout) {
    int step = WaitStep;
    if (TNetAntiFreezeBase* pump = TNetAntiFreezeBase::Instance())
        step = std::max(1, std::min(step, pump->IdleTimeOut));
    if (timeout == NetTimeoutInfinite) {
        if (!TNetAntiFreezeBase::CanPump())
            return WaitFor(WaitForever);
        while (!WaitFor(unsigned(step)))
            TNetAntiFreezeBase::MaybePump(true);
        return true;
    }
    if (!TNetAntiFreezeBase::CanPump())
        return WaitFor(unsigned(timeout));
    // The remaining time falls by whole steps, not by the clock, so the pump runs once per step.
    for (int remaining = timeout; remaining > 0 && !Finished(); remaining -= step) {
        if (WaitFor(unsigned(std::min(remaining, step))))
            return true;
        TNetAntiFreezeBase::MaybePump(true);
    }
    return Finished();
}

void TNetConnectThread::DoConnect(TNetSocketHandle& binding, int timeout) {
    // The default time-out is treated as no limit.
    if (timeout == NetTimeoutDefault)
        timeout = NetTimeoutInfinite;
    TNetConnectThread thread(binding);
    thread.Start();
    if (!thread.WaitWithPump(timeout)) {
        thread.Terminate();
        binding.Shutdown();
        // The thread is waited for after the shutdown, so it has ended before the local thread
        // object and its socket reference go away.
        thread.WaitFor(WaitForever);
        throw ENetConnectTimeout();
    }
    if (thread.FError)
        std::rethrow_exception(thread.FError);
}

} // namespace http
