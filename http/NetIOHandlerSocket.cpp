#include "http/NetIOHandlerSocket.h"

#include "http/NetExceptions.h"

namespace http {

void TNetIOHandlerSocket::Close() {
    if (FBinding)
        FBinding->CloseSocket();
    TNetIOHandler::Close();
}

bool TNetIOHandlerSocket::Connected() {
    ReadFromSource(false, 0, false);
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
