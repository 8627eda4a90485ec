#pragma once
// The plain TCP transport: opens by resolving and connecting its socket (on a connect thread
// when a time-out applies) and moves bytes with the stack's socket calls.
#include "http/NetIOHandlerSocket.h"

namespace http {

class TNetIOHandlerStack : public TNetIOHandlerSocket {
public:
    // Marks the transport opened and, when Host and Port are set, connects it.
    void Open() override;

    // The connect's limit when ConnectTimeout is 0 and the GUI is pumped.
    static constexpr int PumpedConnectTimeout = 120000;

protected:
    // Binds, resolves and connects the fresh socket; a TLS transport adds its handshake.
    virtual void ConnectClient();

    bool Readable(int milliseconds) override;
    int64_t ReadDataFromSource(uint8_t* buffer, int64_t count) override;
    int64_t WriteDataToTarget(const uint8_t* buffer, int64_t count) override;
    int CheckForError(int64_t result) override;
    [[noreturn]] void RaiseError(int code) override;

private:
    void BindSocket(TNetSocketHandle& binding);
    std::string PeerAddress();
};

} // namespace http
