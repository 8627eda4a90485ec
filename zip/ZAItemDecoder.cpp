/*
 * Decodes one directory item into a destination stream. The local header gives the data start, and
 * the data is capped at dataLimit. An encrypted item first has its password checked, and then the
 * data is read in chunks sized by free memory. Each chunk is decrypted if needed, then passed
 * through when stored, inflated in one call when it holds the whole item, or fed to the streaming
 * inflater. Every output run goes through Emit, which caps it at the declared size, updates the
 * CRC and writes with a retry on a full disk.
 */
#include "zip/ZAItemDecoder.h"

#include "zip/ZABaseArchiver.h"
#include "zip/ZAInflateStream.h"
#include "zip/ZAReadWindow.h"
#include "zip/ZAWholeInflater.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace zip {
namespace {

constexpr uint64_t kChunkSize = 1 << 20;
constexpr uint64_t kMinChunkSize = 512;

} // namespace

TZADecodeBuffers::TZADecodeBuffers() : Whole(std::make_unique<TZAWholeInflater>()) {
}

TZADecodeBuffers::~TZADecodeBuffers() = default;

// The output buffer is kept between 64 KiB and kChunkSize. A 10-byte item gets 64 KiB and a 5 MiB
// item gets 1 MiB, and a larger existing buffer is kept.
void TZADecodeBuffers::Fit(uint64_t unpackedSize) {
    constexpr uint64_t kMinOutput = 64 << 10;
    const size_t output = size_t(std::clamp(unpackedSize, kMinOutput, kChunkSize));
    if (Output.size() < output)
        Output.resize(output);
}

TZAItemDecoder::TZAItemDecoder(TZABaseArchiver& archiver, TZAReadWindow& archive, base::TStream& destination,
                               const TDirItem& item, int64_t dataLimit, uint64_t availableMemory,
                               TZADecodeBuffers& buffers)
    : FArchiver(archiver), FArchive(archive), FDestination(destination), FItem(item), FDataLimit(dataLimit),
      FAvailableMemory(availableMemory), FBuffers(buffers) {
}

TZAItemDecoder::~TZAItemDecoder() = default;

bool TZAItemDecoder::Decode() {
    const uint8_t* header = FArchive.Fetch(int64_t(FItem.LocalHeaderOffset()), TLocalFileHeader::Size);
    if (!header)
        return false;
    const TLocalFileHeader local =
        TLocalFileHeader::Parse(std::string_view(reinterpret_cast<const char*>(header), TLocalFileHeader::Size));
    // The name and extra lengths come from the local header rather than the central one.
    FDataStart = int64_t(FItem.LocalHeaderOffset() + TLocalFileHeader::Size) + local.NameLength + local.ExtraLength;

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
        FArchiver.RaiseError(neDeflate64);
    default:
        // Other methods, including the engine's own block format, are not decoded.
        return false;
    }
    // The item is good only when the bytes written and their CRC equal the central header's
    // values.
    return FWritten == FItem.UncompressedSize() && FCrc == FItem.Header.Crc32;
}

