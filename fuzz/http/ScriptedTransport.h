#pragma once
// A transport without sockets: it takes every write and answers reads with a fixed reply, given
// out in pieces of varying sizes, then behaves as a peer that closed the connection.
#include "http/NetExceptions.h"
#include "http/NetIOHandler.h"

#include <algorithm>
#include <string>

namespace fuzz {

class TScriptedTransport : public http::TNetIOHandler {
public:
    TScriptedTransport(std::string reply, std::string pieceSizes)
        : FReply(std::move(reply)), FPieceSizes(std::move(pieceSizes)) {}

    bool Connected() override { return (Opened() && !(FClosedGracefully && InputBufferIsEmpty())) || !InputBufferIsEmpty(); }
    void CheckForDisconnect(bool raise, bool ignoreBuffer) override {
        if (FClosedGracefully && Opened())
            Close();
        if ((FClosedGracefully || !Opened()) && raise && (ignoreBuffer || InputBufferIsEmpty()))
            throw http::ENetConnClosedGracefully();
    }

protected:
    bool SourceIsAvailable() override { return Opened(); }
    bool Readable(int) override { return true; }
    int64_t ReadDataFromSource(uint8_t* buffer, int64_t count) override {
        const size_t piece = FPieceSizes.empty() ? 4096 : 1 + static_cast<unsigned char>(FPieceSizes[FPiece++ % FPieceSizes.size()]);
        const size_t n = std::min({size_t(count), piece, FReply.size() - FOffset});
        std::copy_n(FReply.data() + FOffset, n, buffer);
        FOffset += n;
        return int64_t(n);
    }
    int64_t WriteDataToTarget(const uint8_t*, int64_t count) override { return count; }
    int CheckForError(int64_t) override { return 0; }
    [[noreturn]] void RaiseError(int code) override { http::RaiseSocketError(code); }

private:
    std::string FReply;
    std::string FPieceSizes;
    size_t FOffset = 0;
    size_t FPiece = 0;
};

} // namespace fuzz
