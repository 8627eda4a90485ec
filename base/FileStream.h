#pragma once
#include "base/Stream.h"

#include <string>

namespace base {

// File-open modes in the classic 16-bit encoding: access in bits 0-1, sharing in bits 4-6.
constexpr uint16_t fmOpenRead = 0x0000;
constexpr uint16_t fmOpenWrite = 0x0001;
constexpr uint16_t fmOpenReadWrite = 0x0002;
constexpr uint16_t fmShareCompat = 0x0000;
constexpr uint16_t fmShareExclusive = 0x0010;
constexpr uint16_t fmShareDenyWrite = 0x0020;
constexpr uint16_t fmShareDenyRead = 0x0030;
constexpr uint16_t fmShareDenyNone = 0x0040;
// Creates the file (an existing one is truncated), open for reading and writing.
constexpr uint16_t fmCreate = 0xFFFF;

class EFileStreamError : public EStreamError {
public:
    using EStreamError::EStreamError;
};
class EFOpenError : public EFileStreamError {
public:
    using EFileStreamError::EFileStreamError;
};
class EFCreateError : public EFileStreamError {
public:
    using EFileStreamError::EFileStreamError;
};

// A stream over a file, named by a UTF-8 path. Sharing is recorded but not enforced: the
// platform has no mandatory file locks.
class TFileStream : public TStream {
public:
    TFileStream(const std::string& fileName, uint16_t mode);
    // Takes over a file already open (the stream closes it).
    TFileStream(int handle, const std::string& fileName, uint16_t mode);
    ~TFileStream() override;

    int64_t Read(void* buffer, int64_t count) override;
    int64_t Write(const void* buffer, int64_t count) override;
    int64_t Seek(int64_t offset, TSeekOrigin origin) override;
    void SetSize(int64_t size) override;

    const std::string& FileName() const { return FFileName; }
    uint16_t Mode() const { return FMode; }
    int Handle() const { return FHandle; }
    // Writes the file's data through to the device; EWriteError when the device refuses.
    void Flush();

private:
    std::string FFileName;
    uint16_t FMode;
    int FHandle = -1;
};

} // namespace base
