#include "ScriptedServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace http_test {
namespace {

int BoundSocket(uint16_t& port) {
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (s < 0 || ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0)
        throw std::runtime_error("test server cannot bind");
    socklen_t length = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &length);
    port = ntohs(a.sin_port);
    return s;
}

} // namespace

Step Send(std::string bytes) { return {Step::Kind::Send, std::move(bytes)}; }
Step Pause(int milliseconds) { return {Step::Kind::Pause, {}, milliseconds}; }
Step WaitSignal() { return {Step::Kind::WaitSignal, {}}; }
Step ReadRequest() { return {Step::Kind::ReadRequest, {}}; }
Step Close() { return {Step::Kind::Close, {}}; }
Step Reset() { return {Step::Kind::Reset, {}}; }

ServerConnection::~ServerConnection() {
    if (FSocket >= 0)
        ::close(FSocket);
}

void ServerConnection::SendBytes(const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(FSocket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return;
        sent += size_t(n);
    }
}

std::string ServerConnection::ReceiveSome() {
    char buffer[4096];
    const ssize_t n = ::recv(FSocket, buffer, sizeof buffer, 0);
    return n > 0 ? std::string(buffer, size_t(n)) : std::string();
}

void ServerConnection::CloseGracefully() {
    ::shutdown(FSocket, SHUT_WR);
    // Wait for the client's close, so that no unread request bytes turn the close into a reset;
    // a client that keeps its connection open is given up on after a while.
    const timeval limit{5, 0};
    ::setsockopt(FSocket, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    while (!ReceiveSome().empty()) {
    }
    ::close(FSocket);
    FSocket = -1;
}

void ServerConnection::Reset() {
    const linger abort{1, 0};
    ::setsockopt(FSocket, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
    ::close(FSocket);
    FSocket = -1;
}

ScriptedServer::ScriptedServer(std::vector<Script> scripts, bool start) : FScripts(std::move(scripts)) {
    FListener = BoundSocket(FPort);
    ::listen(FListener, 8);
    if (start)
        Start();
}

ScriptedServer::~ScriptedServer() {
    Stop();
    ::close(FListener);
}

void ScriptedServer::Start() { FThread = std::thread([this] { Serve(); }); }

void ScriptedServer::Stop() {
    {
        std::lock_guard lock(FLock);
        FStopping = true;
    }
    FSignalled.notify_all();
    ::shutdown(FListener, SHUT_RDWR);
    if (FThread.joinable())
        FThread.join();
}

void ScriptedServer::Finish() {
    if (FThread.joinable())
        FThread.join();
}

void ScriptedServer::Signal() {
    {
        std::lock_guard lock(FLock);
        ++FSignals;
    }
    FSignalled.notify_all();
}

std::vector<std::string> ScriptedServer::Requests() const {
    std::lock_guard lock(FLock);
    return FRequests;
}

std::unique_ptr<ServerConnection> ScriptedServer::Accept(int socket) {
    return std::make_unique<ServerConnection>(socket);
}

void ScriptedServer::Serve() {
    for (const Script& script : FScripts) {
        const int socket = ::accept4(FListener, nullptr, nullptr, SOCK_CLOEXEC);
        if (socket < 0)
            return;
        Play(*Accept(socket), script);
    }
}

void ScriptedServer::Play(ServerConnection& connection, const Script& script) {
    std::string pending; // received bytes beyond the last request head
    for (const Step& step : script) {
        switch (step.What) {
        case Step::Kind::Send:
            connection.SendBytes(step.Bytes);
            break;
        case Step::Kind::Pause:
            std::this_thread::sleep_for(std::chrono::milliseconds(step.Milliseconds));
            break;
        case Step::Kind::WaitSignal: {
            std::unique_lock lock(FLock);
            FSignalled.wait(lock, [this] { return FSignals > 0 || FStopping; });
            if (FSignals > 0)
                --FSignals;
            break;
        }
        case Step::Kind::ReadRequest: {
            size_t end;
            while ((end = pending.find("\r\n\r\n")) == std::string::npos) {
                const std::string more = connection.ReceiveSome();
                if (more.empty())
                    break;
                pending += more;
            }
            const size_t length = end == std::string::npos ? pending.size() : end + 4;
            std::lock_guard lock(FLock);
            FRequests.push_back(pending.substr(0, length));
            pending.erase(0, length);
            break;
        }
        case Step::Kind::Close:
            connection.CloseGracefully();
            return;
        case Step::Kind::Reset:
            connection.Reset();
            return;
        }
    }
}

UnansweredPort::UnansweredPort() {
    FListener = BoundSocket(FPort);
    ::listen(FListener, 0);
    // The one queued connection fills the backlog; the kernel drops the SYNs of later ones.
    FFiller = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(FPort);
    ::connect(FFiller, reinterpret_cast<sockaddr*>(&a), sizeof a);
}

UnansweredPort::~UnansweredPort() {
    ::close(FFiller);
    ::close(FListener);
}

RefusingPort::RefusingPort() { FSocket = BoundSocket(FPort); }

RefusingPort::~RefusingPort() { ::close(FSocket); }

} // namespace http_test
