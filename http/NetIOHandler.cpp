/*
 * Moves bytes between a subclass-supplied source and callers through the input buffer and an
 * optional write buffer. ReadFromSource is the single receive step: it waits with Readable, reads
 * into FRecvBuffer, appends to the input buffer and turns disconnect codes into the
 * closed-gracefully mark. ReadLn, ReadBytes, ReadStream and Discard repeat it until enough bytes
 * are buffered. Writers collect into the write buffer while one is open and otherwise send through
 * WriteDirect, which reports each sent run as write work.
 */
#include "http/NetIOHandler.h"

#include "http/NetAntiFreezeBase.h"
#include "http/NetExceptions.h"
#include "platform/Sockets.h"

#include <algorithm>
#include <chrono>
#include <limits>

namespace http {
namespace {

std::string ConvertText(std::string_view text, TNetTextEncoding encoding) {
    std::string bytes(text);
    // In ASCII mode each byte above 0x7F becomes '?'; ANSI passes bytes unchanged.
    if (encoding == TNetTextEncoding::teASCII)
        std::replace_if(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) > 0x7F; }, '?');
    return bytes;
}

// Abort, reset and shut-down: the peer is gone, which the readers treat like a close.
bool IsDisconnectCode(int code) {
    return code == platform::WSAECONNABORTED || code == platform::WSAECONNRESET || code == platform::WSAESHUTDOWN;
}

} // namespace

TNetIOHandler::TNetIOHandler() {
    // The removal hook reports every byte taken out of the input buffer as read work, whichever
    // reader takes it.
    FInputBuffer.OnBytesRemoved = [this](int64_t count) { DoWork(TWorkMode::wmRead, count); };
}

void TNetIOHandler::Open() {
    FOpened = true;
    FClosedGracefully = false;
    FInputBuffer.Clear();
    WriteBufferCancel();
}

void TNetIOHandler::Close() { FOpened = false; }

int TNetIOHandler::ReadFromSource(bool raiseIfDisconnected, int timeout, bool raiseOnTimeout) {
    // A ReadTimeout of 0 counts as unset, so both fall back to waiting without limit.
    if (timeout == NetTimeoutDefault)
        timeout = ReadTimeout == NetTimeoutDefault || ReadTimeout == 0 ? NetTimeoutInfinite : ReadTimeout;
    CheckForDisconnect(raiseIfDisconnected);
    if (!SourceIsAvailable()) {
        if (raiseIfDisconnected)
            throw ENetNotConnected();
        return 0;
    }
    if (FRecvBuffer.size() != size_t(RecvBufferSize))
        FRecvBuffer.resize(size_t(RecvBufferSize));
    int64_t result;
    do {
        if (!Readable(timeout)) {
            if (raiseOnTimeout)
                throw ENetReadTimeout();
            return -1;
        }
        result = ReadDataFromSource(FRecvBuffer.data(), int64_t(FRecvBuffer.size()));
        if (result > 0) {
            FInputBuffer.Append(FRecvBuffer.data(), result);
        } else if (result < 0) {
            const int code = CheckForError(result);
            if (code == platform::WSAETIMEDOUT) {
                if (raiseOnTimeout)
                    throw ENetReadTimeout();
                return -1;
            }
            // Other codes raise. A disconnect closes the transport and raises only when nothing is
            // buffered and the caller asked for it; otherwise it is handled like a close, with
            // result 0.
            if (!IsDisconnectCode(code))
                RaiseError(code);
            FClosedGracefully = true;
            Close();
            if (FInputBuffer.Empty() && raiseIfDisconnected)
                RaiseError(code);
            result = 0;
        }
        if (result == 0)
            FClosedGracefully = true;
        // A result of 0 repeats the step only while the source is still available, and
        // CheckForDisconnect gets the chance to raise first.
        CheckForDisconnect(raiseIfDisconnected);
    } while (result == 0 && SourceIsAvailable());
    return int(result);
}

