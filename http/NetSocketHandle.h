#pragma once
// One OS socket with its local and peer addresses. Closing and the address update after a
// connect happen under one lock, since the connect may run on another thread.
#include "http/NetStack.h"

#include <cstdint>
#include <mutex>
#include <string>

namespace http {

class TNetSocketHandle {
public:
    TNetSocketHandle() = default;
    ~TNetSocketHandle() { CloseSocket(); }
    TNetSocketHandle(const TNetSocketHandle&) = delete;
    TNetSocketHandle& operator=(const TNetSocketHandle&) = delete;

    void AllocateSocket();
    bool HandleAllocated() const { return FHandle != platform::InvalidSocket; }
    platform::TSocket Handle() const { return FHandle; }

    // Binds to IP and Port, or to the first free port of the client port range when one is set.
    void Bind(bool reuseAddress);
    void SetNagle(bool useNagle);
    // Connects to PeerIP/PeerPort; blocks.
    void Connect();
    // Ends a pending connect or transfer from another thread; the socket stays allocated.
    void Shutdown();
    void CloseSocket();

    // Readable within the time-out (negative: no limit). Raises ENetConnClosedGracefully when the
    // socket is no longer allocated.
    bool Select(int milliseconds);
    // Raw results: a count, 0 at the peer's close, or a negative Winsock code.
    int64_t Receive(uint8_t* buffer, int64_t count);
    int64_t Send(const uint8_t* buffer, int64_t count);

    TNetIPVersion IPVersion = TNetIPVersion::Net_IPv4;
    std::string IP;
    uint16_t Port = 0;
    std::string PeerIP;
    uint16_t PeerPort = 0;
    uint16_t ClientPortMin = 0;
    uint16_t ClientPortMax = 0;

private:
    void UpdateBindingLocal();
    void UpdateBindingPeer();

    platform::TSocket FHandle = platform::InvalidSocket;
    std::recursive_mutex FCloseLock;
};

} // namespace http
