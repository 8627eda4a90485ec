#pragma once
// The TLS transport over the run-time loaded library: a TCP connect, then the TLS handshake with
// the server's name, then every byte through the session.
#include "http/NetSSLCallbacks.h"
#include "http/NetSSLContext.h"
#include "http/NetSSLIOHandlerSocketBase.h"
#include "http/NetSSLOptions.h"
#include "http/NetSSLSocket.h"

#include <functional>
#include <memory>
#include <string>

namespace http {

class TNetSSLIOHandlerSocketOpenSSL;

using TNetStatusInfoEvent = std::function<void(const std::string& AMsg)>;
using TNetStatusInfoExEvent =
    std::function<void(base::TObject* ASender, const ossl::SSL* AsslSocket, int AWhere, int Aret,
                       const std::string& AType, const std::string& AMsg)>;
using TNetPasswordEvent = std::function<void(std::string& Password)>;
using TNetPasswordExEvent = std::function<void(base::TObject* ASender, std::string& VPassword, bool AIsWrite)>;
using TNetVerifyPeerEvent = std::function<bool(TNetX509& Certificate, bool AOk, int ADepth, int AError)>;
using TNetSSLBeforeConnectEvent = std::function<void(TNetSSLIOHandlerSocketOpenSSL& ASender)>;

class TNetSSLIOHandlerSocketOpenSSL : public TNetSSLIOHandlerSocketBase, private TNetSSLCallbacks {
public:
    // Ends the session and frees the context (unless a peer), then closes the socket. The options
    // stay; the next connect makes a new context and session.
    void Close() override;
    void SetPassThrough(bool value) override;

    TNetSSLOptions& SSLOptions() { return FSSLOptions; }
    // The session, while one is open.
    TNetSSLSocket* SSLSocket() const { return FSSLSocket.get(); }
    TNetSSLContext* SSLContext() const { return FSSLContext.get(); }

    TNetStatusInfoEvent OnStatusInfo;
    TNetStatusInfoExEvent OnStatusInfoEx;
    TNetPasswordEvent OnGetPassword;
    TNetPasswordExEvent OnGetPasswordEx;
    TNetVerifyPeerEvent OnVerifyPeer;
    TNetSSLBeforeConnectEvent OnBeforeConnect;

protected:
    void ConnectClient() override;
    // Readable when the session holds decrypted bytes, or when bytes that arrive carry data.
    bool Readable(int milliseconds) override;
    int64_t RecvEnc(uint8_t* buffer, int64_t count) override;
    int64_t SendEnc(const uint8_t* buffer, int64_t count) override;
    int CheckForError(int64_t result) override;
    [[noreturn]] void RaiseError(int code) override;

    bool FIsPeer = false;

private:
    void CreateContext();
    // The handshake over the connected socket.
    void OpenEncodedConnection();
    std::string HandshakeHostName() const;

    TNetSSLCallbacks& Callbacks() { return *this; }
    std::string GetPassword(bool isWrite) override;
    void StatusInfo(const ossl::SSL* ssl, int where, int ret, const std::string& message) override;
    bool VerifyPeer(TNetX509& certificate, bool ok, int depth, int error) override;

    TNetSSLOptions FSSLOptions;
    std::unique_ptr<TNetSSLContext> FSSLContext;
    std::unique_ptr<TNetSSLSocket> FSSLSocket; // after the context: it is freed first
};

} // namespace http
