/*
 * Implements work and status reporting. Each mode keeps a nesting level, a count and a maximum,
 * and events fire only at the outermost begin and end. When a work target is set, it receives all
 * three calls instead. The target is watched through free notification, so it is forgotten when it
 * is destroyed. TNetWorkScope pairs BeginWork with EndWork across exceptions.
 */
#include "http/NetComponent.h"

#include "base/Format.h"

#include <exception>

namespace http {

void TNetComponent::BeginWork(TWorkMode mode, int64_t countMax) {
    if (FWorkTarget) {
        FWorkTarget->BeginWork(mode, countMax);
        return;
    }
    TWorkInfo& work = Work(mode);
    // Only the first begin sets the maximum and fires. Begin(read, 100) then Begin(read, 50) fires
    // once with 100, and the level goes to 2 while the maximum stays 100.
    if (++work.Level == 1) {
        work.CountMax = countMax;
        work.Count = 0;
        base::Fire(OnWorkBegin, this, mode, countMax);
    }
}

void TNetComponent::DoWork(TWorkMode mode, int64_t count) {
    if (FWorkTarget) {
        FWorkTarget->DoWork(mode, count);
        return;
    }
    TWorkInfo& work = Work(mode);
    // Progress reported outside any begin is dropped.
    if (work.Level >= 1) {
        // OnWork gets the running total: DoWork(10) twice reports 10, then 20.
        work.Count += count;
        base::Fire(OnWork, this, mode, work.Count);
    }
}

void TNetComponent::EndWork(TWorkMode mode) {
    if (FWorkTarget) {
        FWorkTarget->EndWork(mode);
        return;
    }
    TWorkInfo& work = Work(mode);
    // The level drops even when the handler raises, so a failed transfer never leaves work open.
    struct LevelDrop {
        int& Level;
        ~LevelDrop() { --Level; }
    } drop{work.Level};
    // The level is tested before the guard lowers it, so 1 here means the outermost end.
    if (work.Level == 1)
        base::Fire(OnWorkEnd, this, mode);
}

void TNetComponent::SetWorkTarget(TNetComponent* target) {
    if (FWorkTarget == target)
        return;
    // Notification is dropped on the old target and requested on the new one, so Notification can
    // clear the pointer when the target goes away.
    if (FWorkTarget)
        RemoveFreeNotification(*FWorkTarget);
    FWorkTarget = target;
    if (FWorkTarget)
        FreeNotification(*FWorkTarget);
}

void TNetComponent::Notification(base::TComponent& component, base::TOperation operation) {
    base::TComponent::Notification(component, operation);
    if (operation == base::TOperation::opRemove && &component == FWorkTarget)
        FWorkTarget = nullptr;
}

void TNetComponent::DoStatus(TNetStatus status, const base::AnsiString& argument) {
    if (OnStatus)
        OnStatus(this, status, base::Format(StatusText(status), argument));
}

const char* StatusText(TNetStatus status) {
    switch (status) {
    case TNetStatus::hsResolving: return "Resolving hostname %s.";
    case TNetStatus::hsConnecting: return "Connecting to %s.";
    case TNetStatus::hsConnected: return "Connected.";
    case TNetStatus::hsDisconnecting: return "Disconnecting.";
    case TNetStatus::hsDisconnected: return "Disconnected.";
    case TNetStatus::hsStatusText: return "%s";
    case TNetStatus::ftpTransfer: return "Transfer";
    case TNetStatus::ftpReady: return "Ready";
    case TNetStatus::ftpAborted: return "Aborted";
    }
    // A value outside the listed statuses gets an empty text.
    return "";
}

// Records the exceptions already in flight, so the destructor can tell a normal exit from
// unwinding.
TNetWorkScope::TNetWorkScope(TNetComponent& component, TWorkMode mode, int64_t countMax)
    : FComponent(component), FMode(mode), FUncaught(std::uncaught_exceptions()) {
    // A begin handler that raises has opened the work all the same: it is closed before the error
    // goes on, or every later transfer would be nested in it.
    try {
        FComponent.BeginWork(mode, countMax);
    } catch (...) {
        try {
            FComponent.EndWork(mode);
        } catch (...) {
        }
        throw;
    }
}

TNetWorkScope::~TNetWorkScope() noexcept(false) {
    // On a normal exit the count is unchanged, and an error from the end handler propagates.
    if (std::uncaught_exceptions() == FUncaught) {
        FComponent.EndWork(FMode);
        return;
    }
    // During unwinding a second exception leaving the destructor would end the program, so the end
    // handler's error is swallowed.
    try {
        FComponent.EndWork(FMode);
    } catch (...) {
    }
}

} // namespace http
