#include "zip/ZAItemDecoder.h"

#include "platform/MemoryStatus.h"
#include "zip/ZABaseArchiver.h"
#include "zip/ZAInflateStream.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zip {
namespace {

constexpr uint64_t kChunkSize = 1 << 20;
constexpr uint64_t kMinChunkSize = 512;

} // namespace

void TZADecodeBuffers::Fit(uint64_t packedSize, uint64_t unpackedSize) {
    constexpr uint64_t kMinOutput = 64 << 10;
    const size_t input = size_t(std::min(kChunkSize, packedSize));
    const size_t output = size_t(std::clamp(unpackedSize, kMinOutput, kChunkSize));
    if (Input.size() < input)
        Input.resize(input);
    if (Output.size() < output)
        Output.resize(output);
}

TZAItemDecoder::TZAItemDecoder(TZABaseArchiver& archiver, base::TStream& archive, base::TStream& destination,
                               const TDirItem& item, int64_t dataLimit, TZADecodeBuffers& buffers)
    : FArchiver(archiver), FArchive(archive), FDestination(destination), FItem(item), FDataLimit(dataLimit),
      FBuffers(buffers) {
}

TZAItemDecoder::~TZAItemDecoder() = default;

bool TZAItemDecoder::Decode() {
    std::string header(TLocalFileHeader::Size, '\0');
    if (FArchive.Read(header.data(), int64_t(header.size())) != int64_t(header.size()))
        return false;
    const TLocalFileHeader local = TLocalFileHeader::Parse(header);
    FDataStart = FArchive.Position() + local.NameLength + local.ExtraLength;

    // Data never runs into the central directory (or past the end of a rebuilt archive).
    const uint64_t room = FDataStart < FDataLimit ? uint64_t(FDataLimit - FDataStart) : 0;
    FPacked = std::min(FItem.CompressedSize(), room);

    FSkipped = false;
    switch (FItem.Header.Method) {
    case kMethodStored:
    case kMethodDeflated:
        if (!InflateItemData())
            return false;
        break;
    case kMethodDeflate64:
        FArchiver.RaiseError(55);
    default:
        // Other methods, including the engine's own block format, are not decoded.
        return false;
    }
    return FWritten == FItem.UncompressedSize() && FCrc == FItem.Header.Crc32;
}

// Tries the current password until its check byte matches or the user gives up.
bool TZAItemDecoder::OpenEncryption() {
    const uint8_t check = (FItem.Header.Flags & kFlagDataDescriptor) ? uint8_t(FItem.Header.ModTime >> 8)
                                                                     : uint8_t(FItem.Header.Crc32 >> 24);
    uint8_t header[TZACipher::HeaderSize];
    for (;;) {
        FArchive.SetPosition(FDataStart);
        if (FArchive.Read(header, sizeof header) != int64_t(sizeof header))
            return false;
        FCipher.emplace(FArchiver.Password());
        FCipher->Decrypt(header, sizeof header);
        if (header[TZACipher::HeaderSize - 1] == check)
            return true;
        if (!FArchiver.AskPassword(FItem.Name)) {
            FSkipped = true;
            return false;
        }
    }
}

// The chunk shrinks while the output it may inflate to would take a twentieth of the free memory.
size_t TZAItemDecoder::ChunkSize(uint64_t left, uint64_t availableMemory) const {
    uint64_t size = std::min(kChunkSize, left);
    if (availableMemory == 0)
        return size_t(size);
    const uint64_t ratio = FItem.UncompressedSize() / std::max<uint64_t>(FItem.CompressedSize(), 1) + 1;
    auto estimate = [ratio](uint64_t chunk) {
        const double bound = double(ratio * ((chunk + chunk / 2 + 267) & ~uint64_t(0xFF)));
        return std::exp2(std::nearbyint(std::log2(bound)));
    };
    while (size >= kMinChunkSize && estimate(size) >= double(availableMemory / 20))
        size /= 2;
    return size_t(size);
}

bool TZAItemDecoder::InflateItemData() {
    const uint64_t availableMemory = platform::AvailablePhysicalMemory();
    uint64_t packed = FPacked;
    if (FItem.IsEncrypted()) {
        if (packed < TZACipher::HeaderSize || !OpenEncryption())
            return false;
        packed -= TZACipher::HeaderSize;
    } else {
        FArchive.SetPosition(FDataStart);
    }
    FBuffers.Fit(packed, FItem.UncompressedSize());
    if (FItem.Header.Method == kMethodDeflated) {
        FInflater = std::make_unique<TZAInflateStream>(FBuffers.Output);
        if (!FInflater->Ok())
            return false;
    }

    uint8_t* const input = FBuffers.Input.data();
    uint64_t consumed = 0;
    while (consumed < packed) {
        if (FArchiver.ReportItemProgress(FItem.Name, double(consumed) / double(FPacked)))
            return false;
        const size_t size = ChunkSize(packed - consumed, availableMemory);
        if (FArchive.Read(input, int64_t(size)) != int64_t(size))
            return false;
        if (FCipher)
            FCipher->Decrypt(input, size);
        if (!DecodeChunk(input, size))
            return false;
        consumed += size;
    }
    return true;
}

bool TZAItemDecoder::DecodeChunk(uint8_t* chunk, size_t size) {
    if (!FInflater)
        return Emit(chunk, size);
    return FInflater->InflateChunk(chunk, size,
                                   [this](const uint8_t* data, size_t count) { return Emit(data, count); });
}

bool TZAItemDecoder::Emit(const uint8_t* data, size_t size) {
    FCrc = UpdateCrc32(FCrc, data, size);
    FWritten += size;
    return WriteOut(data, size);
}

// A short write means a full disk: the user may free room and let the write run again.
bool TZAItemDecoder::WriteOut(const uint8_t* data, size_t size) {
    const int64_t start = FDestination.Position();
    while (FDestination.Write(data, int64_t(size)) != int64_t(size)) {
        if (FArchiver.DiskFullCancels())
            return false;
        FDestination.SetPosition(start);
    }
    return true;
}

} // namespace zip
