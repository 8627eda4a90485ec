/*
 * Parses each fixed ZIP record by reading its fields in on-disk order through a byte reader, so
 * the order of calls in each Parse is the record layout. Local and central headers share one
 * routine for their common middle fields, and each calls it after the fields that come before
 * them.
 */
#include "zip/ZipRecords.h"

#include "zip/ZAByteReader.h"

namespace zip {

// Reads the 26 bytes from version needed to extra length; this order must match both kinds of
// header.
void TZAEntryFields::ReadEntryFields(TZAByteReader& r) {
    VersionNeeded = r.U16();
    Flags = r.U16();
    Method = r.U16();
    ModTime = r.U16();
    ModDate = r.U16();
    Crc32 = r.U32();
    CompressedSize = r.U32();
    UncompressedSize = r.U32();
    NameLength = r.U16();
    ExtraLength = r.U16();
}

TLocalFileHeader TLocalFileHeader::Parse(std::string_view bytes) {
    TZAByteReader r(bytes);
    TLocalFileHeader h;
    // A local header is a 4-byte signature followed by the shared fields, 30 bytes in all.
    h.Signature = r.U32();
    h.ReadEntryFields(r);
    return h;
}

TCentralDirHeader TCentralDirHeader::Parse(std::string_view bytes) {
    TZAByteReader r(bytes);
    TCentralDirHeader h;
    h.Signature = r.U32();
    // A central header has the made-by version between its signature and the shared fields, so
    // ReadEntryFields comes second here.
    h.VersionMadeBy = r.U16();
    h.ReadEntryFields(r);
    h.CommentLength = r.U16();
    h.DiskNumberStart = r.U16();
    h.InternalAttributes = r.U16();
    h.ExternalAttributes = r.U32();
    h.LocalHeaderOffset = r.U32();
    return h;
}

TEndOfCentralDir TEndOfCentralDir::Parse(std::string_view bytes) {
    TZAByteReader r(bytes);
    TEndOfCentralDir e;
    e.Signature = r.U32();
    e.DiskNumber = r.U16();
    e.CentralDirDisk = r.U16();
    e.EntriesOnDisk = r.U16();
    e.TotalEntries = r.U16();
    e.CentralDirSize = r.U32();
    e.CentralDirOffset = r.U32();
    e.CommentLength = r.U16();
    return e;
}

TZip64Locator TZip64Locator::Parse(std::string_view bytes) {
    TZAByteReader r(bytes);
    TZip64Locator l;
    l.Signature = r.U32();
    l.EndRecordDisk = r.U32();
    // The 64-bit offset sits between two 32-bit fields: 4+4+8+4 = 20 bytes.
    l.EndRecordOffset = r.U64();
    l.TotalDisks = r.U32();
    return l;
}

TZip64EndOfCentralDir TZip64EndOfCentralDir::Parse(std::string_view bytes) {
    TZAByteReader r(bytes);
    TZip64EndOfCentralDir e;
    e.Signature = r.U32();
    e.RecordSize = r.U64();
    e.VersionMadeBy = r.U16();
    e.VersionNeeded = r.U16();
    e.DiskNumber = r.U32();
    e.CentralDirDisk = r.U32();
    e.EntriesOnDisk = r.U64();
    e.TotalEntries = r.U64();
    e.CentralDirSize = r.U64();
    e.CentralDirOffset = r.U64();
    return e;
}

TDataDescriptor TDataDescriptor::Parse(std::string_view bytes) {
    TZAByteReader r(bytes);
    TDataDescriptor d;
    d.Signature = r.U32();
    d.Crc32 = r.U32();
    d.CompressedSize = r.U32();
    d.UncompressedSize = r.U32();
    return d;
}

} // namespace zip
