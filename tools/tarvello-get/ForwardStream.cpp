/*
 * Writes go straight to the descriptor, while size and position are only counted, so seeking to
 * the current spot or growing the size still works.
 */
#include "ForwardStream.h"

#include <algorithm>
#include <cerrno>
#include <unistd.h>

namespace tarvello_get {

int64_t TForwardStream::Read(void*, int64_t) { return 0; }

int64_t TForwardStream::Write(const void* buffer, int64_t count) {
    const char* bytes = static_cast<const char*>(buffer);
    int64_t done = 0;
    // Retries after a signal interrupt; any other failure or a zero-byte write stops the loop, and
    // the partial count is returned.
    while (done < count) {
        const ssize_t n = ::write(FDescriptor, bytes + done, size_t(count - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += n;
    }
    FWritten += done;
    FSize = std::max(FSize, FWritten);
    return done;
}

int64_t TForwardStream::Seek(int64_t offset, base::TSeekOrigin origin) {
    const int64_t target = origin == base::TSeekOrigin::soBeginning ? offset
                           : origin == base::TSeekOrigin::soCurrent ? FWritten + offset
                                                                     : FSize + offset;
    // Only the current position is accepted: after SetSize(100) with nothing written, Seek(0,
    // soEnd) aims at 100 and throws.
    if (target != FWritten)
        throw base::EStreamError("Standard output cannot be rewound.");
    return FWritten;
}

void TForwardStream::SetSize(int64_t size) {
    if (size < FWritten)
        throw base::EStreamError("Standard output cannot be cut back.");
    FSize = size;
}

} // namespace tarvello_get
