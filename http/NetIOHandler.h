#pragma once
// The transport: an input buffer filled from a source, the line and byte-run readers over it,
// and the writers with an optional write buffer. Subclasses supply the source: how to wait for
// it, read from it, write to it and close it. Every byte taken out of the input buffer is
// reported as read work.
#include "base/Stream.h"
#include "http/NetBuffer.h"
#include "http/NetComponent.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace http {

enum class TNetMaxLineAction { maException, maSplit };
// How protocol text maps to bytes: 7-bit ASCII ('?' for anything else) or the 8-bit code page.
enum class TNetTextEncoding { teASCII, teANSI };

// Time-out values: -1 takes the configured default, -2 waits without limit.
inline constexpr int NetTimeoutDefault = -1;
inline constexpr int NetTimeoutInfinite = -2;

class TNetIOHandler : public TNetComponent {
public:
    TNetIOHandler();

    // Opening clears the closed-gracefully mark and empties both buffers; closing keeps the
    // input buffer, so bytes received before a close can still be read.
    virtual void Open();
    virtual void Close();
    bool Opened() const { return FOpened; }
    virtual bool Connected() = 0;
    // Notices a closed peer; raises ENetConnClosedGracefully when asked and nothing is left to read
    // (ignoreBuffer: even when bytes are left).
    virtual void CheckForDisconnect(bool raise = true, bool ignoreBuffer = false) = 0;
    bool ClosedGracefully() const { return FClosedGracefully; }

    // One receive step into the input buffer: the byte count, 0 when the peer closed, -1 when the
    // time-out passed without raising.
    int ReadFromSource(bool raiseIfDisconnected, int timeout = NetTimeoutDefault, bool raiseOnTimeout = true);

    // A line without its terminator; with the LF terminator a CR before it is dropped too.
    // A time-out returns an empty line and sets ReadLnTimedOut.
    std::string ReadLn(std::string_view terminator = "\n", int timeout = NetTimeoutDefault, int maxLineLength = -1,
                       TNetTextEncoding encoding = TNetTextEncoding::teASCII);
    bool ReadLnTimedOut() const { return FReadLnTimedOut; }
    bool ReadLnSplit() const { return FReadLnSplit; }

    // Exactly count bytes; a negative count takes what one receive step brings.
    std::vector<uint8_t> ReadBytes(int64_t count);
    // count bytes into the stream (none: they are dropped), or everything until the peer closes
    // when count is negative or readUntilDisconnect is set. count -1 without that flag first reads
    // the length from the connection (32 bits, 64 with LargeStream, network order).
    void ReadStream(base::TStream* stream, int64_t count = -1, bool readUntilDisconnect = false);
    void Discard(int64_t count);
    void DiscardAll();
    // True when connected and bytes arrived within the time-out or were already waiting.
    bool CheckForDataOnSource(int timeout = 0);
    TNetBuffer& InputBuffer() { return FInputBuffer; }
    bool InputBufferIsEmpty() const { return FInputBuffer.Empty(); }

    void Write(std::string_view text, TNetTextEncoding encoding = TNetTextEncoding::teASCII);
    void WriteLn(std::string_view text, TNetTextEncoding encoding = TNetTextEncoding::teASCII);
    void Write(const uint8_t* data, int64_t count);
    // count 0: the whole stream from its start; negative: from the position to the end.
    void Write(base::TStream& stream, int64_t count = 0);

    // Threshold -1: flush only when the buffer is closed.
    void WriteBufferOpen(int threshold = -1);
    void WriteBufferClose();
    void WriteBufferCancel();
    // Sends up to count buffered bytes (all of them when negative).
    void WriteBufferFlush(int64_t count = -1);
    bool WriteBufferingActive() const { return FWriteBuffer != nullptr; }

    int RecvBufferSize = 32768;
    int SendBufferSize = 32768;
    int MaxLineLength = 16384;
    TNetMaxLineAction MaxLineAction = TNetMaxLineAction::maException;
    int ReadTimeout = NetTimeoutDefault;
    // 0: no limit of its own (see the stack transport).
    int ConnectTimeout = 0;
    bool LargeStream = false;
    std::string Host;
    uint16_t Port = 0;
    std::string Destination;

protected:
    // The source's primitives.
    virtual bool SourceIsAvailable() = 0;
    // Waits until the source is readable; a negative time-out waits without limit.
    virtual bool Readable(int milliseconds) = 0;
    // A byte count, 0 at the peer's close, or a failure that CheckForError turns into a code.
    virtual int64_t ReadDataFromSource(uint8_t* buffer, int64_t count) = 0;
    virtual int64_t WriteDataToTarget(const uint8_t* buffer, int64_t count) = 0;
    // The Winsock code of a failed read or write (or raises for failures of other kinds).
    virtual int CheckForError(int64_t result) = 0;
    [[noreturn]] virtual void RaiseError(int code) = 0;

    bool FClosedGracefully = false;

private:
    void WriteDirect(const uint8_t* data, int64_t count);
    // Receives until at least count bytes are buffered; the peer's close raises.
    void FillInputBuffer(int64_t count);
    int64_t ReadStreamLength();
    void ReadStreamChunks(base::TStream* stream, int64_t remaining, bool untilDisconnect);

    TNetBuffer FInputBuffer;
    std::unique_ptr<std::vector<uint8_t>> FWriteBuffer;
    int FWriteBufferThreshold = -1;
    std::vector<uint8_t> FRecvBuffer;
    bool FOpened = false;
    bool FReadLnTimedOut = false;
    bool FReadLnSplit = false;
};

} // namespace http
