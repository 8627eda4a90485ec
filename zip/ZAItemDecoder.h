#pragma once
#include "base/Stream.h"
#include "zip/DirItem.h"
#include "zip/ZAByteBuffer.h"
#include "zip/ZACipher.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace zip {

class TZABaseArchiver;
class TZAInflateStream;
class TZAWholeInflater;
class TZAReadWindow;

// The output buffer of inflating, the buffer that encrypted chunks are decrypted in and the one
// that small items are inflated into whole, kept for all the items of a run. Each grows to what
// the items need, up to 1 MiB (4 MiB for whole items).
struct TZADecodeBuffers {
    TZADecodeBuffers();
    ~TZADecodeBuffers();
    void Fit(uint64_t unpackedSize);
    std::vector<uint8_t> Output;
    std::vector<uint8_t> Plain;
    TZAByteBuffer Content;
    std::unique_ptr<TZAWholeInflater> Whole;
};

// Turns one item's stored bytes into its content in a destination stream and checks the result:
// stored and deflated data, the traditional encryption, chunked reading with progress, and the
// size and CRC-32 checks. Output never goes past the item's declared size, and a chunk that fails
// leaves none of its output behind: the destination keeps only the chunks decoded whole.
class TZAItemDecoder {
public:
    // The item's data may not run past dataLimit; availableMemory bounds the chunk size.
    TZAItemDecoder(TZABaseArchiver& archiver, TZAReadWindow& archive, base::TStream& destination,
                   const TDirItem& item, int64_t dataLimit, uint64_t availableMemory, TZADecodeBuffers& buffers);
    ~TZAItemDecoder();

    // True when the content was decoded and passed its checks. NativeError 55 for Deflate64.
    bool Decode();
    // Set when the user declined to give the password.
    bool Skipped() const { return FSkipped; }
    // The error number of the write that found the destination full, or 0.
    int WriteError() const { return FWriteError; }

private:
    bool InflateItemData();
    bool OpenEncryption();
    size_t ChunkSize(uint64_t left) const;
    bool DecodeChunk(const uint8_t* chunk, size_t size, bool wholeItem);
    bool Emit(const uint8_t* data, size_t size);
    bool WriteOut(const uint8_t* data, size_t size);
    void DropChunkOutput();

    TZABaseArchiver& FArchiver;
    TZAReadWindow& FArchive;
    base::TStream& FDestination;
    const TDirItem& FItem;
    int64_t FDataLimit;
    uint64_t FAvailableMemory;
    TZADecodeBuffers& FBuffers;
    int64_t FDataStart = 0;
    uint64_t FPacked = 0;
    uint64_t FWritten = 0;
    uint64_t FChunkWritten = 0;
    uint32_t FCrc = 0;
    bool FSkipped = false;
    int FWriteError = 0;
    std::optional<TZACipher> FCipher;
    std::unique_ptr<TZAInflateStream> FInflater;
};

} // namespace zip
