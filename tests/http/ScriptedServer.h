#pragma once
// A loopback TCP server for the client tests. Each accepted connection plays one script: send
// given bytes, pause, wait for the test's signal, read a request head, close gracefully or reset.
// Connections are served one after another on the server's own thread.
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace http_test {

struct Step {
    enum class Kind { Send, Pause, WaitSignal, ReadRequest, Close, Reset };
    Kind What;
    std::string Bytes;
    int Milliseconds = 0;
};

Step Send(std::string bytes);
Step Pause(int milliseconds);
// Blocks the script until the test calls Signal().
Step WaitSignal();
// Reads up to and including the empty line that ends a request head; the text is kept.
Step ReadRequest();
Step Close();
// Closes with a reset (RST) instead of an orderly close.
Step Reset();

using Script = std::vector<Step>;

// One accepted connection; a TLS server derives its own to put a session between.
class ServerConnection {
public:
    explicit ServerConnection(int socket) : FSocket(socket) {}
    virtual ~ServerConnection();
    virtual void SendBytes(const std::string& bytes);
    // Some received bytes, empty when the peer closed.
    virtual std::string ReceiveSome();
    virtual void CloseGracefully();
    void Reset();

protected:
    int FSocket;
};

class ScriptedServer {
public:
    // One script per connection, in the order the connections arrive.
    explicit ScriptedServer(std::vector<Script> scripts) : ScriptedServer(std::move(scripts), true) {}
    virtual ~ScriptedServer();

    uint16_t Port() const { return FPort; }
    void Signal();
    // Waits until every script has been played.
    void Finish();
    // The request heads read so far, in order.
    std::vector<std::string> Requests() const;

protected:
    // A derived server passes start false and calls Start from its own constructor, once its
    // Accept can run.
    ScriptedServer(std::vector<Script> scripts, bool start);
    void Start();
    virtual std::unique_ptr<ServerConnection> Accept(int socket);
    // Derived servers that start themselves call this first in their destructor.
    void Stop();

private:
    void Serve();
    void Play(ServerConnection& connection, const Script& script);

    std::vector<Script> FScripts;
    int FListener = -1;
    uint16_t FPort = 0;
    std::thread FThread;
    mutable std::mutex FLock;
    std::condition_variable FSignalled;
    int FSignals = 0;
    bool FStopping = false;
    std::vector<std::string> FRequests;
};

// A port on 127.0.0.1 whose connects neither succeed nor fail: the listener's queue is full, so
// new connection attempts are left unanswered.
class UnansweredPort {
public:
    UnansweredPort();
    ~UnansweredPort();
    uint16_t Port() const { return FPort; }

private:
    int FListener;
    int FFiller;
    uint16_t FPort = 0;
};

// A port on 127.0.0.1 that refuses connects (bound, not listening).
class RefusingPort {
public:
    RefusingPort();
    ~RefusingPort();
    uint16_t Port() const { return FPort; }

private:
    int FSocket;
    uint16_t FPort = 0;
};

} // namespace http_test
