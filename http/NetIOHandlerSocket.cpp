#include "http/NetIOHandlerSocket.h"

#include "http/NetExceptions.h"

namespace http {

void TNetIOHandlerSocket::Close() {
    if (FBinding)
        FBinding->CloseSocket();
    TNetIOHandler::Close();
}

// The probe raises nothing: a peer that broke off (a TLS session cut without its close-notify
// after a complete reply) has simply gone. Reads that still need data report such a cut.
bool TNetIOHandlerSocket::Connected() {
    try {
        ReadFromSource(false, 0, false);
    } catch (const ENetException&) {
        FClosedGracefully = true;
        Close();
    }
    return (SourceIsAvailable() && Opened() && !(FClosedGracefully && InputBufferIsEmpty())) || !InputBufferIsEmpty();
}

void TNetIOHandlerSocket::CheckForDisconnect(bool raise, bool ignoreBuffer) {
    if (FClosedGracefully && SourceIsAvailable()) {
        Close();
        DoStatus(TNetStatus::hsDisconnected);
    }
    const bool peerGone = FClosedGracefully || !SourceIsAvailable();
    if (peerGone && raise && (ignoreBuffer || InputBufferIsEmpty()))
        throw ENetConnClosedGracefully();
}

bool TNetIOHandlerSocket::SourceIsAvailable() { return FBinding && FBinding->HandleAllocated(); }

TNetSocketHandle& TNetIOHandlerSocket::ResetBinding() {
    if (FBinding)
        FBinding->CloseSocket();
    FBinding = std::make_unique<TNetSocketHandle>();
    return *FBinding;
}

} // namespace http
