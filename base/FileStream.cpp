/*
 * Implements the file stream over a POSIX descriptor: the constructor maps the 16-bit mode to open
 * flags and raises a create or open error with the system's reason, reads and writes loop until
 * the full count has moved, and seek, size and flush map onto lseek, ftruncate and fsync. The
 * stream owns the descriptor and closes it when destroyed.
 */
#include "base/FileStream.h"

#include "base/Format.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace base {
namespace {

[[noreturn]] void RaiseFileError(bool creating, const std::string& fileName, int error) {
    // The messages are Windows-1252 text, so the UTF-8 file name and system reason are converted
    // before formatting.
    const AnsiString text = Format(creating ? "Impossible de cr\xE9" "er le fichier \"%s\". %s"
                                            : "Impossible d'ouvrir le fichier \"%s\". %s",
                                   Utf8ToAnsi(fileName), Utf8ToAnsi(std::strerror(error)));
    if (creating)
        throw EFCreateError(text);
    throw EFOpenError(text);
}

int OpenFlags(uint16_t mode) {
    // Checked first: 0xFFFF & 3 is 3, which the switch below would treat as read-only.
    if (mode == fmCreate)
        return O_RDWR | O_CREAT | O_TRUNC;
    // The sharing bits are ignored here; an access value of 3 falls to read-only.
    switch (mode & 3) {
    case fmOpenWrite:
        return O_WRONLY;
    case fmOpenReadWrite:
        return O_RDWR;
    default:
        return O_RDONLY;
    }
}

// Repeats a read or write call until count bytes moved, the end was met or an error occurred.
template <class Byte, class Call>
int64_t TransferAll(Byte* buffer, int64_t count, Call call) {
    int64_t done = 0;
    while (done < count) {
        // Continues from where the last partial transfer stopped.
        const ssize_t n = call(buffer + done, size_t(count - done));
        // An interrupted call is retried; end of file (0) or another error ends the loop with a
        // partial count, so reading 100 bytes with 40 left returns 40.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += n;
    }
    return done;
}

} // namespace

TFileStream::TFileStream(const std::string& fileName, uint16_t mode) : FFileName(fileName), FMode(mode) {
    // O_CLOEXEC keeps the descriptor out of child processes; the permissions apply only when a
    // file is created.
    FHandle = ::open(fileName.c_str(), OpenFlags(mode) | O_CLOEXEC, 0666);
    if (FHandle < 0)
        RaiseFileError(mode == fmCreate, fileName, errno);
}

TFileStream::TFileStream(int handle, const std::string& fileName, uint16_t mode)
    : FFileName(fileName), FMode(mode), FHandle(handle) {
}

TFileStream::~TFileStream() { ::close(FHandle); }

int64_t TFileStream::Read(void* buffer, int64_t count) {
    return TransferAll(static_cast<char*>(buffer), count, [this](char* p, size_t n) { return ::read(FHandle, p, n); });
}

int64_t TFileStream::Write(const void* buffer, int64_t count) {
    return TransferAll(static_cast<const char*>(buffer), count,
                       [this](const char* p, size_t n) { return ::write(FHandle, p, n); });
}

int64_t TFileStream::Seek(int64_t offset, TSeekOrigin origin) {
    const int whence = origin == TSeekOrigin::soBeginning ? SEEK_SET : origin == TSeekOrigin::soCurrent ? SEEK_CUR : SEEK_END;
    // Returns the new offset, or -1 on failure without raising.
    return ::lseek(FHandle, offset, whence);
}

void TFileStream::SetSize(int64_t size) {
    if (::ftruncate(FHandle, size) != 0)
        throw EWriteError(Format("%s. %s", SWriteError, Utf8ToAnsi(std::strerror(errno))));
    // After shrinking, a position past the new end moves to it: position 100 with SetSize(40)
    // becomes 40.
    if (Position() > size)
        SetPosition(size);
}

void TFileStream::Flush() {
    if (::fsync(FHandle) != 0)
        throw EWriteError(Format("%s. %s", SWriteError, Utf8ToAnsi(std::strerror(errno))));
}

} // namespace base
