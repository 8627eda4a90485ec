/*
 * Drives TNetTCPClient's IO handler against a ScriptedServer that follows a script of sends,
 * pauses, waits for a signal, closes and resets. It checks line reads, counted and until-close
 * stream reads, discards, and the message pumping done while a TNetAntiFreeze exists. Connected
 * opens a client on the server's port, and WorkRecord hooks the client's work events to record
 * each begin's maximum, each running count and the number of ends. Tests that need pumping install
 * a FakeMessagePump through a ServiceScope before creating the anti-freeze, and use its pump count
 * or OnPump hook to time the server's Signal.
 */
#include "FakeMessagePump.h"
#include "ScriptedServer.h"
#include "base/MemoryStream.h"
#include "http/NetAntiFreeze.h"
#include "http/NetExceptions.h"
#include "http/NetTCPClient.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace http;
using namespace http_test;

namespace {

// Connects in its constructor, so each test starts with an open client whose IO handler IO()
// returns.
struct Connected {
    explicit Connected(const ScriptedServer& server) {
        Client.Host = "127.0.0.1";
        Client.Port = server.Port();
        Client.Connect();
    }
    TNetIOHandler& IO() { return *Client.IOHandler(); }
    TNetTCPClient Client;
};

// Builds count bytes cycling through 26 letters from first; for example, Bytes(28) is a to z
// followed by "ab". The pattern makes a misplaced or dropped chunk show up in comparisons.
std::string Bytes(size_t count, char first = 'a') {
    std::string text(count, ' ');
    for (size_t i = 0; i < count; ++i)
        text[i] = char(first + i % 26);
    return text;
}

// Copies the stream's whole content from its start, whatever its position, into a string.
std::string Content(base::TMemoryStream& stream) {
    return std::string(reinterpret_cast<const char*>(stream.Memory()), size_t(stream.Size()));
}

// Begins holds the max passed to each OnWorkBegin, Counts each running total from OnWork, and Ends
// the number of OnWorkEnd calls.
struct WorkRecord {
    explicit WorkRecord(TNetComponent& component) {
        component.OnWorkBegin = [this](base::TObject*, TWorkMode, int64_t max) { Begins.push_back(max); };
        component.OnWork = [this](base::TObject*, TWorkMode, int64_t count) { Counts.push_back(count); };
        component.OnWorkEnd = [this](base::TObject*, TWorkMode) { ++Ends; };
    }
    std::vector<int64_t> Begins;
    std::vector<int64_t> Counts;
    int Ends = 0;
};

TEST(TransportLines, TerminatorsAndPiecesGiveTheSameLines) {
    // Each reply arrives in several pieces; the lines must not depend on where the pieces split.
    ScriptedServer server({{Send("first\r\nsec"), Pause(30), Send("ond\n"), Send("a\rb\r"), Pause(30),
                            Send("\nlast\r"), Pause(30), Send("\n"), Close()}});
    Connected c(server);
    EXPECT_EQ(c.IO().ReadLn(), "first");
    EXPECT_EQ(c.IO().ReadLn(), "second");
    EXPECT_EQ(c.IO().ReadLn(), "a\rb"); // a lone CR does not end a line
    EXPECT_EQ(c.IO().ReadLn(), "last");
    // After the close with no bytes left, the next line read raises ENetConnClosedGracefully
    // instead of returning an empty line.
    EXPECT_THROW(c.IO().ReadLn(), ENetConnClosedGracefully);
}

// The limit is inclusive: a 16384-byte line, terminator not counted, is returned, while 16385
// bytes raise.
TEST(TransportLines, LongestLineIsAcceptedAndOneMoreByteRaises) {
    ScriptedServer server({{Send(Bytes(16384) + "\n" + Bytes(16385) + "\n"), Close()}});
    Connected c(server);
    EXPECT_EQ(c.IO().ReadLn(), Bytes(16384));
    try {
        c.IO().ReadLn();
        FAIL() << "a 16385-byte line was accepted";
    } catch (const ENetReadLnMaxLineLengthExceeded& e) {
        EXPECT_EQ(e.Message(), "Max line length exceeded.");
    }
}

TEST(TransportLines, LineWithoutTerminatorBeyondTheMaximumRaisesWithoutWaiting) {
    // The server sends 20000 bytes with no line feed and then holds the connection open until
    // signalled. The raise must therefore come from the byte count alone, and Signal afterwards
    // lets the script finish.
    ScriptedServer server({{Send(Bytes(20000)), WaitSignal(), Close()}});
    Connected c(server);
    EXPECT_THROW(c.IO().ReadLn(), ENetReadLnMaxLineLengthExceeded);
    server.Signal();
}

TEST(TransportLines, SplitActionCutsTheLine) {
    ScriptedServer server({{Send("abcdefgh\n"), Close()}});
    Connected c(server);
    // With maSplit, a line longer than the maximum given (5 here) is returned cut at that length
    // and ReadLnSplit reports the cut. The rest of the line comes back from the next read, with
    // the flag cleared.
    c.IO().MaxLineAction = TNetMaxLineAction::maSplit;
    EXPECT_EQ(c.IO().ReadLn("\n", -1, 5), "abcde");
    EXPECT_TRUE(c.IO().ReadLnSplit());
    EXPECT_EQ(c.IO().ReadLn(), "fgh");
    EXPECT_FALSE(c.IO().ReadLnSplit());
}

TEST(TransportLines, LastLineWithoutLineFeedBeforeACloseRaisesAndIsNotReturned) {
    ScriptedServer server({{Send("whole\npartial"), Close()}});
    Connected c(server);
    EXPECT_EQ(c.IO().ReadLn(), "whole");
    // The bytes after the last line feed are not returned as a line: instead of "partial", the
    // read raises.
    try {
        const std::string line = c.IO().ReadLn();
        FAIL() << "returned " << line;
    } catch (const ENetConnClosedGracefully& e) {
        EXPECT_EQ(e.Message(), "Connection Closed Gracefully.");
    }
}

TEST(TransportLines, BytesSentRightBeforeACloseAreDeliveredThenTheNextReadRaises) {
    ScriptedServer server({{Send("body"), Close()}});
    Connected c(server);
    // All four bytes that arrived before the close are returned; only the following read raises,
    // and by then the client is disconnected.
    EXPECT_EQ(c.IO().ReadBytes(4), (std::vector<uint8_t>{'b', 'o', 'd', 'y'}));
    EXPECT_THROW(c.IO().ReadBytes(1), ENetConnClosedGracefully);
    EXPECT_FALSE(c.Client.Connected());
}

TEST(TransportLines, ProtocolTextIsSevenBitUnlessAskedOtherwise) {
    ScriptedServer server({{Send("caf\xE9\nna\xEFve\n"), Close()}});
    Connected c(server);
    // By default each byte above 0x7F reads as '?', so "caf\xE9" becomes "caf?"; teANSI passes the
    // byte through unchanged.
    EXPECT_EQ(c.IO().ReadLn(), "caf?");
    EXPECT_EQ(c.IO().ReadLn("\n", -1, -1, TNetTextEncoding::teANSI), "na\xEFve");
}

TEST(TransportStreams, EveryByteTakenIsReportedOncePerChunk) {
    // 100000 bytes sent in uneven pieces, read counted and until the close.
    const std::string body = Bytes(100000);
    // Runs once with a known count, where OnWorkBegin gets 100000, and once until the close, where
    // it gets 0.
    for (bool untilClose : {false, true}) {
        ScriptedServer server({{Send(body.substr(0, 1000)), Pause(20), Send(body.substr(1000, 50000)), Pause(20),
                                Send(body.substr(51000)), Close()}});
        Connected c(server);
        WorkRecord work(c.Client);
        base::TMemoryStream stream;
        c.IO().ReadStream(&stream, untilClose ? -1 : int64_t(body.size()), untilClose);
        EXPECT_EQ(Content(stream), body);
        EXPECT_EQ(work.Begins, (std::vector<int64_t>{untilClose ? 0 : int64_t(body.size())}));
        ASSERT_FALSE(work.Counts.empty());
        EXPECT_EQ(work.Counts.back(), int64_t(body.size()));
        // The OnWork counts must rise by more than 0 and at most 32768 bytes per step, and the
        // last must equal the whole body.
        for (size_t i = 0; i < work.Counts.size(); ++i) {
            const int64_t step = work.Counts[i] - (i ? work.Counts[i - 1] : 0);
            EXPECT_GT(step, 0);
            EXPECT_LE(step, 32768);
        }
        EXPECT_EQ(work.Ends, 1);
    }
}

// The stream already holds "head", and the bytes received before the close are appended after it.
// Its size is therefore 4 + 40000, although 100000 were asked for and the read raised.
TEST(TransportStreams, CountedReadCutByACloseLeavesTheStreamAtTheBytesReceived) {
    ScriptedServer server({{Send(Bytes(40000)), Close()}});
    Connected c(server);
    WorkRecord work(c.Client);
    base::TMemoryStream stream;
    stream.WriteBuffer("head", 4);
    EXPECT_THROW(c.IO().ReadStream(&stream, 100000), ENetConnClosedGracefully);
    EXPECT_EQ(stream.Size(), 4 + 40000);
    EXPECT_EQ(Content(stream).substr(4), Bytes(40000));
    EXPECT_EQ(work.Begins, (std::vector<int64_t>{100000}));
    EXPECT_EQ(work.Counts.back(), 40000);
    EXPECT_EQ(work.Ends, 1);
}

TEST(TransportStreams, ReadingUntilCloseThroughAResetKeepsTheBytes) {
    // The reset is sent once the client has taken its first chunk, so every byte was sent before it.
    const std::string body = Bytes(40000);
    ScriptedServer server({{Send(body), WaitSignal(), Reset()}});
    FakeMessagePump gui;
    base::ServiceScope<base::MessagePump> scope(gui);
    TNetAntiFreeze antiFreeze;
    // The first pump comes after the client has taken its first chunk, and only then is the server
    // told to send its reset.
    gui.OnPump = [&](int pump) {
        if (pump == 1)
            server.Signal();
    };
    Connected c(server);
    base::TMemoryStream stream;
    c.IO().ReadStream(&stream, -1, true);
    EXPECT_EQ(Content(stream), body);
    // The reset ends the until-close read without raising; the stream holds all 40000 bytes and
    // the client is disconnected.
    EXPECT_FALSE(c.Client.Connected());
}

// A counted read takes only its 5 bytes; what follows stays buffered for the next line read.
TEST(TransportStreams, CountedReadLeavesWhatFollowsInTheBuffer) {
    ScriptedServer server({{Send("12345next\r\n"), Close()}});
    Connected c(server);
    base::TMemoryStream stream;
    c.IO().ReadStream(&stream, 5);
    EXPECT_EQ(Content(stream), "12345");
    EXPECT_EQ(c.IO().ReadLn(), "next");
}

// Pre-sizing for INT64_MAX bytes on top of the one byte already in the stream raises
// ENetIOHandlerStreamDataTooLarge, and the stream keeps its single byte.
TEST(TransportStreams, PreSizingBeyondTheLargestStreamRaises) {
    ScriptedServer server({{Close()}});
    Connected c(server);
    base::TMemoryStream stream;
    stream.WriteBuffer("x", 1);
    EXPECT_THROW(c.IO().ReadStream(&stream, INT64_MAX), ENetIOHandlerStreamDataTooLarge);
    EXPECT_EQ(stream.Size(), 1);
}

TEST(TransportStreams, DiscardTakesExactlyTheCountAndDiscardAllEndsAtTheClose) {
    ScriptedServer server({{Send(Bytes(50000) + "line\n"), Pause(20), Send(Bytes(70000)), Close()}});
    Connected c(server);
    WorkRecord work(c.Client);
    c.IO().Discard(50000);
    EXPECT_EQ(c.IO().ReadLn(), "line");
    c.IO().DiscardAll();
    // Discard(50000) opens a work with max 50000 and DiscardAll one with max 0, each ended once.
    // The last count of 70000 shows DiscardAll counts only its own bytes.
    EXPECT_EQ(work.Begins, (std::vector<int64_t>{50000, 0}));
    EXPECT_EQ(work.Ends, 2);
    EXPECT_EQ(work.Counts.back(), 70000);
    EXPECT_TRUE(c.IO().InputBufferIsEmpty());
}

TEST(TransportPump, SilentReadPumpsAfterEverySliceUntilItsTimeOut) {
    // The remaining time falls by whole slices, so the count of pumps follows from the settings.
    struct Case {
        int IdleTimeOut, ReadTimeout, Pumps;
    };
    // The pumps equal ReadTimeout divided by IdleTimeOut, rounded up. 1000 with slices of 250
    // gives 4, and 250 with slices of 100 gives 3 (100, 100, then 50).
    for (const Case& k : {Case{250, 1000, 4}, Case{100, 250, 3}}) {
        ScriptedServer server({{WaitSignal(), Close()}});
        FakeMessagePump gui;
        base::ServiceScope<base::MessagePump> scope(gui);
        TNetAntiFreeze antiFreeze;
        antiFreeze.IdleTimeOut = k.IdleTimeOut;
        Connected c(server);
        c.IO().ReadTimeout = k.ReadTimeout;
        // The counter is reset after connecting, so only pumps during the read are counted.
        gui.Pumps = 0;
        try {
            c.IO().ReadBytes(1);
            FAIL() << "no time-out";
        } catch (const ENetReadTimeout& e) {
            EXPECT_EQ(e.Message(), "Read timed out.");
        }
        EXPECT_EQ(gui.Pumps, k.Pumps) << k.IdleTimeOut << " " << k.ReadTimeout;
        // Signal lets the server's script end before the next case builds a new server.
        server.Signal();
    }
}

TEST(TransportPump, ReadWithoutLimitKeepsPumpingUntilDataArrives) {
    ScriptedServer server({{WaitSignal(), Send("late\n"), Close()}});
    FakeMessagePump gui;
    base::ServiceScope<base::MessagePump> scope(gui);
    TNetAntiFreeze antiFreeze;
    antiFreeze.IdleTimeOut = 20;
    Connected c(server);
    gui.Pumps = 0;
    // No ReadTimeout is set, so the read keeps waiting and pumps every 20 ms. The third pump
    // signals the server to send, so at least three pumps happen before the line arrives.
    gui.OnPump = [&](int pump) {
        if (pump == 3)
            server.Signal();
    };
    EXPECT_EQ(c.IO().ReadLn(), "late");
    EXPECT_GE(gui.Pumps, 3);
}

TEST(TransportPump, LineReadWithATimeOutReturnsEmptyAndFlagsIt) {
    ScriptedServer server({{Send("par"), WaitSignal(), Close()}});
    Connected c(server);
    // Given a 100 ms timeout, a read that sees only "par" and no terminator returns an empty
    // string instead of raising, and ReadLnTimedOut reports the timeout.
    EXPECT_EQ(c.IO().ReadLn("\n", 100), "");
    EXPECT_TRUE(c.IO().ReadLnTimedOut());
    server.Signal();
}

} // namespace