// Tries the current password until its check byte matches or the user gives up.
bool TZAItemDecoder::OpenEncryption() {
    // With a data descriptor, the check byte is the high byte of ModTime; otherwise it is the high
    // byte of the CRC. It is compared with the last decrypted header byte.
    const uint8_t check = (FItem.Header.Flags & kFlagDataDescriptor) ? uint8_t(FItem.Header.ModTime >> 8)
                                                                     : uint8_t(FItem.Header.Crc32 >> 24);
    uint8_t header[TZACipher::HeaderSize];
    for (;;) {
        const uint8_t* stored = FArchive.Fetch(FDataStart, sizeof header);
        if (!stored)
            return false;
        std::memcpy(header, stored, sizeof header);
        // Each try builds a new cipher from the current password, so the cipher kept on success
        // has decrypted only the header before the data.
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
size_t TZAItemDecoder::ChunkSize(uint64_t left) const {
    uint64_t size = std::min(kChunkSize, left);
    // Zero free memory means no shrinking at all.
    if (FAvailableMemory == 0)
        return size_t(size);
    // For example, 10 MiB unpacked from 1 MiB packed gives ratio 11, and with 100 MiB free the
    // bound is 5 MiB. A 1 MiB chunk estimates 11 × 1572864 rounded to 2^24, and 512 KiB estimates
    // 2^23; both reach the bound and halve. 256 KiB estimates 2^22, which is below the bound, so
    // it is used.
    const uint64_t ratio = FItem.UncompressedSize() / std::max<uint64_t>(FItem.CompressedSize(), 1) + 1;
    auto estimate = [ratio](uint64_t chunk) {
        const double bound = double(ratio * ((chunk + chunk / 2 + 267) & ~uint64_t(0xFF)));
        return std::exp2(std::nearbyint(std::log2(bound)));
    };
    while (size >= kMinChunkSize && estimate(size) >= double(FAvailableMemory / 20))
        size /= 2;
    return size_t(size);
}

bool TZAItemDecoder::InflateItemData() {
    uint64_t packed = FPacked;
    int64_t position = FDataStart;
    if (FItem.IsEncrypted()) {
        if (packed < TZACipher::HeaderSize || !OpenEncryption())
            return false;
        packed -= TZACipher::HeaderSize;
        position += TZACipher::HeaderSize;
    }
    FBuffers.Fit(FItem.UncompressedSize());
    if (FItem.Header.Method == kMethodDeflated) {
        FInflater = std::make_unique<TZAInflateStream>(FBuffers.Output);
        if (!FInflater->Ok())
            return false;
    }

    uint64_t consumed = 0;
    while (consumed < packed) {
        // A true report stops the item. Progress is the share of FPacked consumed so far.
        if (FArchiver.ReportItemProgress(FItem.Name, double(consumed) / double(FPacked)))
            return false;
        const size_t size = ChunkSize(packed - consumed);
        const uint8_t* chunk = FArchive.Fetch(position + int64_t(consumed), size);
        if (!chunk)
            return false;
        if (FCipher) {
            // The fetched bytes are const, so they are decrypted in the copy held in Plain.
            FBuffers.Plain.assign(chunk, chunk + size);
            FCipher->Decrypt(FBuffers.Plain.data(), size);
            chunk = FBuffers.Plain.data();
        }
        // Counting per chunk lets DropChunkOutput remove just this chunk's output when the chunk
        // fails.
        FChunkWritten = 0;
        // The one-call inflater is tried only when the first chunk holds all the data and the
        // declared size is at most kMaxContent.
        const bool wholeItem = consumed == 0 && size == packed && FItem.UncompressedSize() <= TZAWholeInflater::kMaxContent;
        if (!DecodeChunk(chunk, size, wholeItem)) {
            DropChunkOutput();
            return false;
        }
        consumed += size;
    }
    return true;
}

bool TZAItemDecoder::DecodeChunk(const uint8_t* chunk, size_t size, bool wholeItem) {
    if (!FInflater)
        return Emit(chunk, size);
    if (wholeItem) {
        size_t produced = 0;
        switch (FBuffers.Whole->Inflate(chunk, size, FItem.UncompressedSize(), FBuffers.Content, produced)) {
        case TZAWholeInflater::TResult::wrDone:
            return Emit(FBuffers.Content.Data(), produced);
        case TZAWholeInflater::TResult::wrFailed:
            return false;
        // An unsure result falls back to the streaming inflater over the same chunk.
        case TZAWholeInflater::TResult::wrUnsure:
            break;
        }
    }
    return FInflater->InflateChunk(chunk, size,
                                   [this](const uint8_t* data, size_t count) { return Emit(data, count); });
}

// Output beyond the declared size fails the item at once: a small entry cannot fill the disk.
bool TZAItemDecoder::Emit(const uint8_t* data, size_t size) {
    // For example, with 100 declared and 90 written, a run of 20 fails because only 10 remain. The
    // min keeps the subtraction from wrapping.
    if (size > FItem.UncompressedSize() - std::min(FWritten, FItem.UncompressedSize()))
        return false;
    FCrc = UpdateCrc32(FCrc, data, size);
    FWritten += size;
    return WriteOut(data, size);
}

// A short write means a full disk: the user may free room and let the write run again.
bool TZAItemDecoder::WriteOut(const uint8_t* data, size_t size) {
    for (;;) {
        errno = 0;
        // A negative result from Write counts as nothing written.
        const int64_t written = std::max<int64_t>(FDestination.Write(data, int64_t(size)), 0);
        FChunkWritten += uint64_t(written);
        if (written == int64_t(size))
            return true;
        FWriteError = errno != 0 ? errno : ENOSPC;
        if (FArchiver.DiskFullCancels())
            return false;
        // On a retry, the partial bytes are uncounted and the stream steps back over them, so the
        // whole run is written again. The CRC and FWritten were already updated in Emit and stay
        // as they are.
        FWriteError = 0;
        FChunkWritten -= uint64_t(written);
        FDestination.SetPosition(FDestination.Position() - written);
    }
}

void TZAItemDecoder::DropChunkOutput() {
    if (FChunkWritten == 0)
        return;
    const int64_t end = FDestination.Position();
    // For example, at position 5000 after a chunk wrote 1200 bytes, the destination is cut to
    // 3800, and never below 0.
    FDestination.SetSize(std::max<int64_t>(end - int64_t(FChunkWritten), 0));
}

} // namespace zip
