/*
 * Runs a subclass's Execute on its own std::thread, then marks it finished under the mutex and
 * wakes anyone in WaitFor. Join raises the terminate flag before joining, so Execute must poll
 * Terminated to return promptly.
 */
#include "platform/Threads.h"

#include <chrono>

namespace platform {

void Sleep(unsigned milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

TThread::~TThread() { Join(); }

void TThread::Start() {
    FThread = std::thread([this] {
        Execute();
        // The flag is set while holding the mutex WaitFor waits on, so a waiter cannot test it,
        // miss the notify, and then sleep for the whole time-out.
        std::lock_guard lock(FMutex);
        FFinished = true;
        FDone.notify_all();
    });
}

bool TThread::WaitFor(unsigned milliseconds) {
    std::unique_lock lock(FMutex);
    return FDone.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return FFinished.load(); });
}

void TThread::Join() {
    Terminate();
    if (FThread.joinable())
        FThread.join();
}

} // namespace platform
