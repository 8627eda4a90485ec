#pragma once
// Files and folders, named by UTF-8 paths. Functions that can fail return false (or -1) and leave
// errno set, as the calls they stand for do; none of them raises.
#include <cstdint>
#include <ctime>
#include <string>

namespace platform {

// File attributes with the platform's classic values. Read-only maps to "no write permission" and
// directory to a folder; hidden means a name beginning with "."; the others are values only.
constexpr uint32_t faReadOnly = 0x01;
constexpr uint32_t faHidden = 0x02;
constexpr uint32_t faSysFile = 0x04;
constexpr uint32_t faVolumeID = 0x08;
constexpr uint32_t faDirectory = 0x10;
constexpr uint32_t faArchive = 0x20;
constexpr uint32_t faNormal = 0x80;

bool FileExists(const std::string& path);      // a file that is not a folder
bool DirectoryExists(const std::string& path);
bool CreateDir(const std::string& path);        // one level
bool ForceDirectories(const std::string& path); // with every missing parent
bool DeleteFile(const std::string& path);
bool RemoveDir(const std::string& path);
// Renames, replacing an existing target atomically.
bool RenameFile(const std::string& from, const std::string& to);
// Size in bytes of a file or folder entry (0 for a folder), or -1 when there is none.
int64_t FileSize(const std::string& path);

// Attributes, or -1 when the path does not exist.
int32_t FileGetAttr(const std::string& path);
// Applies the read-only bit; the other bits cannot be stored here and are ignored.
bool FileSetAttr(const std::string& path, uint32_t attributes);
// Gives the file the owner, group and other execute bits of a Unix mode; set-id and sticky bits
// are never given.
bool FileAddExecuteBits(const std::string& path, uint32_t unixMode);

// DOS date-time: date in the high 16 bits (year-1980:7, month:4, day:5), time in the low 16 bits
// (hour:5, minute:6, seconds/2:5), in local time.
uint32_t DateTimeToFileDate(std::time_t time);
std::time_t FileDateToDateTime(uint32_t fileDate);
// The last-write time as a DOS date-time, or -1 when the path does not exist.
int64_t FileGetDate(const std::string& path);
bool FileSetDate(const std::string& path, uint32_t fileDate);

// Writes a file's data through to the device.
bool FlushFile(const std::string& path);

// The folder part of a path, with its trailing "/", and the name part.
std::string ExtractFilePath(const std::string& path);
std::string ExtractFileName(const std::string& path);
std::string IncludeTrailingPathDelimiter(const std::string& path);
// The full path of the running executable.
std::string ExecutablePath();

} // namespace platform
