#pragma once
// The base of the HTTP client's components: work reporting (begin, progress, end of a transfer)
// and status reporting.
#include "base/Component.h"

#include <cstdint>
#include <functional>

namespace http {

enum class TWorkMode { wmRead, wmWrite };

using TWorkBeginEvent = std::function<void(base::TObject* ASender, TWorkMode AWorkMode, int64_t AWorkCountMax)>;
using TWorkEvent = std::function<void(base::TObject* ASender, TWorkMode AWorkMode, int64_t AWorkCount)>;
using TWorkEndEvent = std::function<void(base::TObject* ASender, TWorkMode AWorkMode)>;

enum class TNetStatus {
    hsResolving,
    hsConnecting,
    hsConnected,
    hsDisconnecting,
    hsDisconnected,
    hsStatusText,
    ftpTransfer,
    ftpReady,
    ftpAborted
};
using TNetStatusEvent = std::function<void(base::TObject* ASender, TNetStatus AStatus, const base::AnsiString& AStatusText)>;

class TNetComponent : public base::TComponent {
public:
    TNetComponent() = default;

    // Work calls go to the work target instead when one is set. Only the outermost begin/end pair
    // of a mode fires events; progress reports the running total since that begin.
    void BeginWork(TWorkMode mode, int64_t countMax = 0);
    void DoWork(TWorkMode mode, int64_t count);
    void EndWork(TWorkMode mode);

    TNetComponent* WorkTarget() const { return FWorkTarget; }
    void SetWorkTarget(TNetComponent* target);

    // Posts a status with its standard text; hsStatusText carries the text given.
    void DoStatus(TNetStatus status, const base::AnsiString& argument = {});

    TWorkBeginEvent OnWorkBegin;
    TWorkEvent OnWork;
    TWorkEndEvent OnWorkEnd;
    TNetStatusEvent OnStatus;

protected:
    void Notification(base::TComponent& component, base::TOperation operation) override;

private:
    struct TWorkInfo {
        int64_t Count = 0;
        int64_t CountMax = 0;
        int Level = 0;
    };
    TWorkInfo& Work(TWorkMode mode) { return FWork[static_cast<int>(mode)]; }

    TWorkInfo FWork[2];
    TNetComponent* FWorkTarget = nullptr;
};

// Opens work on construction and closes it on destruction, so the end also fires when an
// exception leaves the transfer. An end handler's own error propagates on a normal exit; while
// another error is leaving it is dropped, since only one can.
class TNetWorkScope {
public:
    TNetWorkScope(TNetComponent& component, TWorkMode mode, int64_t countMax);
    ~TNetWorkScope() noexcept(false);
    TNetWorkScope(const TNetWorkScope&) = delete;
    TNetWorkScope& operator=(const TNetWorkScope&) = delete;

private:
    TNetComponent& FComponent;
    TWorkMode FMode;
    int FUncaught;
};

const char* StatusText(TNetStatus status);

} // namespace http
