#pragma once
#include "http/NetSSLCallbacks.h"
#include "http/NetSSLCipher.h"
#include "http/NetSSLContext.h"

#include <memory>
#include <string>

namespace http {

// One TLS session over a connected socket.
class TNetSSLSocket {
public:
    TNetSSLSocket(TNetSSLCallbacks& parent, TNetSSLContext& context) : FParent(parent), FContext(context) {}
    // Ends the session with a close-notify and frees it.
    ~TNetSSLSocket();
    TNetSSLSocket(const TNetSSLSocket&) = delete;
    TNetSSLSocket& operator=(const TNetSSLSocket&) = delete;

    // The client handshake. hostName goes out as the server name; when the context verifies the
    // peer, the certificate must also be made out to that name.
    void Connect(int socket, const std::string& hostName);
    void Accept(int socket);

    // Byte counts; 0 when the peer ended the session properly; a negative result for a failure,
    // for SSLError.
    int Recv(void* buffer, int size);
    int Send(const void* data, int size);
    // Decrypted bytes waiting in the session.
    int Pending() const;
    // After the socket turned readable: whether what came carries data (or ends the session)
    // rather than records the session takes for itself; never waits for more bytes.
    bool DataArrived();
    // The session's error code for a result of Recv or Send.
    int SSLError(int result) const;
    // errno as the last failed Recv or Send left it.
    int LastSystemError() const { return FLastSystemError; }

    TNetSSLCallbacks& Parent() const { return FParent; }
    const TNetSSLContext& Context() const { return FContext; }
    ossl::SSL* Handle() const { return FSSL; }
    const std::string& HostName() const { return FHostName; }
    TNetSSLCipher& Cipher();
    // The server's certificate, none when it sent none.
    TNetX509* PeerCert();

private:
    void NewSession(int socket);

    TNetSSLCallbacks& FParent;
    TNetSSLContext& FContext;
    ossl::SSL* FSSL = nullptr;
    std::string FHostName;
    int FLastSystemError = 0;
    std::unique_ptr<TNetSSLCipher> FCipher;
    std::unique_ptr<TNetX509> FPeerCert;
};

} // namespace http
