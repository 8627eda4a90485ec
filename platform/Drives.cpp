/*
 * Answers drive queries from the mount table. The lines of /proc/self/mountinfo are parsed into
 * entries holding the mount point, file system type and source. A drive or path is matched to an
 * entry, first by exact name, then ignoring case, then by the longest mount point that contains
 * its resolved path. The entry is then classified by file system type, device name and the
 * removable flag under the sysfs root.
 */
#include "platform/Drives.h"

#include "base/Text.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/statvfs.h>

namespace platform {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kCdFileSystems[] = {"iso9660", "udf"};
constexpr std::string_view kNetworkFileSystems[] = {
    "nfs", "nfs4", "cifs", "smb3", "smbfs", "sshfs", "fuse.sshfs", "9p", "ceph", "glusterfs",
    "fuse.glusterfs", "davfs", "fuse.davfs2", "afs", "ncpfs", "coda", "fuse.rclone"};
constexpr std::string_view kRamFileSystems[] = {"tmpfs", "ramfs"};

template <size_t N>
bool OneOf(std::string_view value, const std::string_view (&set)[N]) {
    return std::find(std::begin(set), std::end(set), value) != std::end(set);
}

bool IsOctal(char c) { return c >= '0' && c <= '7'; }

// Mountinfo writes space, tab, newline and backslash in mount points as "\ooo".
std::string UnescapeOctal(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // "\040" in a mount point becomes one byte, 0*64 + 4*8 + 0 = 32, a space; a backslash
        // without three octal digits after it is kept as it is.
        if (text[i] == '\\' && i + 3 < text.size() && IsOctal(text[i + 1]) && IsOctal(text[i + 2]) &&
            IsOctal(text[i + 3])) {
            out.push_back(char((text[i + 1] - '0') * 64 + (text[i + 2] - '0') * 8 + (text[i + 3] - '0')));
            i += 3;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

std::string ReadFirstLine(const fs::path& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    // Trimmed, so "1\n" compares equal to "1"; a missing file gives empty text.
    return base::Trim(line);
}

bool IsWithin(const std::string& path, const std::string& mountPoint) {
    // The root mount holds every absolute path.
    if (mountPoint == "/")
        return !path.empty() && path[0] == '/';
    // The match must end at a slash: "/home" holds "/home/a" but not "/homer".
    return path.compare(0, mountPoint.size(), mountPoint) == 0 &&
           (path.size() == mountPoint.size() || path[mountPoint.size()] == '/');
}

} // namespace

DriveTable::DriveTable(std::vector<MountEntry> mounts, std::string sysfsRoot)
    : FMounts(std::move(mounts)), FSysfsRoot(std::move(sysfsRoot)) {}

// The sysfs root is a constructor argument, so IsRemovable looks under whatever folder the table
// was built with.
DriveTable DriveTable::System() {
    std::ifstream in("/proc/self/mountinfo");
    std::stringstream text;
    text << in.rdbuf();
    return DriveTable(ParseMountInfo(text.str()), "/sys");
}

std::vector<MountEntry> DriveTable::ParseMountInfo(std::string_view text) {
    std::vector<MountEntry> mounts;
    std::istringstream lines{std::string(text)};
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::vector<std::string> words;
        for (std::string word; fields >> word;)
            words.push_back(word);
        // id parent major:minor root mount-point options [optional...] - fstype source super-options
        const auto dash = std::find(words.begin(), words.end(), "-");
        // The separator must be followed by at least two more fields, so that dash + 2 exists;
        // short or malformed lines are skipped.
        if (words.size() < 5 || dash == words.end() || std::distance(dash, words.end()) < 3)
            continue;
        // For "36 35 98:0 / /mnt/x rw - ext4 /dev/sdb1 rw" this stores "/mnt/x", "ext4" and
        // "/dev/sdb1".
        mounts.push_back({UnescapeOctal(words[4]), *(dash + 1), UnescapeOctal(*(dash + 2))});
    }
    return mounts;
}

const MountEntry* DriveTable::FindMount(const std::string& drive) const {
    // A later mount over the same point hides the earlier one.
    for (auto it = FMounts.rbegin(); it != FMounts.rend(); ++it)
        if (it->MountPoint == drive)
            return &*it;
    // The case-insensitive match also prefers the later entry.
    for (auto it = FMounts.rbegin(); it != FMounts.rend(); ++it)
        if (base::SameText(it->MountPoint, drive))
            return &*it;
    return MountHolding(drive);
}

const MountEntry* DriveTable::MountHolding(const std::string& path) const {
    std::error_code error;
    // The path must exist, since symbolic links are resolved; if it cannot be resolved, no mount
    // is found.
    const std::string canonical = fs::canonical(path, error).string();
    if (error)
        return nullptr;
    const MountEntry* best = nullptr;
    // The longest containing mount point wins: "/home/a/f" with "/" and "/home" mounted picks
    // "/home". The strict > keeps the later-listed entry when two mount points have the same
    // length.
    for (auto it = FMounts.rbegin(); it != FMounts.rend(); ++it)
        if (IsWithin(canonical, it->MountPoint) && (!best || it->MountPoint.size() > best->MountPoint.size()))
            best = &*it;
    return best;
}

unsigned DriveTable::GetDriveType(const std::string& drive) const {
    const MountEntry* mount = FindMount(drive);
    return mount ? Classify(*mount) : DRIVE_NO_ROOT_DIR;
}

std::string DriveTable::DrivePartOf(const std::string& path) const {
    const MountEntry* mount = MountHolding(path);
    return mount ? mount->MountPoint : std::string();
}

unsigned DriveTable::Classify(const MountEntry& mount) const {
    // Only sources under "/dev/" name a device: "/dev/sr0" gives "sr0", while a source such as
    // "server:/share" gives empty text.
    const std::string device = mount.Source.rfind("/dev/", 0) == 0 ? mount.Source.substr(5) : std::string();
    // The order matters: an "sr" device counts as a CD before any other test, and network and RAM
    // types are recognised before the device check.
    if (OneOf(mount.FsType, kCdFileSystems) || device.rfind("sr", 0) == 0)
        return DRIVE_CDROM;
    if (OneOf(mount.FsType, kNetworkFileSystems))
        return DRIVE_REMOTE;
    if (OneOf(mount.FsType, kRamFileSystems))
        return DRIVE_RAMDISK;
    if (device.empty())
        return DRIVE_UNKNOWN;
    return IsRemovable(device) ? DRIVE_REMOVABLE : DRIVE_FIXED;
}

bool DriveTable::IsRemovable(const std::string& deviceName) const {
    // Only the last path component is used, so a source such as "mapper/x" is looked up as "x".
    const fs::path entry = fs::path(FSysfsRoot) / "class" / "block" / fs::path(deviceName).filename();
    if (ReadFirstLine(entry / "removable") == "1")
        return true;
    // A partition has no flag of its own: its disk is the folder above it.
    std::error_code error;
    // The block class entry is a link; resolved, "sdb1" lies inside the folder of "sdb", whose
    // flag is read instead.
    const fs::path resolved = fs::canonical(entry, error);
    return !error && ReadFirstLine(resolved.parent_path() / "removable") == "1";
}

int64_t CurrentVolumeSize() {
    struct statvfs info;
    if (::statvfs(".", &info) != 0)
        return -1;
    // Total size in bytes of the file system holding the working folder, not the free space; for
    // example, 1000 blocks of 4096 bytes gives 4096000. It returns -1 when statvfs fails.
    return int64_t(info.f_blocks) * int64_t(info.f_frsize);
}

} // namespace platform
