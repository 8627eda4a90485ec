/*
 * Wraps POSIX stat, mkdir, unlink, rename, chmod, utimensat and fsync behind Windows-style file
 * helpers that return false or -1 and leave errno from the failing call. Attributes and dates are
 * translated both ways: FileGetAttr derives the read-only, hidden, directory and archive bits from
 * the mode and name, and FileSetAttr maps only read-only back onto the write bits. The DOS
 * date-time packers convert between time_t and the 32-bit local-time layout that FileGetDate and
 * FileSetDate use.
 */
#include "platform/FileSystem.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// Shared by the existence, size, attribute and date queries; stat follows symbolic links, so a
// link is judged by its target.
bool Stat(const std::string& path, struct stat& st) { return ::stat(path.c_str(), &st) == 0; }

// A file counts as read-only only when all three write bits are clear.
constexpr mode_t kWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;

} // namespace

bool FileExists(const std::string& path) {
    struct stat st;
    return Stat(path, st) && !S_ISDIR(st.st_mode);
}

bool DirectoryExists(const std::string& path) {
    struct stat st;
    return Stat(path, st) && S_ISDIR(st.st_mode);
}

bool CreateDir(const std::string& path) { return ::mkdir(path.c_str(), 0777) == 0; }

bool ForceDirectories(const std::string& path) {
    if (path.empty()) {
        errno = ENOENT;
        return false;
    }
    // Trailing slashes are trimmed so "a/b/" and "a/b" are handled alike, but a lone "/" is kept.
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/')
        trimmed.pop_back();
    if (DirectoryExists(trimmed))
        return true;
    const auto slash = trimmed.find_last_of('/');
    // Parents are made first by recursing on the text before the last slash; slash > 0 stops at a
    // leading "/", so "/x/y" recurses to "/x" and no further.
    if (slash != std::string::npos && slash > 0 && !ForceDirectories(trimmed.substr(0, slash)))
        return false;
    // EEXIST with a folder now present counts as success, covering a folder made elsewhere between
    // the check and mkdir; EEXIST from a file at that name still fails.
    return CreateDir(trimmed) || (errno == EEXIST && DirectoryExists(trimmed));
}

bool DeleteFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

bool RemoveDir(const std::string& path) { return ::rmdir(path.c_str()) == 0; }

bool RenameFile(const std::string& from, const std::string& to) { return ::rename(from.c_str(), to.c_str()) == 0; }

int64_t FileSize(const std::string& path) {
    struct stat st;
    if (!Stat(path, st))
        return -1;
    return S_ISDIR(st.st_mode) ? 0 : int64_t(st.st_size);
}

int32_t FileGetAttr(const std::string& path) {
    struct stat st;
    if (!Stat(path, st))
        return -1;
    uint32_t attributes = S_ISDIR(st.st_mode) ? faDirectory : faArchive;
    if ((st.st_mode & kWriteBits) == 0)
        attributes |= faReadOnly;
    const std::string name = ExtractFileName(path);
    // A name starting with a dot is hidden, but "." alone and ".." are not.
    if (name.size() > 1 && name[0] == '.' && name != "..")
        attributes |= faHidden;
    return int32_t(attributes);
}

bool FileSetAttr(const std::string& path, uint32_t attributes) {
    struct stat st;
    if (!Stat(path, st))
        return false;
    mode_t mode = st.st_mode & 07777;
    // Clearing read-only adds only the owner's write bit, and only when no write bit was set, so
    // existing group or other write bits stay as they are.
    if (attributes & faReadOnly)
        mode &= ~kWriteBits;
    else if ((mode & kWriteBits) == 0)
        mode |= S_IWUSR;
    // chmod is skipped when the mode would not change.
    return mode == (st.st_mode & 07777) || ::chmod(path.c_str(), mode) == 0;
}

bool FileAddExecuteBits(const std::string& path, uint32_t unixMode) {
    struct stat st;
    if (!Stat(path, st))
        return false;
    // Masking with 0777 drops set-id and sticky bits already on the file, so such a file is
    // chmodded even when no execute bit is new.
    const mode_t mode = (st.st_mode & 0777) | (unixMode & (S_IXUSR | S_IXGRP | S_IXOTH));
    return mode == (st.st_mode & 07777) || ::chmod(path.c_str(), mode) == 0;
}

uint32_t DateTimeToFileDate(std::time_t time) {
    std::tm local{};
    ::localtime_r(&time, &local);
    // Years before 1980 are clamped, since the year field counts from 1980.
    const int year = std::max(local.tm_year + 1900, 1980) - 1980;
    // For 2024-03-15 14:30:46 local time: date = 44<<9 | 3<<5 | 15 = 22639 and clock = 14<<11 |
    // 30<<5 | 23 = 29655.
    const uint32_t date = uint32_t(year << 9 | (local.tm_mon + 1) << 5 | local.tm_mday);
    const uint32_t clock = uint32_t(local.tm_hour << 11 | local.tm_min << 5 | local.tm_sec / 2);
    return date << 16 | clock;
}

std::time_t FileDateToDateTime(uint32_t fileDate) {
    std::tm local{};
    // tm_year counts from 1900, so the stored year plus 80 restores it; tm_isdst -1 lets mktime
    // decide daylight saving.
    local.tm_year = int((fileDate >> 25) & 0x7F) + 80;
    local.tm_mon = int((fileDate >> 21) & 0x0F) - 1;
    local.tm_mday = int((fileDate >> 16) & 0x1F);
    local.tm_hour = int((fileDate >> 11) & 0x1F);
    local.tm_min = int((fileDate >> 5) & 0x3F);
    local.tm_sec = int(fileDate & 0x1F) * 2;
    local.tm_isdst = -1;
    return std::mktime(&local);
}

int64_t FileGetDate(const std::string& path) {
    struct stat st;
    if (!Stat(path, st))
        return -1;
    return DateTimeToFileDate(st.st_mtime);
}

bool FileSetDate(const std::string& path, uint32_t fileDate) {
    // Access and modification times both get the decoded time with zero nanoseconds; flag 0
    // changes a link's target.
    const timespec times[2] = {{FileDateToDateTime(fileDate), 0}, {FileDateToDateTime(fileDate), 0}};
    return ::utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

bool FlushFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

std::string ExtractFilePath(const std::string& path) {
    const auto slash = path.find_last_of('/');
    // "a/b/c.txt" gives "a/b/"; a path with no slash has an empty folder part.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string ExtractFileName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string IncludeTrailingPathDelimiter(const std::string& path) {
    return !path.empty() && path.back() == '/' ? path : path + "/";
}

std::string ExecutablePath() {
    char buffer[PATH_MAX];
    // readlink adds no terminator, so the string is built from the returned length.
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer);
    return n > 0 ? std::string(buffer, size_t(n)) : std::string();
}

} // namespace platform
