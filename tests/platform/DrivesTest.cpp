#include "platform/Drives.h"

#include "tests/support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>

using namespace platform;
namespace fs = std::filesystem;

namespace {

// A sysfs with a removable stick (sdb, partition sdb1 under it), a fixed disk (sda) and an SD card
// whose partition carries the flag itself.
void MakeSysfs(const TempDir& dir) {
    auto flag = [&](const std::string& folder, const char* value) {
        fs::create_directories(dir.Path(folder));
        std::ofstream(dir.Path(folder + "/removable")) << value << "\n";
    };
    flag("devices/usb/block/sdb", "1");
    fs::create_directories(dir.Path("devices/usb/block/sdb/sdb1"));
    flag("devices/sata/block/sda", "0");
    fs::create_directories(dir.Path("devices/sata/block/sda/sda2"));
    flag("devices/mmc/block/mmcblk0/mmcblk0p1", "1");
    fs::create_directories(dir.Path("class/block"));
    for (const char* link : {"usb/block/sdb/sdb1", "sata/block/sda/sda2", "mmc/block/mmcblk0/mmcblk0p1"})
        fs::create_directory_symlink("../../devices/" + std::string(link), dir.Path("class/block/" + fs::path(link).filename().string()));
}

} // namespace

TEST(Drives, ParsesMountInfoWithEscapes) {
    const auto mounts = DriveTable::ParseMountInfo(
        "28 1 254:0 / / rw,relatime - ext4 /dev/vda rw\n"
        "40 28 8:17 / /media/user/MY\\040STICK rw shared:5 master:1 - vfat /dev/sdb1 rw\n"
        "garbage line\n");
    ASSERT_EQ(mounts.size(), 2u);
    EXPECT_EQ(mounts[1].MountPoint, "/media/user/MY STICK");
    EXPECT_EQ(mounts[1].FsType, "vfat");
    EXPECT_EQ(mounts[1].Source, "/dev/sdb1");
}

TEST(Drives, ClassifiesEveryKindOfMount) {
    TempDir sys;
    MakeSysfs(sys);
    const DriveTable table({{"/", "ext4", "/dev/sda2"},
                            {"/media/cd", "iso9660", "/dev/sr0"},
                            {"/media/dvd", "udf", "/dev/sr1"},
                            {"/media/raw", "ext4", "/dev/sr2"},
                            {"/media/Stick", "vfat", "/dev/sdb1"},
                            {"/media/card", "exfat", "/dev/mmcblk0p1"},
                            {"/net/share", "cifs", "//server/share"},
                            {"/mnt/nfs", "nfs4", "server:/export"},
                            {"/run/ram", "tmpfs", "tmpfs"},
                            {"/proc", "proc", "proc"}},
                           sys.Path());
    const struct {
        const char* drive;
        unsigned type;
    } cases[] = {
        {"/", DRIVE_FIXED},           {"/media/cd", DRIVE_CDROM},        {"/media/dvd", DRIVE_CDROM},
        {"/media/raw", DRIVE_CDROM},  {"/media/Stick", DRIVE_REMOVABLE}, {"/media/stick", DRIVE_REMOVABLE},
        {"/media/card", DRIVE_REMOVABLE}, {"/net/share", DRIVE_REMOTE},  {"/mnt/nfs", DRIVE_REMOTE},
        {"/run/ram", DRIVE_RAMDISK},  {"/proc", DRIVE_UNKNOWN},          {"/no/such/drive", DRIVE_NO_ROOT_DIR},
    };
    for (const auto& c : cases)
        EXPECT_EQ(table.GetDriveType(c.drive), c.type) << c.drive;
}

TEST(Drives, DrivePartIsTheDeepestMountHoldingThePath) {
    TempDir dir;
    fs::create_directories(dir.Path("inner/bin"));
    const DriveTable table({{"/", "ext4", "/dev/sda2"}, {dir.Path(), "vfat", "/dev/sdb1"}, {dir.Path("inner"), "tmpfs", "tmpfs"}},
                           "/nonexistent");
    EXPECT_EQ(table.DrivePartOf(dir.Path("inner/bin")), dir.Path("inner"));
    EXPECT_EQ(table.GetDriveType(dir.Path("inner/bin")), DRIVE_RAMDISK);
    EXPECT_EQ(table.DrivePartOf("/etc"), "/");
    EXPECT_EQ(table.DrivePartOf(dir.Path("missing")), "");
}

TEST(Drives, CurrentVolumeHasASize) { EXPECT_GT(CurrentVolumeSize(), 0); }
