/*
 * Carries out TNetSocketHandle's socket calls through the process-wide TNetStack and the platform
 * Sockets layer, and keeps IP/Port and PeerIP/PeerPort in step with what the OS reports after a
 * bind or connect. AllocateSocket closes any earlier socket first, so one handle holds one socket
 * at a time. CloseSocket, Shutdown and the address update after Connect all take FCloseLock, so a
 * close from another thread either comes before that update or waits for it.
 */
#include "http/NetSocketHandle.h"

#include "http/NetExceptions.h"

namespace http {

using namespace platform;

void TNetSocketHandle::AllocateSocket() {
    CloseSocket();
    FHandle = TNetStack::Instance().NewSocketHandle(IPVersion);
}

void TNetSocketHandle::Bind(bool reuseAddress) {
    TNetStack& stack = TNetStack::Instance();
    // Without a usable range (ClientPortMin 0, or ClientPortMax below it), the socket binds to
    // Port as given.
    if (ClientPortMin == 0 || ClientPortMax < ClientPortMin) {
        stack.Bind(FHandle, IPVersion, IP, Port, reuseAddress);
    } else {
        // Tries ports upward from ClientPortMin; e.g. with range 5000–5002 and 5000 taken, it
        // binds 5001. Only WSAEADDRINUSE moves on to the next port; any other error, or
        // ClientPortMax itself being in use, is raised.
        for (unsigned port = ClientPortMin;; ++port) {
            try {
                stack.Bind(FHandle, IPVersion, IP, uint16_t(port), reuseAddress);
                break;
            } catch (const ENetSocketError& e) {
                if (e.LastError() != WSAEADDRINUSE || port == ClientPortMax)
                    throw;
            }
        }
    }
    // Reads back what the OS bound, so IP and Port hold the actual address, e.g. the port it
    // picked when Port was 0.
    UpdateBindingLocal();
}

void TNetSocketHandle::SetNagle(bool useNagle) { TNetStack::Instance().SetNagle(FHandle, useNagle); }

void TNetSocketHandle::Connect() {
    TNetStack::Instance().Connect(FHandle, IPVersion, PeerIP, PeerPort);
    std::lock_guard lock(FCloseLock);
    // A CloseSocket from another thread during the blocking connect leaves no handle to read
    // addresses from.
    if (HandleAllocated()) {
        UpdateBindingLocal();
        UpdateBindingPeer();
    }
}

void TNetSocketHandle::Shutdown() {
    std::lock_guard lock(FCloseLock);
    if (HandleAllocated())
        Sockets::Shutdown(FHandle);
}

void TNetSocketHandle::CloseSocket() {
    std::lock_guard lock(FCloseLock);
    if (!HandleAllocated())
        return;
    Sockets::Shutdown(FHandle);
    Sockets::Close(FHandle);
    FHandle = InvalidSocket;
}

bool TNetSocketHandle::Select(int milliseconds) {
    if (!HandleAllocated())
        throw ENetConnClosedGracefully();
    // A negative wait result is raised as its socket error; 0 means the time-out passed with
    // nothing to read.
    return TNetStack::CheckForSocketError(Sockets::WaitReadable(FHandle, milliseconds)) > 0;
}

int64_t TNetSocketHandle::Receive(uint8_t* buffer, int64_t count) { return Sockets::Receive(FHandle, buffer, count); }

int64_t TNetSocketHandle::Send(const uint8_t* buffer, int64_t count) { return Sockets::Send(FHandle, buffer, count); }

void TNetSocketHandle::UpdateBindingLocal() { Sockets::LocalAddress(FHandle, IP, Port); }

void TNetSocketHandle::UpdateBindingPeer() { Sockets::PeerAddress(FHandle, PeerIP, PeerPort); }

} // namespace http
