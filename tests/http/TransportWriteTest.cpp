/*
 * Checks how the client's IO handler sends data. Buffered writes are held until the buffer is
 * closed or a threshold is reached, unbuffered writes go out one by one, and streams are sent from
 * their start or from their position. A write to a reset peer raises a socket error. Writer
 * records the running totals that OnWork reports, and the server records each request it reads;
 * tests compare those after Disconnect and Finish.
 */
#include "ScriptedServer.h"
#include "base/MemoryStream.h"
#include "http/NetExceptions.h"
#include "http/NetTCPClient.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace http;
using namespace http_test;

namespace {

// A connected client whose sends are counted: an outer write work stays open so that every send
// fires one work event with the running total.
struct Writer {
    explicit Writer(const ScriptedServer& server) {
        Client.Host = "127.0.0.1";
        Client.Port = server.Port();
        Client.Connect();
        Client.OnWork = [this](base::TObject*, TWorkMode mode, int64_t count) {
            if (mode == TWorkMode::wmWrite)
                Sends.push_back(count);
        };
        Client.BeginWork(TWorkMode::wmWrite);
    }
    TNetIOHandler& IO() { return *Client.IOHandler(); }
    TNetTCPClient Client;
    std::vector<int64_t> Sends;
};

TEST(TransportWrite, WriteBufferSendsTheHeadInOnePiece) {
    ScriptedServer server({{ReadRequest(), ReadRequest(), Close()}});
    Writer w(server);
    w.IO().WriteBufferOpen();
    w.IO().WriteLn("GET /a HTTP/1.1");
    w.IO().WriteLn("Host: x");
    w.IO().WriteLn("");
    EXPECT_TRUE(w.Sends.empty());
    w.IO().WriteBufferClose();
    EXPECT_FALSE(w.IO().WriteBufferingActive());
    // 28 is the three lines with their CRLFs, 17 + 9 + 2, sent as one piece.
    EXPECT_EQ(w.Sends, (std::vector<int64_t>{28}));
    w.IO().WriteLn("GET /\xE9 HTTP/1.1"); // protocol text goes out as 7-bit
    w.IO().WriteLn("");
    EXPECT_EQ(w.Sends, (std::vector<int64_t>{28, 45, 47})); // unbuffered: one send per write
    w.Client.Disconnect();
    server.Finish();
    // Finish after Disconnect lets the server's script end before its recorded requests are read.
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0], "GET /a HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_EQ(requests[1], "GET /? HTTP/1.1\r\n\r\n");
}

TEST(TransportWrite, ThresholdFlushesWholePiecesAndCancelDropsTheRest) {
    ScriptedServer server({{ReadRequest(), Close()}});
    Writer w(server);
    w.IO().WriteBufferOpen(10);
    w.IO().Write(std::string(25, 'x'));
    // With a threshold of 10, writing 25 bytes flushes two whole pieces of 10, reported as totals
    // 10 and 20; the last 5 bytes stay buffered.
    EXPECT_EQ(w.Sends, (std::vector<int64_t>{10, 20}));
    // Cancel drops the 5 buffered bytes and ends buffering. The next write goes out directly, so
    // the server sees 20 x's and then the blank line.
    w.IO().WriteBufferCancel();
    w.IO().Write("\r\n\r\n");
    w.Client.Disconnect();
    server.Finish();
    EXPECT_EQ(server.Requests(), (std::vector<std::string>{std::string(20, 'x') + "\r\n\r\n"}));
}

// The first Write sends the stream from its start, all 70004 bytes. With -1, the second sends from
// the position, the last 10 bytes, so each work begin receives its own size.
TEST(TransportWrite, StreamIsSentWholeFromItsStartOrFromItsPosition) {
    std::string body(70000, 'b');
    body += "\r\n\r\n";
    ScriptedServer server({{ReadRequest(), ReadRequest(), Close()}});
    TNetTCPClient client;
    client.Host = "127.0.0.1";
    client.Port = server.Port();
    client.Connect();
    std::vector<int64_t> begins;
    int64_t lastCount = 0;
    client.OnWorkBegin = [&](base::TObject*, TWorkMode, int64_t max) { begins.push_back(max); };
    client.OnWork = [&](base::TObject*, TWorkMode, int64_t count) { lastCount = count; };
    base::TMemoryStream stream;
    stream.WriteBuffer(body.data(), int64_t(body.size()));
    client.IOHandler()->Write(stream);
    EXPECT_EQ(lastCount, int64_t(body.size()));
    stream.SetPosition(int64_t(body.size()) - 10);
    client.IOHandler()->Write(stream, -1);
    client.Disconnect();
    server.Finish();
    EXPECT_EQ(begins, (std::vector<int64_t>{int64_t(body.size()), 10}));
    EXPECT_TRUE(server.Requests() == (std::vector<std::string>{body, body.substr(body.size() - 10)}));
}

// The peer resets at once, and the writes are repeated up to 1000 times so that a send meets the
// reset. Any of the codes 10053, 10054 or 10058 is accepted. After the raise, the handler counts
// as closed and the client is disconnected.
TEST(TransportWrite, WritingToAResetPeerRaisesTheSocketErrorAndCloses) {
    ScriptedServer server({{Reset()}});
    TNetTCPClient client;
    client.Host = "127.0.0.1";
    client.Port = server.Port();
    client.Connect();
    const std::string data(4096, 'd');
    try {
        for (int i = 0; i < 1000; ++i)
            client.IOHandler()->Write(data);
        FAIL() << "writes to a reset peer succeeded";
    } catch (const ENetSocketError& e) {
        EXPECT_TRUE(e.LastError() == 10053 || e.LastError() == 10054 || e.LastError() == 10058) << e.LastError();
    }
    EXPECT_TRUE(client.IOHandler()->ClosedGracefully());
    EXPECT_FALSE(client.Connected());
}

} // namespace
