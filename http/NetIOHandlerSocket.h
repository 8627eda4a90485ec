#pragma once
// A transport whose source is one socket: the binding settings, the socket handle and the rules
// for a peer that has gone away.
#include "base/Events.h"
#include "http/NetIOHandler.h"
#include "http/NetSocketHandle.h"

#include <memory>

namespace http {

class TNetIOHandlerSocket : public TNetIOHandler {
public:
    void Close() override;
    // Receives without waiting first, so that a close by the peer is noticed.
    bool Connected() override;
    void CheckForDisconnect(bool raise = true, bool ignoreBuffer = false) override;

    TNetSocketHandle* Binding() const { return FBinding.get(); }

    std::string BoundIP;
    uint16_t BoundPort = 0;
    uint16_t BoundPortMin = 0;
    uint16_t BoundPortMax = 0;
    uint16_t DefaultPort = 0;
    TNetIPVersion IPVersion = TNetIPVersion::Net_IPv4;
    TNetReuseSocket ReuseSocket = TNetReuseSocket::rsOSDependent;
    bool UseNagle = true;

    base::TNotifyEvent OnBeforeBind;
    base::TNotifyEvent OnAfterBind;
    base::TNotifyEvent OnSocketAllocated;

protected:
    bool SourceIsAvailable() override;
    // A fresh handle for an opening transport.
    TNetSocketHandle& ResetBinding();

private:
    std::unique_ptr<TNetSocketHandle> FBinding;
};

} // namespace http