std::string TNetIOHandler::ReadLn(std::string_view terminator, int timeout, int maxLineLength,
                                  TNetTextEncoding encoding) {
    FReadLnTimedOut = false;
    FReadLnSplit = false;
    if (maxLineLength < 0)
        maxLineLength = MaxLineLength;
    const auto start = std::chrono::steady_clock::now();
    int64_t searchFrom = 0;
    int64_t found;
    for (;;) {
        found = FInputBuffer.IndexOf(terminator, searchFrom);
        // A limit of 0 means none. The line is too long when the terminator lies past the limit
        // or, before one is seen, when the buffer already holds more than the limit.
        if (maxLineLength > 0 && (found >= 0 ? found > maxLineLength : FInputBuffer.Size() > maxLineLength)) {
            if (MaxLineAction == TNetMaxLineAction::maException)
                throw ENetReadLnMaxLineLengthExceeded();
            FReadLnSplit = true;
            // Splitting hands back the first maxLineLength bytes and leaves the rest, terminator
            // included, for the next call.
            return ConvertText(FInputBuffer.ExtractString(maxLineLength), encoding);
        }
        if (found >= 0)
            break;
        // The next search starts where a terminator cut across the buffer's end could begin: with
        // 10 bytes buffered and "\r\n", at index 9.
        searchFrom = std::max<int64_t>(0, FInputBuffer.Size() - int64_t(terminator.size()) + 1);
        // With ignoreBuffer set, a peer that closes in the middle of an unterminated line raises
        // instead of yielding the partial line.
        CheckForDisconnect(true, true);
        const int received = ReadFromSource(true, timeout, false);
        const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        // The time-out bounds the whole call, measured from start, not each receive step.
        if (received == -1 || (timeout >= 0 && elapsed.count() >= timeout)) {
            FReadLnTimedOut = true;
            return {};
        }
    }
    // Extracting through the terminator and then cutting back to found drops the terminator from
    // both the buffer and the result.
    std::string line = FInputBuffer.ExtractString(found + int64_t(terminator.size()));
    line.resize(size_t(found));
    if (terminator == "\n" && !line.empty() && line.back() == '\r')
        line.pop_back();
    return ConvertText(line, encoding);
}

void TNetIOHandler::FillInputBuffer(int64_t count) {
    while (FInputBuffer.Size() < count) {
        const int received = ReadFromSource(false);
        // A short or empty step checks for a gone peer while ignoring the buffer, since fewer than
        // count bytes cannot satisfy the caller.
        if (received <= 0 || FInputBuffer.Size() < count)
            CheckForDisconnect(true, true);
    }
}

std::vector<uint8_t> TNetIOHandler::ReadBytes(int64_t count) {
    if (count >= 0) {
        FillInputBuffer(count);
        return FInputBuffer.Extract(count);
    }
    if (FInputBuffer.Empty()) {
        // With nothing buffered, one step waits up to ReadTimeout and raises on time-out;
        // everything then buffered is returned.
        ReadFromSource(false, ReadTimeout, true);
        CheckForDisconnect(true);
    }
    return FInputBuffer.Extract(FInputBuffer.Size());
}

int64_t TNetIOHandler::ReadStreamLength() {
    int64_t length = 0;
    // Big-endian: bytes 00 00 01 02 give 258.
    for (uint8_t byte : ReadBytes(LargeStream ? 8 : 4))
        length = (length << 8) | byte;
    return length;
}

void TNetIOHandler::ReadStream(base::TStream* stream, int64_t count, bool readUntilDisconnect) {
    if (count == -1 && !readUntilDisconnect)
        count = ReadStreamLength();
    // The target grows with what arrives: the length a peer announces is only a claim, and must
    // not decide what is set aside in memory or on disk.
    if (stream && count >= 0 && count > std::numeric_limits<int64_t>::max() - stream->Position())
        throw ENetIOHandlerStreamDataTooLarge();
    if (count < 0)
        readUntilDisconnect = true;
    // Truncating at the position drops older stream content past the bytes written, both on
    // success and when an exception leaves.
    const auto cutAtPosition = [stream] {
        if (stream && stream->Size() > stream->Position())
            stream->SetSize(stream->Position());
    };
    try {
        TNetWorkScope work(*this, TWorkMode::wmRead, readUntilDisconnect ? 0 : count);
        ReadStreamChunks(stream, count, readUntilDisconnect);
    } catch (...) {
        cutAtPosition();
        throw;
    }
    cutAtPosition();
}

void TNetIOHandler::ReadStreamChunks(base::TStream* stream, int64_t remaining, bool untilDisconnect) {
    const int64_t buffered = untilDisconnect ? FInputBuffer.Size() : std::min(remaining, FInputBuffer.Size());
    FInputBuffer.ExtractToStream(stream, buffered);
    remaining -= buffered;
    for (;;) {
        // Reading until close asks for whole RecvBufferSize chunks, so that loop ends only through
        // the close caught below.
        const int64_t chunk = untilDisconnect ? RecvBufferSize : std::min<int64_t>(RecvBufferSize, remaining);
        if (chunk <= 0)
            return;
        // What arrived of a chunk before a failure is kept; a reading until close ends there.
        const auto keepReceived = [&] { FInputBuffer.ExtractToStream(stream, std::min(chunk, FInputBuffer.Size())); };
        try {
            FillInputBuffer(chunk);
        } catch (const ENetConnClosedGracefully&) {
            keepReceived();
            if (untilDisconnect)
                return;
            throw;
        } catch (const ENetSocketError& e) {
            keepReceived();
            if (untilDisconnect && IsDisconnectCode(e.LastError()))
                return;
            throw;
        } catch (...) {
            keepReceived();
            throw;
        }
        TNetAntiFreezeBase::MaybePump(true);
        FInputBuffer.ExtractToStream(stream, chunk);
        remaining -= chunk;
    }
}

