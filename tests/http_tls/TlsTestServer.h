#pragma once
// A loopback TLS server for the tests: it accepts connections one after another on 127.0.0.1,
// reads a request head, answers with fixed bytes and closes, with or without a close-notify.
#include "tests/http_tls/TestCertificates.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

struct ssl_ctx_st;
struct ssl_st;

namespace tlstest {

struct TTlsServerConfig {
    TCertificatePair Certificate;
    bool Tls10Only = false;      // speaks TLS 1.0 and nothing else
    std::string Response;        // sent as it is after the request head
    bool CloseNotify = true;     // ends the session properly before closing the socket
};

class TTlsTestServer {
public:
    explicit TTlsTestServer(TTlsServerConfig config);
    ~TTlsTestServer();
    TTlsTestServer(const TTlsTestServer&) = delete;
    TTlsTestServer& operator=(const TTlsTestServer&) = delete;

    uint16_t Port() const { return FPort; }
    // What the last client sent: its server name indication ("" when none) and its request head.
    std::string LastServerName() const;
    std::string LastRequest() const;
    // The protocol version of the last session ("TLSv1.3", ...).
    std::string LastProtocol() const;
    int CompletedHandshakes() const { return FHandshakes; }

private:
    void Run();
    void Serve(int socket);
    static int NoteServerName(::ssl_st* ssl, int* alert, void* self);

    TTlsServerConfig FConfig;
    ::ssl_ctx_st* FContext = nullptr;
    int FListener = -1;
    std::atomic<int> FClient{-1}; // the connection being served
    uint16_t FPort = 0;
    mutable std::mutex FLock;
    std::string FLastServerName;
    std::string FLastRequest;
    std::string FLastProtocol;
    std::atomic<int> FHandshakes{0};
    std::thread FThread;
};

} // namespace tlstest
