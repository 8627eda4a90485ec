/*
 * Finds the end record by scanning the stream's last bytes backwards. It then reads the central
 * directory that ends where that record begins, or where the Zip64 locator and Zip64 end record in
 * front of it begin. The directory is rebuilt from local header signatures scanned from the start
 * of the stream instead when there is no end record, when the count defers to a Zip64 record that
 * is absent, or when repair mode meets an unreadable directory. A directory that was read may have
 * its offsets shifted by a prefix found before the first local header. Both paths end in
 * FindOverlaps, and FStreamSize, taken at construction, bounds every read.
 */
#include "zip/ZADirManager.h"

#include "zip/ZABaseArchiver.h"
#include "zip/ZAReadWindow.h"
#include "zip/ZAText.h"

#include <algorithm>
#include <cstring>

namespace zip {
namespace {

// The end record is searched for in this many bytes at the end of the stream: the record and the
// longest comment, with some room.
constexpr int64_t kEndRecordWindow = 65600;
constexpr uint16_t kMaxRebuildExtraLength = 260;
constexpr uint16_t kCountFromZip64 = 0xFFFF;

} // namespace

TZADirManager::TZADirManager(base::TStream& stream, TZABaseArchiver& archiver)
    : FStream(stream), FArchiver(archiver), FScanner(stream), FStreamSize(stream.Size()) {
}

std::string TZADirManager::ReadAt(int64_t position, size_t count) {
    std::string bytes(count, '\0');
    FStream.SetPosition(position);
    FStream.ReadBuffer(bytes.data(), int64_t(count));
    return bytes;
}

bool TZADirManager::FindEndOfCentralDir() {
    FComment.clear();
    FEndRecord = {};
    FEndRecordPosition = -1;

    const int64_t size = FStreamSize;
    const int64_t window = std::min(size, kEndRecordWindow);
    const int64_t windowStart = size - window;
    // The read moves the stream, so the caller's position is put back afterwards.
    const int64_t saved = FStream.Position();
    const std::string buffer = ReadAt(windowStart, size_t(window));
    FStream.SetPosition(saved);

    // Backwards from the end, at each last signature byte; the first acceptable record wins.
    size_t searchLength = buffer.size();
    // memrchr finds the last 0x06 byte within the first searchLength bytes. Setting searchLength
    // to that hit makes the next search look only before it, so each candidate is tried once,
    // nearest the end first.
    while (const void* hit = memrchr(buffer.data(), 0x06, searchLength)) {
        const size_t last = size_t(static_cast<const char*>(hit) - buffer.data());
        searchLength = last;
        // A hit at index 0 to 2 has no room for the three signature bytes before it.
        if (last < 3 || std::memcmp(buffer.data() + last - 3, "PK\x05", 3) != 0)
            continue;
        const size_t start = last - 3;
        // These are the bytes after the fixed record. In a 1000-byte window, a record at 900
        // leaves 100 − Size. A negative value means the record would run past the end.
        const int64_t after = int64_t(buffer.size() - start) - int64_t(TEndOfCentralDir::Size);
        if (after < 0)
            continue;
        const TEndOfCentralDir record = TEndOfCentralDir::Parse(std::string_view(buffer).substr(start));
        // A record is accepted only if its comment ends exactly at the end of the stream. A match
        // with any other length is passed over, and the search continues before it.
        if (record.CommentLength != after)
            continue;
        FEndRecord = record;
        FEndRecordPosition = windowStart + int64_t(start);
        FComment = buffer.substr(start + TEndOfCentralDir::Size);
        return true;
    }
    return false;
}

// In repair mode (FArchiver.Repair()), a directory that fails to read is rebuilt instead of
// raising, and the check of the summed sizes is skipped.
void TZADirManager::ReadCentralDirectory() {
    FDirectory.Clear();
    FStubSize = 0;
    if (!FindEndOfCentralDir()) {
        RebuildFromLocalHeaders();
        return;
    }

    const int64_t size = FStreamSize;
    int64_t position = FEndRecordPosition;
    FZip64 = false;
    // The Zip64 locator lies directly before the end record. It is read only when more bytes lie
    // before the record than the locator takes.
    if (FEndRecordPosition > int64_t(TZip64Locator::Size)) {
        FZip64Locator =
            TZip64Locator::Parse(ReadAt(FEndRecordPosition - TZip64Locator::Size, TZip64Locator::Size));
        FZip64 = FZip64Locator.Signature == kZip64LocatorSignature;
        if (FZip64)
            position -= TZip64Locator::Size;
    }
    if (FZip64) {
        const uint64_t offset = FZip64Locator.EndRecordOffset;
        if (offset > uint64_t(size) || uint64_t(size) - offset < TZip64EndOfCentralDir::Size)
            FArchiver.RaiseError(neZip64EndMissing);
        FZip64EndRecord = TZip64EndOfCentralDir::Parse(ReadAt(int64_t(offset), TZip64EndOfCentralDir::Size));
        if (FZip64EndRecord.Signature != kZip64EndOfCentralDirSignature)
            FArchiver.RaiseError(neZip64EndMissing);
        // position now marks the end of the central directory, on the layout where the Zip64 end
        // record comes directly before the locator.
        position -= TZip64EndOfCentralDir::Size;
    }
    // A count of 0xFFFF defers to a Zip64 record. With none found, the count is unknown, so the
    // directory is rebuilt.
    if (!FZip64 && FEndRecord.TotalEntries == kCountFromZip64) {
        RebuildFromLocalHeaders();
        return;
    }

    // For example, DiskNumber 0 gives 0, and DiskNumber 0xFFFF with a locator counting 1 disk
    // gives 0. DiskNumber 3 gives 3 and is refused.
    const uint32_t lastVolume = FEndRecord.DiskNumber != 0xFFFF          ? FEndRecord.DiskNumber
                                : FZip64 && FZip64Locator.TotalDisks > 0 ? FZip64Locator.TotalDisks - 1
                                                                         : 0;
    // Multi-volume archives are not supported. An archive whose last volume is this one (0) is a
    // single volume, whatever its directory-disk field says.
    if (lastVolume != 0)
        FArchiver.RaiseError(neMultiVolumeRefused);

    const uint64_t directorySize = FZip64 ? FZip64EndRecord.CentralDirSize : FEndRecord.CentralDirSize;
    const uint32_t count = FZip64 ? uint32_t(FZip64EndRecord.TotalEntries) : FEndRecord.TotalEntries;
    try {
        // The directory is read from position − directorySize up to position, so it must fit in
        // the bytes before position. Otherwise a read error goes to the handler below.
        if (directorySize > uint64_t(position))
            throw base::EReadError(base::SReadError);
        ReadCentralHeaders(position - int64_t(directorySize), count);
    } catch (const base::Exception&) {
        if (!FArchiver.Repair())
            throw;
        RebuildFromLocalHeaders();
        return;
    }

    // Outside repair mode, compressed sizes that add up to more than the stream are refused, such
    // as two items of 600 bytes each in a 1000-byte stream.
    if (!FArchiver.Repair()) {
        uint64_t packed = 0;
        for (const TDirItem& item : FDirectory)
            packed += item.CompressedSize();
        if (packed > uint64_t(size))
            FArchiver.RaiseError(neSizesExceedArchive);
    }
    if (FEndRecord.DiskNumber == 0)
        FindStubSize(FEndRecordPosition);
    // Items with no compressed data are passed over. If the first item with data starts before the
    // found stub, the offsets count from the archive rather than the stream. For example, a stub
    // of 4096 with that item at 0 shifts every non-folder offset by 4096.
    const auto firstData = std::find_if(FDirectory.begin(), FDirectory.end(),
                                        [](const TDirItem& item) { return item.Header.CompressedSize != 0; });
    if (firstData != FDirectory.end() && firstData->LocalHeaderOffset() < uint64_t(FStubSize))
        ApplyStubSize();
    FindOverlaps(false);
}

// The headers are read through one window: a directory of thousands of entries takes a few
// reads instead of two for each entry.
void TZADirManager::ReadCentralHeaders(int64_t position, uint32_t count) {
    FCentralDirStart = position;
    // A damaged count must not reserve more items than the stream could hold.
    const int64_t room = (FStreamSize - position) / int64_t(TCentralDirHeader::Size);
    FDirectory.Reserve(int(std::min<int64_t>(count, room)));
    TZAReadWindow window(FStream, FStreamSize);
    for (uint32_t i = 0; i < count; ++i)
        FDirectory.Append(ReadCentralHeader(window, position));
}

// Reads the fixed header, name, extra field and comment in stream order, moving position past
// each. A zero length fetches nothing, and a fetch beyond the stream throws a read error. The raw
// name bytes go to ParseExtraField together with the extra field.
TDirItem TZADirManager::ReadCentralHeader(TZAReadWindow& window, int64_t& position) {
    auto readBytes = [&window, &position](size_t count) {
        if (count == 0)
            return std::string();
        const uint8_t* bytes = window.Fetch(position, count);
        if (!bytes)
            throw base::EReadError(base::SReadError);
        position += int64_t(count);
        return std::string(reinterpret_cast<const char*>(bytes), count);
    };
    TDirItem item;
    item.Header = TCentralDirHeader::Parse(readBytes(TCentralDirHeader::Size));
    const std::string rawName = readBytes(item.Header.NameLength);
    item.Name = ConvertEntryName(rawName, item.Header.Flags, FArchiver.Options().OEMFileNames);
    item.ParseExtraField(readBytes(item.Header.ExtraLength), rawName);
    item.Comment = readBytes(item.Header.CommentLength);
    return item;
}

// With no items, the prefix is everything before the end record. Otherwise local header signatures
// are searched forward from the first item's recorded offset, and the first one matching that item
// gives the stub size. If none matches, FStubSize stays 0.
void TZADirManager::FindStubSize(int64_t endPosition) {
    if (FDirectory.Count() == 0) {
        FStubSize = endPosition;
        return;
    }
    const uint64_t start = FDirectory[0].LocalHeaderOffset();
    if (start > uint64_t(FStreamSize))
        return;
    for (int64_t hit = FScanner.Find(int64_t(start), kLocalHeaderSignature); hit >= 0;
         hit = FScanner.Find(hit + 1, kLocalHeaderSignature))
        if (IsLocalHeaderOfFirstItem(hit)) {
            FStubSize = hit;
            return;
        }
}

// A candidate needs room for the whole fixed header and its name. A header at position 0 is
// accepted as it is. Anywhere else, its version, method, time, date, CRC and both sizes must equal
// those of the first central header.
bool TZADirManager::IsLocalHeaderOfFirstItem(int64_t position) {
    const int64_t size = FStreamSize;
    if (size - position < int64_t(TLocalFileHeader::Size))
        return false;
    const TLocalFileHeader local = TLocalFileHeader::Parse(ReadAt(position, TLocalFileHeader::Size));
    if (size - position - int64_t(TLocalFileHeader::Size) < local.NameLength ||
        local.Signature != kLocalHeaderSignature)
        return false;
    if (position == 0)
        return true;
    const TCentralDirHeader& first = FDirectory[0].Header;
    return local.VersionNeeded == first.VersionNeeded && local.Method == first.Method &&
           local.ModTime == first.ModTime && local.ModDate == first.ModDate && local.Crc32 == first.Crc32 &&
           local.CompressedSize == first.CompressedSize && local.UncompressedSize == first.UncompressedSize;
}

void TZADirManager::ApplyStubSize() {
    for (TDirItem& item : FDirectory)
        if ((item.Header.ExternalAttributes & kAttrDirectory) == 0)
            item.ShiftLocalHeaderOffset(uint64_t(FStubSize));
}

// Spanned archives are refused, and a stream without any local header signature is not an archive.
// Each signature with room for a header is tried in turn, and the next search starts four bytes
// on. Headers that ItemFromLocalHeader rejects are skipped.
void TZADirManager::RebuildFromLocalHeaders() {
    FDirectory.Clear();
    if (FArchiver.SpanningMode() != TZASpanningMode::smNone)
        FArchiver.RaiseError(neMultiVolumeRefused);
    int64_t position = FindNextLocalHeader(0);
    if (position < 0)
        FArchiver.RaiseError(neInvalidArchive);
    for (; position >= 0; position = FindNextLocalHeader(position + 4))
        if (std::optional<TDirItem> item = ItemFromLocalHeader(position))
            FDirectory.Append(std::move(*item));
    // Without a central directory, item data may run up to the end of the stream.
    FCentralDirStart = FStreamSize;
    FindOverlaps(true);
}

// Each item with content takes at least its local header and its compressed data, up to where the
// directory begins. Two items whose extents meet share bytes: a directory lists both as faulty. A
// rebuilt directory holds every signature found, also those inside another item's data, so there
// only the item that begins inside another's extent is faulty, and it does not extend the search.
void TZADirManager::FindOverlaps(bool rebuilt) {
    FOverlapping.assign(size_t(FDirectory.Count()), false);
    std::vector<int> order;
    for (int i = 0; i < FDirectory.Count(); ++i)
        if (!FDirectory[i].IsDirectory())
            order.push_back(i);
    // Items are visited in offset order, and the stable sort keeps directory order among equal
    // offsets.
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        return FDirectory[a].LocalHeaderOffset() < FDirectory[b].LocalHeaderOffset();
    });
    const uint64_t limit = uint64_t(std::max<int64_t>(FCentralDirStart, 0));
    uint64_t reach = 0;
    int reachOwner = -1;
    for (int index : order) {
        const TDirItem& item = FDirectory[index];
        const uint64_t start = item.LocalHeaderOffset();
        // For example, take A at 0 reaching 200 and B at 150. B is marked, and so is A for a
        // directory that was read. In a rebuilt directory, B is skipped and cannot become the new
        // reach owner.
        if (reachOwner >= 0 && start < reach) {
            FOverlapping[size_t(index)] = true;
            if (rebuilt)
                continue;
            FOverlapping[size_t(reachOwner)] = true;
        }
        // The compressed size is capped at limit before adding, so the sum cannot wrap. With limit
        // 1000, an item at 900 claiming 500 bytes ends at 1000.
        const uint64_t end =
            std::min(limit, start + TLocalFileHeader::Size + std::min(item.CompressedSize(), limit));
        if (reachOwner < 0 || end > reach) {
            reach = end;
            reachOwner = index;
        }
    }
}