void TNetIOHandler::Discard(int64_t count) {
    TNetWorkScope work(*this, TWorkMode::wmRead, count);
    while (count > 0) {
        const int64_t taken = std::min(count, FInputBuffer.Size());
        FInputBuffer.Remove(taken);
        count -= taken;
        // Removed bytes are reported as read work through the removal hook; an empty step raises
        // once the peer has gone, since the buffer is then empty.
        if (count > 0 && ReadFromSource(false) <= 0)
            CheckForDisconnect(true);
    }
}

void TNetIOHandler::DiscardAll() {
    TNetWorkScope work(*this, TWorkMode::wmRead, 0);
    try {
        // The loop has no exit of its own: only the peer's close, raised by ReadFromSource(true),
        // ends it normally, and other exceptions pass to the caller.
        for (;;) {
            FInputBuffer.Clear();
            ReadFromSource(true);
            TNetAntiFreezeBase::MaybePump(true);
        }
    } catch (const ENetConnClosedGracefully&) {
        FInputBuffer.Clear();
    }
}

bool TNetIOHandler::CheckForDataOnSource(int timeout) {
    // The size is taken before Connected() because the socket transport's probe itself receives,
    // and bytes it brought count as arrived.
    const int64_t sizeAtEntry = FInputBuffer.Size();
    if (!Connected())
        return false;
    return FInputBuffer.Size() > sizeAtEntry || ReadFromSource(false, timeout, false) > 0;
}

void TNetIOHandler::Write(std::string_view text, TNetTextEncoding encoding) {
    const std::string bytes = ConvertText(text, encoding);
    Write(reinterpret_cast<const uint8_t*>(bytes.data()), int64_t(bytes.size()));
}

void TNetIOHandler::WriteLn(std::string_view text, TNetTextEncoding encoding) {
    std::string line(text);
    line += "\r\n";
    Write(line, encoding);
}

void TNetIOHandler::Write(const uint8_t* data, int64_t count) {
    if (!FWriteBuffer) {
        WriteDirect(data, count);
        return;
    }
    FWriteBuffer->insert(FWriteBuffer->end(), data, data + count);
    // With threshold 100 and 250 bytes buffered, two flushes of 100 go out and 50 stay; a
    // threshold of 0 or below waits for close or an explicit flush.
    if (FWriteBufferThreshold > 0)
        while (int64_t(FWriteBuffer->size()) >= FWriteBufferThreshold)
            WriteBufferFlush(FWriteBufferThreshold);
}

void TNetIOHandler::Write(base::TStream& stream, int64_t count) {
    if (count == 0) {
        stream.SetPosition(0);
        count = stream.Size();
    } else if (count < 0) {
        count = stream.Size() - stream.Position();
    }
    TNetWorkScope work(*this, TWorkMode::wmWrite, count);
    std::vector<uint8_t> piece(size_t(std::min<int64_t>(SendBufferSize, count)));
    while (count > 0) {
        const int64_t read = stream.Read(piece.data(), std::min<int64_t>(SendBufferSize, count));
        if (read <= 0)
            throw ENetNoDataToRead();
        Write(piece.data(), read);
        count -= read;
    }
}

void TNetIOHandler::WriteDirect(const uint8_t* data, int64_t count) {
    CheckForDisconnect(true, true);
    while (count > 0) {
        const int64_t sent = WriteDataToTarget(data, count);
        if (sent < 0) {
            const int code = CheckForError(sent);
            if (IsDisconnectCode(code)) {
                FClosedGracefully = true;
                Close();
            }
            RaiseError(code);
        }
        TNetAntiFreezeBase::MaybePump(false);
        // A send of 0 marks the peer gone, so the CheckForDisconnect below raises even with unread
        // input.
        if (sent == 0)
            FClosedGracefully = true;
        CheckForDisconnect(true, true);
        DoWork(TWorkMode::wmWrite, sent);
        data += sent;
        count -= sent;
    }
}

void TNetIOHandler::WriteBufferOpen(int threshold) {
    if (FWriteBuffer)
        FWriteBuffer->clear();
    else
        FWriteBuffer = std::make_unique<std::vector<uint8_t>>();
    FWriteBufferThreshold = threshold;
}

void TNetIOHandler::WriteBufferClose() {
    // Moving the buffer out ends buffering before sending, so buffering stays off and its bytes
    // are dropped even when WriteDirect raises.
    const auto buffer = std::move(FWriteBuffer);
    if (buffer && !buffer->empty())
        WriteDirect(buffer->data(), int64_t(buffer->size()));
}

void TNetIOHandler::WriteBufferCancel() { FWriteBuffer.reset(); }

void TNetIOHandler::WriteBufferFlush(int64_t count) {
    if (!FWriteBuffer || FWriteBuffer->empty())
        return;
    const int64_t size = int64_t(FWriteBuffer->size());
    count = count < 0 ? size : std::min(count, size);
    WriteDirect(FWriteBuffer->data(), count);
    // Only the sent prefix is erased, after WriteDirect returns; if it raises, the buffer is
    // unchanged.
    FWriteBuffer->erase(FWriteBuffer->begin(), FWriteBuffer->begin() + std::ptrdiff_t(count));
}

} // namespace http
