/*
 * Implements the client connect: checks the preconditions, obtains a transport when none is set,
 * copies the client's settings onto it and opens it. The copy runs before Open on every connect,
 * so changes to Host, Port or the bind fields take effect at the next Connect.
 */
#include "http/NetTCPClient.h"

#include "http/NetExceptions.h"
#include "http/NetIOHandlerRegistry.h"
#include "http/NetIOHandlerSocket.h"

namespace http {

void TNetTCPClientCustom::Connect() {
    if (Connected())
        throw ENetAlreadyConnected();
    if (Host.empty())
        throw ENetHostRequired();
    if (Port == 0)
        throw ENetPortRequired();
    // With no transport, the registry's default is made and owned by the connection; the second
    // check catches a registry that returns none.
    if (!IOHandler())
        SetManagedIOHandler(TNetIOHandlerRegistry::MakeDefault());
    if (!IOHandler())
        throw ENetIOHandlerPropInvalid();
    CopySettingsToIOHandler();
    try {
        IOHandler()->Open();
        DoStatus(TNetStatus::hsConnected);
        base::Fire(OnConnected, this);
    } catch (...) {
        // Closes the transport, and detaches and frees it only when the connection made it; a
        // caller-set transport stays attached. The exception then goes on to the caller.
        if (IOHandler()) {
            IOHandler()->Close();
            ReleaseManagedIOHandler();
        }
        throw;
    }
}

void TNetTCPClientCustom::CopySettingsToIOHandler() {
    TNetIOHandler& handler = *IOHandler();
    // An empty Destination keeps whatever the transport already had.
    if (!Destination.empty())
        handler.Destination = Destination;
    handler.Port = Port;
    handler.Host = Host;
    handler.ReadTimeout = ReadTimeout;
    handler.ConnectTimeout = ConnectTimeout;
    // Bind address, port range, IP version, Nagle and the socket events exist only on a socket
    // transport.
    if (TNetIOHandlerSocket* socket = Socket()) {
        socket->BoundIP = BoundIP;
        socket->BoundPort = BoundPort;
        socket->BoundPortMin = BoundPortMin;
        socket->BoundPortMax = BoundPortMax;
        socket->IPVersion = IPVersion;
        socket->ReuseSocket = ReuseSocket;
        socket->UseNagle = UseNagle;
        socket->OnBeforeBind = OnBeforeBind;
        socket->OnAfterBind = OnAfterBind;
        socket->OnSocketAllocated = OnSocketAllocated;
    }
}

} // namespace http
