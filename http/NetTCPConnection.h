#pragma once
// A connection over a transport. The connection is the work target of its transport, so the
// transport's transfers fire the connection's work events.
#include "base/Events.h"
#include "http/NetIOHandler.h"

#include <memory>

namespace http {

class TNetIOHandlerSocket;

class TNetTCPConnection : public TNetComponent {
public:
    ~TNetTCPConnection() override;

    TNetIOHandler* IOHandler() const { return FIOHandler; }
    // The socket transport, when the transport is one.
    TNetIOHandlerSocket* Socket() const;
    // A transport the caller owns; the connection forgets it when it is destroyed.
    void SetIOHandler(TNetIOHandler* handler);
    // A transport the connection owns (managed): freed when replaced or when the connection goes.
    void SetManagedIOHandler(std::unique_ptr<TNetIOHandler> handler);
    bool ManagedIOHandler() const { return FManagedIOHandler != nullptr; }

    bool Connected();
    // Closes the transport: hsDisconnecting, OnDisconnected, hsDisconnected.
    void Disconnect(bool notifyPeer = true);
    // Lets the transport notice a closed peer, raising when asked.
    void CheckForGracefulDisconnect(bool raise = true);

    base::TNotifyEvent OnConnected;
    base::TNotifyEvent OnDisconnected;

protected:
    void Notification(base::TComponent& component, base::TOperation operation) override;
    // Sends a goodbye before a disconnect; a protocol that has one overrides this.
    virtual void DisconnectNotifyPeer() {}
    void ReleaseManagedIOHandler();

private:
    void Attach(TNetIOHandler* handler);
    void Detach();

    TNetIOHandler* FIOHandler = nullptr;
    std::unique_ptr<TNetIOHandler> FManagedIOHandler;
};

} // namespace http
