/*
 * Keeps the link between a connection and its transport: Attach makes the connection the
 * transport's work target and asks to be told when the transport is freed, and Detach undoes both
 * and frees a managed transport. FIOHandler points at the current transport, while
 * FManagedIOHandler owns it only when the connection made it. Disconnect and
 * CheckForGracefulDisconnect act through that pointer.
 */
#include "http/NetTCPConnection.h"

#include "http/NetExceptions.h"
#include "http/NetIOHandlerSocket.h"

namespace http {

TNetTCPConnection::~TNetTCPConnection() { Detach(); }

TNetIOHandlerSocket* TNetTCPConnection::Socket() const { return dynamic_cast<TNetIOHandlerSocket*>(FIOHandler); }

void TNetTCPConnection::SetIOHandler(TNetIOHandler* handler) {
    // Setting the transport already in use returns early; otherwise Detach would free a managed
    // one and Attach would keep a dangling pointer.
    if (handler == FIOHandler)
        return;
    Detach();
    Attach(handler);
}

void TNetTCPConnection::SetManagedIOHandler(std::unique_ptr<TNetIOHandler> handler) {
    // Detach frees any earlier managed transport first; the new one is attached through
    // handler.get() before the unique_ptr moves, while handler still holds it.
    Detach();
    Attach(handler.get());
    FManagedIOHandler = std::move(handler);
    // A transport the connection made reports its status through the connection's handler.
    if (FManagedIOHandler)
        FManagedIOHandler->OnStatus = [this](base::TObject* sender, TNetStatus status, const base::AnsiString& text) {
            base::Fire(OnStatus, sender, status, text);
        };
}

// Detaches only a transport the connection owns, which also frees it; a caller's transport stays
// attached.
void TNetTCPConnection::ReleaseManagedIOHandler() {
    if (FManagedIOHandler)
        Detach();
}

void TNetTCPConnection::Attach(TNetIOHandler* handler) {
    FIOHandler = handler;
    if (!handler)
        return;
    handler->SetWorkTarget(this);
    FreeNotification(*handler);
}

void TNetTCPConnection::Detach() {
    if (!FIOHandler)
        return;
    TNetIOHandler* old = FIOHandler;
    FIOHandler = nullptr;
    RemoveFreeNotification(*old);
    old->SetWorkTarget(nullptr);
    // Reset last, after the notification link and the work target have been taken off the object
    // it may free.
    FManagedIOHandler.reset();
}

void TNetTCPConnection::Notification(base::TComponent& component, base::TOperation operation) {
    TNetComponent::Notification(component, operation);
    // The transport is going away on its own; only the pointer is dropped, with no call into the
    // object.
    if (operation == base::TOperation::opRemove && &component == FIOHandler)
        FIOHandler = nullptr;
}

bool TNetTCPConnection::Connected() { return FIOHandler && FIOHandler->Connected(); }

void TNetTCPConnection::Disconnect(bool notifyPeer) {
    if (notifyPeer && Connected())
        DisconnectNotifyPeer();
    // Without an open transport there is nothing to close and no status or disconnect events fire,
    // even after the peer was notified.
    if (!FIOHandler || !FIOHandler->Opened())
        return;
    DoStatus(TNetStatus::hsDisconnecting);
    FIOHandler->Close();
    base::Fire(OnDisconnected, this);
    DoStatus(TNetStatus::hsDisconnected);
}

void TNetTCPConnection::CheckForGracefulDisconnect(bool raise) {
    if (FIOHandler)
        FIOHandler->CheckForDisconnect(raise);
    else if (raise)
        throw ENetNotConnected();
}

} // namespace http
