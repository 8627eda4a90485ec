#pragma once
// The client side of a connection: where to connect and how, and the connect itself.
#include "http/NetStack.h"
#include "http/NetTCPConnection.h"

#include <string>

namespace http {

class TNetTCPClientCustom : public TNetTCPConnection {
public:
    // Raises when already connected or without Host or Port; on failure the transport is closed
    // and, when the connection made it, released.
    void Connect();

    std::string Host;
    uint16_t Port = 0;
    TNetIPVersion IPVersion = TNetIPVersion::Net_IPv4;
    int ConnectTimeout = 0;
    int ReadTimeout = -1;
    std::string BoundIP;
    uint16_t BoundPort = 0;
    uint16_t BoundPortMin = 0;
    uint16_t BoundPortMax = 0;
    TNetReuseSocket ReuseSocket = TNetReuseSocket::rsOSDependent;
    bool UseNagle = true;
    // Where to go when it differs from Host (kept for transports that tunnel).
    std::string Destination;

    base::TNotifyEvent OnBeforeBind;
    base::TNotifyEvent OnAfterBind;
    base::TNotifyEvent OnSocketAllocated;

private:
    void CopySettingsToIOHandler();
};

class TNetTCPClient : public TNetTCPClientCustom {};

} // namespace http