int64_t TZADirManager::FindNextLocalHeader(int64_t from) {
    const int64_t position = FScanner.Find(from, kLocalHeaderSignature);
    if (position < 0 || FStreamSize - position < int64_t(TLocalFileHeader::Size))
        return -1;
    return position;
}

// Builds a central header from the local header's fields, with position as its local header
// offset. A header that claims compressed data of at least the stream's size, or an extra field
// longer than kMaxRebuildExtraLength, is rejected.
std::optional<TDirItem> TZADirManager::ItemFromLocalHeader(int64_t position) {
    const int64_t size = FStreamSize;
    const TLocalFileHeader local = TLocalFileHeader::Parse(ReadAt(position, TLocalFileHeader::Size));
    if (local.CompressedSize >= size || local.ExtraLength > kMaxRebuildExtraLength)
        return std::nullopt;

    TDirItem item;
    TCentralDirHeader& h = item.Header;
    h.Signature = kCentralHeaderSignature;
    h.VersionMadeBy = local.VersionNeeded;
    h.VersionNeeded = local.VersionNeeded;
    h.Flags = local.Flags;
    h.Method = local.Method;
    h.ModTime = local.ModTime;
    h.ModDate = local.ModDate;
    h.Crc32 = local.Crc32;
    h.CompressedSize = local.CompressedSize;
    h.UncompressedSize = local.UncompressedSize;
    h.NameLength = local.NameLength;
    h.ExtraLength = local.ExtraLength;
    item.ShiftLocalHeaderOffset(uint64_t(position));

    const int64_t nameStart = position + int64_t(TLocalFileHeader::Size);
    if (size - nameStart >= local.NameLength)
        item.Name = ConvertEntryName(ReadAt(nameStart, local.NameLength), local.Flags,
                                     FArchiver.Options().OEMFileNames);

    const bool hasDescriptor = (local.Flags & kFlagDataDescriptor) != 0;
    // Only a name ending in a separator makes an empty entry a folder: an empty file stays a file.
    const bool folderName = !item.Name.empty() && (item.Name.back() == u'/' || item.Name.back() == u'\\');
    // For example, "docs/" of size 0 without a data descriptor gets kAttrDirectory. "docs/" with a
    // descriptor, or "a.txt" of size 0, gets kAttrArchive.
    h.ExternalAttributes =
        local.UncompressedSize == 0 && !hasDescriptor && folderName ? kAttrDirectory : kAttrArchive;

    if (hasDescriptor) {
        // The first data descriptor signature at or after the header supplies the CRC and sizes
        // when a whole descriptor fits after it. Otherwise the local header's values stay.
        const int64_t descriptor = FScanner.Find(position, kDataDescriptorSignature);
        if (descriptor >= 0 && size - descriptor >= int64_t(TDataDescriptor::Size)) {
            const TDataDescriptor d = TDataDescriptor::Parse(ReadAt(descriptor, TDataDescriptor::Size));
            h.Crc32 = d.Crc32;
            h.CompressedSize = d.CompressedSize;
            h.UncompressedSize = d.UncompressedSize;
        }
    }
    return item;
}

} // namespace zip
