/*
 * Tests TNetTCPClient connecting to local scripted servers. It covers numbered socket errors,
 * precondition errors, the order of status events, time-outs measured in pump steps, an abort
 * raised from a pump, and who keeps the transport. Each failing connect must leave the client
 * disconnected and, unless the caller supplied it, without a transport.
 */
#include "FakeMessagePump.h"
#include "ScriptedServer.h"
#include "http/NetAntiFreeze.h"
#include "http/NetExceptions.h"
#include "http/NetIOHandlerStack.h"
#include "http/NetTCPClient.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace http;
using namespace http_test;

namespace {

// A refused port gives code 10061, and an unresolvable name gives 11001. Each message is "Socket
// Error # " with the code, then CR LF and the text.
TEST(Connect, SocketFailuresCarryTheirCodeAndTextAndReleaseTheTransport) {
    RefusingPort refusing;
    struct Case {
        std::string Host;
        uint16_t Port;
        int Code;
        std::string Message;
    };
    const Case cases[] = {
        {"127.0.0.1", refusing.Port(), 10061, "Socket Error # 10061\r\nConnection refused."},
        {"no-such-host.invalid", 80, 11001, "Socket Error # 11001\r\nHost not found."},
    };
    for (const Case& k : cases) {
        TNetTCPClient client;
        client.Host = k.Host;
        client.Port = k.Port;
        try {
            client.Connect();
            FAIL() << k.Host << " connected";
        } catch (const ENetSocketError& e) {
            EXPECT_EQ(e.LastError(), k.Code);
            EXPECT_EQ(e.Message(), k.Message);
        }
        // The transport made for the attempt is released on failure.
        EXPECT_EQ(client.IOHandler(), nullptr);
        EXPECT_FALSE(client.Connected());
    }
}

TEST(Connect, PreconditionsRaiseTheirOwnErrors) {
    // The server keeps the connection open until Signal, so the second Connect finds it still
    // connected.
    ScriptedServer server({{WaitSignal(), Close()}});
    TNetTCPClient client;
    // Host is checked before Port.
    EXPECT_THROW(client.Connect(), ENetHostRequired);
    client.Host = "127.0.0.1";
    EXPECT_THROW(client.Connect(), ENetPortRequired);
    client.Port = server.Port();
    client.Connect();
    EXPECT_TRUE(client.Connected());
    try {
        client.Connect();
        FAIL();
    } catch (const ENetAlreadyConnected& e) {
        EXPECT_EQ(e.Message(), "Already connected.");
    }
    server.Signal();
}

TEST(Connect, StatusEventsFollowTheConnectionsLife) {
    ScriptedServer server({{WaitSignal(), Close()}});
    TNetTCPClient client;
    std::vector<std::string> texts;
    // The status texts record each stage in order. "localhost" appears already resolved in the
    // Connecting text.
    client.OnStatus = [&](base::TObject*, TNetStatus, const base::AnsiString& text) { texts.push_back(text); };
    int connected = 0, disconnected = 0;
    client.OnConnected = [&](base::TObject*) { ++connected; };
    client.OnDisconnected = [&](base::TObject*) { ++disconnected; };
    client.Host = "localhost";
    client.Port = server.Port();
    client.Connect();
    client.Disconnect();
    // The second call changes nothing, so each of the connected and disconnected events fires
    // once.
    client.Disconnect(); // a closed transport posts nothing more
    EXPECT_EQ(texts, (std::vector<std::string>{"Resolving hostname localhost.", "Connecting to 127.0.0.1.", "Connected.",
                                              "Disconnecting.", "Disconnected."}));
    EXPECT_EQ(connected, 1);
    EXPECT_EQ(disconnected, 1);
    server.Signal();
}

TEST(Connect, UnansweredConnectPumpsEveryStepAndTimesOut) {
    // The wait step is 125 ms or the pump's idle time-out when smaller; the time left falls by
    // whole steps, so the number of pumps follows from the settings.
    struct Case {
        int IdleTimeOut, ConnectTimeout, Pumps;
    };
    UnansweredPort unanswered;
    // With idle 250, the step is 125; the time left runs 600, 475, 350, 225, 100, which makes 5
    // pumps. With idle 50, the step is 50; it runs 200, 150, 100, 50, which makes 4.
    for (const Case& k : {Case{250, 600, 5}, Case{50, 200, 4}}) {
        FakeMessagePump gui;
        base::ServiceScope<base::MessagePump> scope(gui);
        TNetAntiFreeze antiFreeze;
        antiFreeze.IdleTimeOut = k.IdleTimeOut;
        TNetTCPClient client;
        client.Host = "127.0.0.1";
        client.Port = unanswered.Port();
        client.ConnectTimeout = k.ConnectTimeout;
        try {
            client.Connect();
            FAIL() << "connected to a full queue";
        } catch (const ENetConnectTimeout& e) {
            EXPECT_EQ(e.Message(), "Connect timed out.");
        }
        EXPECT_EQ(gui.Pumps, k.Pumps) << k.IdleTimeOut << " " << k.ConnectTimeout;
        EXPECT_EQ(client.IOHandler(), nullptr);
    }
}

// The error thrown on the second pump leaves Connect unchanged after exactly 2 pumps, and the
// transport is released.
TEST(Connect, ClosingTheProgramDuringAPumpedConnectEndsItAtOnce) {
    // Without a time-out of its own the connect waits up to 120 s while the GUI is pumped; an error
    // raised by a message handler (the user closing the program) must end it, thread included.
    UnansweredPort unanswered;
    FakeMessagePump gui;
    base::ServiceScope<base::MessagePump> scope(gui);
    TNetAntiFreeze antiFreeze;
    gui.OnPump = [](int pump) {
        if (pump == 2)
            throw std::runtime_error("closing");
    };
    TNetTCPClient client;
    client.Host = "127.0.0.1";
    client.Port = unanswered.Port();
    EXPECT_THROW(client.Connect(), std::runtime_error);
    EXPECT_EQ(gui.Pumps, 2);
    EXPECT_EQ(client.IOHandler(), nullptr);
}

TEST(Connect, TransportAssignedByTheCallerIsKeptAfterAFailureAndReportsWorkToTheConnection) {
    RefusingPort refusing;
    TNetIOHandlerStack transport;
    TNetTCPClient client;
    // Assigning the transport makes the client its work target.
    client.SetIOHandler(&transport);
    EXPECT_EQ(transport.WorkTarget(), &client);
    client.Host = "127.0.0.1";
    client.Port = refusing.Port();
    EXPECT_THROW(client.Connect(), ENetSocketError);
    // A transport the caller assigned stays after the failure, but stays closed.
    EXPECT_EQ(client.IOHandler(), &transport);
    EXPECT_FALSE(transport.Opened());
    // Clearing it also clears the transport's work target.
    client.SetIOHandler(nullptr);
    EXPECT_EQ(transport.WorkTarget(), nullptr);
}

} // namespace
