/*
 * Runs a TLS server on a background thread that handles one connection at a time. The constructor
 * loads the certificate and key into an SSL context and binds a loopback socket to a port chosen
 * by the kernel. It then starts Run, which accepts connections and hands each socket to Serve.
 * Serve does the handshake, reads up to the blank line that ends the request head, writes the
 * fixed response and, if configured, sends close-notify. The server name, protocol and request are
 * stored under FLock for the test thread to read. The destructor shuts the sockets down so the
 * thread can finish before join.
 */
#include "tests/http_tls/TlsTestServer.h"

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <stdexcept>

namespace tlstest {
namespace {

void Check(bool ok, const char* what) {
    if (!ok)
        throw std::runtime_error(std::string("TLS test server: ") + what);
}

} // namespace

TTlsTestServer::TTlsTestServer(TTlsServerConfig config) : FConfig(std::move(config)) {
    FContext = SSL_CTX_new(TLS_server_method());
    Check(FContext != nullptr, "context");
    Check(SSL_CTX_use_certificate_file(FContext, FConfig.Certificate.CertFile.c_str(), SSL_FILETYPE_PEM) == 1,
          "certificate");
    Check(SSL_CTX_use_PrivateKey_file(FContext, FConfig.Certificate.KeyFile.c_str(), SSL_FILETYPE_PEM) == 1, "key");
    if (FConfig.Tls10Only) {
        // The library refuses TLS 1.0 above security level 0.
        SSL_CTX_set_security_level(FContext, 0);
        // Setting both the minimum and the maximum to TLS1_VERSION pins the version, so a client
        // that refuses TLS 1.0 fails the handshake.
        SSL_CTX_set_min_proto_version(FContext, TLS1_VERSION);
        SSL_CTX_set_max_proto_version(FContext, TLS1_VERSION);
    }
    // Noted when the hello comes in, before the client can finish its side of the handshake.
    SSL_CTX_set_tlsext_servername_callback(FContext, NoteServerName);
    // The static callback receives this pointer so that it can record the name in this server
    // object.
    SSL_CTX_set_tlsext_servername_arg(FContext, this);
    FListener = ::socket(AF_INET, SOCK_STREAM, 0);
    Check(FListener >= 0, "socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // The port stays 0, so bind picks a free ephemeral port, and getsockname below reads that port
    // back.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    Check(::bind(FListener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0, "bind");
    Check(::listen(FListener, 8) == 0, "listen");
    socklen_t length = sizeof address;
    ::getsockname(FListener, reinterpret_cast<sockaddr*>(&address), &length);
    FPort = ntohs(address.sin_port);
    FThread = std::thread([this] { Run(); });
}

TTlsTestServer::~TTlsTestServer() {
    // Wakes the blocked accept and ends a connection whose client has stopped talking.
    ::shutdown(FListener, SHUT_RDWR);
    // FClient is atomic because the server thread writes it while the destructor reads it. The
    // value -1 means no connection is open.
    const int client = FClient.load();
    if (client >= 0)
        ::shutdown(client, SHUT_RDWR);
    // The join must come before the listener is closed and the context is freed, because Serve
    // uses both.
    FThread.join();
    ::close(FListener);
    SSL_CTX_free(FContext);
}

std::string TTlsTestServer::LastServerName() const {
    std::lock_guard guard(FLock);
    return FLastServerName;
}

std::string TTlsTestServer::LastProtocol() const {
    std::lock_guard guard(FLock);
    return FLastProtocol;
}

std::string TTlsTestServer::LastRequest() const {
    std::lock_guard guard(FLock);
    return FLastRequest;
}

int TTlsTestServer::NoteServerName(SSL* ssl, int*, void* self) {
    auto* server = static_cast<TTlsTestServer*>(self);
    const char* name = SSL_get_servername(ssl, TLSEXT_NAMETYPE_host_name);
    std::lock_guard guard(server->FLock);
    server->FLastServerName = name ? name : "";
    return SSL_TLSEXT_ERR_OK;
}

void TTlsTestServer::Run() {
    // A client that has gone makes the library's writes raise SIGPIPE for this thread; the write's
    // failure is enough.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    for (;;) {
        int socket = ::accept(FListener, nullptr, nullptr);
        // accept fails once the destructor has shut down the listener, and that failure is the
        // only way the loop ends.
        if (socket < 0)
            return;
        timeval timeout{5, 0}; // a client that stalls never blocks the server for good
        ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        // FClient is published before Serve so that the destructor can break a connection that is
        // blocked in a read.
        FClient = socket;
        Serve(socket);
        FClient = -1;
        ::close(socket);
    }
}

void TTlsTestServer::Serve(int socket) {
    std::unique_ptr<SSL, decltype(&SSL_free)> ssl(SSL_new(FContext), SSL_free);
    SSL_set_fd(ssl.get(), socket);
    {
        std::lock_guard guard(FLock);
        // The name is cleared before the handshake so that a client sending no server name reads
        // back as "" and not as the previous client's name.
        FLastServerName.clear();
    }
    // A failed handshake records no protocol, does not increase FHandshakes and sends nothing.
    // Clearing the error queue keeps stale errors from affecting later calls on this thread.
    if (SSL_accept(ssl.get()) != 1) {
        ERR_clear_error();
        return;
    }
    {
        std::lock_guard guard(FLock);
        FLastProtocol = SSL_get_version(ssl.get());
    }
    ++FHandshakes;
    std::string request;
    char buffer[4096];
    // Reads until the CRLF CRLF that ends the head, or stops early on close, error or the receive
    // timeout and keeps whatever arrived. Bytes that follow the head in the same read are kept in
    // request as well.
    while (request.find("\r\n\r\n") == std::string::npos) {
        int n = SSL_read(ssl.get(), buffer, sizeof buffer);
        if (n <= 0)
            break;
        request.append(buffer, n);
    }
    {
        std::lock_guard guard(FLock);
        FLastRequest = request;
    }
    // Keeps writing until every response byte is sent or a write fails, advancing by each write's
    // count.
    for (size_t sent = 0; sent < FConfig.Response.size();) {
        int n = SSL_write(ssl.get(), FConfig.Response.data() + sent, static_cast<int>(FConfig.Response.size() - sent));
        if (n <= 0)
            break;
        sent += n;
    }
    // Without CloseNotify the socket is simply closed, so the client sees the connection end with
    // no TLS close-notify.
    if (FConfig.CloseNotify)
        SSL_shutdown(ssl.get());
    ERR_clear_error();
}

} // namespace tlstest
