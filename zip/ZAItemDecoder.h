#pragma once
#include "base/Stream.h"
#include "zip/DirItem.h"
#include "zip/ZACipher.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace zip {

class TZABaseArchiver;
class TZAInflateStream;

// The input and output buffers of decoding, kept for all the items of a run. Each grows to what
// the items need, up to 1 MiB.
struct TZADecodeBuffers {
    void Fit(uint64_t packedSize, uint64_t unpackedSize);
    std::vector<uint8_t> Input;
    std::vector<uint8_t> Output;
};

// Turns one item's stored bytes into its content in a destination stream and checks the result:
// stored and deflated data, the traditional encryption, chunked reading with progress, and the
// size and CRC-32 checks.
class TZAItemDecoder {
public:
    // The archive stream stands at the item's local header; the item's data may not run past
    // dataLimit.
    TZAItemDecoder(TZABaseArchiver& archiver, base::TStream& archive, base::TStream& destination,
                   const TDirItem& item, int64_t dataLimit, TZADecodeBuffers& buffers);
    ~TZAItemDecoder();

    // True when the content was decoded and passed its checks. NativeError 55 for Deflate64.
    bool Decode();
    // Set when the user declined to give the password.
    bool Skipped() const { return FSkipped; }

private:
    bool InflateItemData();
    bool OpenEncryption();
    size_t ChunkSize(uint64_t left, uint64_t availableMemory) const;
    bool DecodeChunk(uint8_t* chunk, size_t size);
    bool Emit(const uint8_t* data, size_t size);
    bool WriteOut(const uint8_t* data, size_t size);

    TZABaseArchiver& FArchiver;
    base::TStream& FArchive;
    base::TStream& FDestination;
    const TDirItem& FItem;
    int64_t FDataLimit;
    TZADecodeBuffers& FBuffers;
    int64_t FDataStart = 0;
    uint64_t FPacked = 0;
    uint64_t FWritten = 0;
    uint32_t FCrc = 0;
    bool FSkipped = false;
    std::optional<TZACipher> FCipher;
    std::unique_ptr<TZAInflateStream> FInflater;
};

} // namespace zip
