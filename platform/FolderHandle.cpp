/*
 * Owns one directory descriptor and performs every operation through the *at calls relative to it,
 * so names resolve from that folder rather than the working directory. Child and Descendant return
 * new owning handles; moves hand the descriptor over and leave -1 behind, and the destructor
 * closes it. Descendant first asks openat2 to refuse links and paths leaving the folder, and falls
 * back to walking segments with O_NOFOLLOW.
 */
#include "platform/FolderHandle.h"

#include <algorithm>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <utility>

namespace platform {
namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

} // namespace

TFolderHandle::~TFolderHandle() {
    if (FHandle >= 0)
        ::close(FHandle);
}

TFolderHandle::TFolderHandle(TFolderHandle&& other) noexcept : FHandle(std::exchange(other.FHandle, -1)) {
}

// The self-check keeps a self-move from closing the descriptor it is about to keep.
TFolderHandle& TFolderHandle::operator=(TFolderHandle&& other) noexcept {
    if (this != &other) {
        if (FHandle >= 0)
            ::close(FHandle);
        FHandle = std::exchange(other.FHandle, -1);
    }
    return *this;
}

TFolderHandle TFolderHandle::Open(const std::string& path) {
    return TFolderHandle(::open(path.c_str(), kFolderFlags));
}

TFolderHandle TFolderHandle::Child(const std::string& name) const {
    // O_NOFOLLOW with O_DIRECTORY makes a link at the name fail instead of being followed.
    int handle = ::openat(FHandle, name.c_str(), kFolderFlags | O_NOFOLLOW);
    if (handle < 0 && errno == ENOENT) {
        // EEXIST is tolerated so a folder made concurrently is still opened by the second openat.
        if (::mkdirat(FHandle, name.c_str(), 0777) != 0 && errno != EEXIST)
            return TFolderHandle();
        handle = ::openat(FHandle, name.c_str(), kFolderFlags | O_NOFOLLOW);
    }
    return TFolderHandle(handle);
}

TFolderHandle TFolderHandle::Descendant(const std::string& relative) const {
    open_how how{};
    how.flags = kFolderFlags;
    how.resolve = RESOLVE_NO_SYMLINKS | RESOLVE_BENEATH;
    const long handle = ::syscall(SYS_openat2, FHandle, relative.c_str(), &how, sizeof how);
    // Only ENOSYS and EPERM fall back; success or any other error is returned as it is.
    if (handle >= 0 || (errno != ENOSYS && errno != EPERM))
        return TFolderHandle(int(handle));
    // Without that call: segment by segment, each refusing a link.
    TFolderHandle folder(::fcntl(FHandle, F_DUPFD_CLOEXEC, 0));
    for (size_t start = 0; folder.Valid() && start < relative.size();) {
        const size_t end = std::min(relative.find('/', start), relative.size());
        // Empty segments from leading, doubled or trailing slashes are skipped: "a//b/" opens "a"
        // and then "b".
        if (end > start)
            folder = TFolderHandle(::openat(folder.FHandle, relative.substr(start, end - start).c_str(),
                                            kFolderFlags | O_NOFOLLOW));
        start = end + 1;
    }
    return folder;
}

int TFolderHandle::CreateFile(const std::string& name) const {
    int handle;
    // Retried on EINTR; the returned descriptor belongs to the caller.
    do
        handle = ::openat(FHandle, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    while (handle < 0 && errno == EINTR);
    return handle;
}

bool TFolderHandle::Stat(const std::string& name, struct stat& st) const {
    return ::fstatat(FHandle, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

bool TFolderHandle::Rename(const std::string& from, const std::string& to) const {
    return ::renameat(FHandle, from.c_str(), FHandle, to.c_str()) == 0;
}

bool TFolderHandle::Delete(const std::string& name) const {
    return ::unlinkat(FHandle, name.c_str(), 0) == 0;
}

} // namespace platform
