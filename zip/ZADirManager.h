#pragma once
#include "base/Stream.h"
#include "zip/ZADirArray.h"
#include "zip/ZASignatureScanner.h"
#include "zip/ZipRecords.h"

#include <optional>
#include <vector>

namespace zip {

class TZABaseArchiver;
class TZAReadWindow;

// Reads the directory of one open archive: finds the end record, loads the central directory
// (Zip64 included), corrects the offsets of an archive behind a prefix, or rebuilds the directory
// from the local headers when no usable directory exists.
class TZADirManager {
public:
    TZADirManager(base::TStream& stream, TZABaseArchiver& archiver);

    // Finds the end record nearest the end whose comment covers exactly the bytes after it.
    bool FindEndOfCentralDir();
    void ReadCentralDirectory();
    void RebuildFromLocalHeaders();
    // The position of the next local header signature at or after from with a whole header's
    // room after it, or -1.
    int64_t FindNextLocalHeader(int64_t from);

    TZADirArray& Directory() { return FDirectory; }
    const TEndOfCentralDir& EndRecord() const { return FEndRecord; }
    const base::AnsiString& Comment() const { return FComment; }
    bool IsZip64() const { return FZip64; }
    int64_t StubSize() const { return FStubSize; }
    // Where the central directory starts; the stream size for a rebuilt directory.
    int64_t CentralDirStart() const { return FCentralDirStart; }
    // The size of the archive stream when it was opened.
    int64_t StreamSize() const { return FStreamSize; }
    // Whether the item's header and data share bytes with another item's.
    bool OverlapsAnother(int index) const { return FOverlapping.at(size_t(index)); }

private:
    // Reads count bytes at position, or raises a read error when the stream holds fewer.
    std::string ReadAt(int64_t position, size_t count);
    void ReadCentralHeaders(int64_t position, uint32_t count);
    TDirItem ReadCentralHeader(TZAReadWindow& window, int64_t& position);
    void FindStubSize(int64_t endPosition);
    bool IsLocalHeaderOfFirstItem(int64_t position);
    void ApplyStubSize();
    std::optional<TDirItem> ItemFromLocalHeader(int64_t position);
    void FindOverlaps(bool rebuilt);

    base::TStream& FStream;
    TZABaseArchiver& FArchiver;
    TZASignatureScanner FScanner;
    TZADirArray FDirectory;
    TEndOfCentralDir FEndRecord;
    int64_t FEndRecordPosition = -1;
    base::AnsiString FComment;
    TZip64Locator FZip64Locator;
    TZip64EndOfCentralDir FZip64EndRecord;
    bool FZip64 = false;
    int64_t FStubSize = 0;
    int64_t FCentralDirStart = 0;
    int64_t FStreamSize;
    std::vector<bool> FOverlapping;
};

} // namespace zip
