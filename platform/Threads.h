#pragma once
// Threads, locks and sleeping.
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace platform {

void Sleep(unsigned milliseconds);

// A lock that the same thread may enter again.
class TCriticalSection {
public:
    void Enter() { FMutex.lock(); }
    void Leave() { FMutex.unlock(); }
    bool TryEnter() { return FMutex.try_lock(); }
    // So that std::lock_guard and std::unique_lock can hold it.
    void lock() { Enter(); }
    void unlock() { Leave(); }

private:
    std::recursive_mutex FMutex;
};

// A thread that runs Execute once. The owner may wait for it with a time-out; destroying the object
// asks the thread to terminate and joins it, so no thread outlives its object.
class TThread {
public:
    TThread() = default;
    TThread(const TThread&) = delete;
    TThread& operator=(const TThread&) = delete;
    virtual ~TThread();

    void Start();
    // Waits until Execute has returned or the time-out has passed; returns whether it returned.
    bool WaitFor(unsigned milliseconds);
    bool Finished() const { return FFinished; }
    void Terminate() { FTerminated = true; }
    bool Terminated() const { return FTerminated; }

protected:
    virtual void Execute() = 0;
    // Call first in a derived destructor, so that Execute never runs on a half-destroyed object.
    void Join();

private:
    std::thread FThread;
    std::mutex FMutex;
    std::condition_variable FDone;
    std::atomic<bool> FFinished{false};
    std::atomic<bool> FTerminated{false};
};

} // namespace platform
