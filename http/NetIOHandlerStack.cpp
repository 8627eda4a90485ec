/*
 * Connects a socket transport. Open replaces the binding and, when Host and Port are set, resolves
 * the peer, binds and connects. ConnectClient uses TNetConnectThread::DoConnect with
 * ConnectTimeout when that is set. Without one, it uses DoConnect with PumpedConnectTimeout when a
 * pump is available, and a plain binding Connect otherwise. Readable waits in slices so the pump
 * is served during long waits. The read, write and error primitives pass straight to the binding.
 */
#include "http/NetIOHandlerStack.h"

#include "http/NetAntiFreezeBase.h"
#include "http/NetConnectThread.h"
#include "http/NetExceptions.h"

#include <algorithm>

namespace http {

void TNetIOHandlerStack::Open() {
    TNetIOHandlerSocket::Open();
    ResetBinding();
    // Without a Host and Port the transport keeps a fresh, unconnected binding.
    if (!Host.empty() && Port > 0)
        ConnectClient();
}

void TNetIOHandlerStack::ConnectClient() {
    TNetSocketHandle& binding = *Binding();
    BindSocket(binding);
    binding.PeerIP = PeerAddress();
    binding.PeerPort = Port;
    DoStatus(TNetStatus::hsConnecting, binding.PeerIP);
    if (ConnectTimeout != 0)
        TNetConnectThread::DoConnect(binding, ConnectTimeout);
    else if (TNetAntiFreezeBase::CanPump())
        TNetConnectThread::DoConnect(binding, PumpedConnectTimeout);
    else
        binding.Connect();
}

void TNetIOHandlerStack::BindSocket(TNetSocketHandle& binding) {
    base::Fire(OnBeforeBind, this);
    binding.IPVersion = IPVersion;
    binding.AllocateSocket();
    base::Fire(OnSocketAllocated, this);
    binding.IP = BoundIP;
    binding.Port = BoundPort;
    binding.ClientPortMin = BoundPortMin;
    binding.ClientPortMax = BoundPortMax;
    // Sockets here only connect out, so the system's usual choice is to allow reuse.
    binding.Bind(ReuseSocket != TNetReuseSocket::rsFalse);
    binding.SetNagle(UseNagle);
    base::Fire(OnAfterBind, this);
}

std::string TNetIOHandlerStack::PeerAddress() {
    TNetStack& stack = TNetStack::Instance();
    // A literal address skips resolution and the resolving status.
    if (stack.IsIP(Host, IPVersion))
        return Host;
    DoStatus(TNetStatus::hsResolving, Host);
    return stack.ResolveHost(Host, IPVersion);
}

bool TNetIOHandlerStack::Readable(int milliseconds) {
    TNetSocketHandle* binding = Binding();
    if (!binding)
        throw ENetConnClosedGracefully();
    if (milliseconds == NetTimeoutDefault)
        milliseconds = NetTimeoutInfinite;
    if (!TNetAntiFreezeBase::CanPump())
        return binding->Select(milliseconds == NetTimeoutInfinite ? -1 : milliseconds);
    // A slice is at least 1 ms, even when IdleTimeOut is 0 or negative.
    const int slice = std::max(1, TNetAntiFreezeBase::Instance()->IdleTimeOut);
    // The GUI is served after every silent slice; with a limit the remaining time falls by slices.
    if (milliseconds == NetTimeoutInfinite) {
        while (!binding->Select(slice))
            TNetAntiFreezeBase::MaybePump(true);
        return true;
    }
    int remaining = milliseconds;
    // With 250 ms and 100 ms slices, two full slices are tried, then the last 50 ms.
    for (; remaining > slice; remaining -= slice) {
        if (binding->Select(slice))
            return true;
        TNetAntiFreezeBase::MaybePump(true);
    }
    const bool readable = binding->Select(remaining);
    if (!readable)
        TNetAntiFreezeBase::MaybePump(true);
    return readable;
}

int64_t TNetIOHandlerStack::ReadDataFromSource(uint8_t* buffer, int64_t count) {
    return Binding()->Receive(buffer, count);
}

int64_t TNetIOHandlerStack::WriteDataToTarget(const uint8_t* buffer, int64_t count) {
    return Binding()->Send(buffer, count);
}

// A result of -n gives code n.
int TNetIOHandlerStack::CheckForError(int64_t result) { return int(-result); }

void TNetIOHandlerStack::RaiseError(int code) { RaiseSocketError(code); }

} // namespace http
