#pragma once
// Drive classification. The "drive" of a path is the mount point of the file system holding it.
// The mount table and the sysfs root are injectable so that any machine can be described.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The classic drive types.
enum : unsigned {
    DRIVE_UNKNOWN = 0,
    DRIVE_NO_ROOT_DIR = 1,
    DRIVE_REMOVABLE = 2,
    DRIVE_FIXED = 3,
    DRIVE_REMOTE = 4,
    DRIVE_CDROM = 5,
    DRIVE_RAMDISK = 6,
};

struct MountEntry {
    std::string MountPoint;
    std::string FsType;
    std::string Source; // the device or remote name, such as "/dev/sdb1" or "server:/share"
};

class DriveTable {
public:
    DriveTable(std::vector<MountEntry> mounts, std::string sysfsRoot);
    // This machine: /proc/self/mountinfo and /sys.
    static DriveTable System();
    // Reads the text of a mountinfo file.
    static std::vector<MountEntry> ParseMountInfo(std::string_view text);

    // Takes a mount point (matched exactly, else ignoring ASCII case) or any existing path.
    unsigned GetDriveType(const std::string& drive) const;
    // The mount point of the file system holding an existing path, or empty text.
    std::string DrivePartOf(const std::string& path) const;

private:
    const MountEntry* FindMount(const std::string& drive) const;
    const MountEntry* MountHolding(const std::string& path) const;
    unsigned Classify(const MountEntry& mount) const;
    bool IsRemovable(const std::string& deviceName) const;

    std::vector<MountEntry> FMounts;
    std::string FSysfsRoot;
};

// Total size in bytes of the volume holding the current working folder, or -1 on failure.
int64_t CurrentVolumeSize();

} // namespace platform
