#pragma once
// An open folder, through which names are created, opened, renamed and deleted relative to it,
// never through a symbolic link: the writer of extracted files stays inside the folder it opened.
// Failing calls return false (or an invalid handle, or -1) and leave errno set.
#include <cstdint>
#include <ctime>
#include <string>
#include <sys/stat.h>

namespace platform {

class TFolderHandle {
public:
    TFolderHandle() = default;
    ~TFolderHandle();
    TFolderHandle(TFolderHandle&& other) noexcept;
    TFolderHandle& operator=(TFolderHandle&& other) noexcept;
    TFolderHandle(const TFolderHandle&) = delete;
    TFolderHandle& operator=(const TFolderHandle&) = delete;

    // Opens a folder by its path; the path itself may pass through links (it is the caller's).
    static TFolderHandle Open(const std::string& path);

    bool Valid() const { return FHandle >= 0; }
    int Handle() const { return FHandle; }

    // The subfolder called name (one path segment), made when missing. A link in its place is
    // refused (ENOTDIR or ELOOP), never followed.
    TFolderHandle Child(const std::string& name) const;
    // An existing folder below this one by its relative path ("a/b"), reached without passing
    // through any link: in one call where the system can, else one segment at a time.
    TFolderHandle Descendant(const std::string& relative) const;
    // A new file called name, open for writing; fails with EEXIST when the name is taken (by
    // anything, a dangling link included).
    int CreateFile(const std::string& name) const;
    // The entry called name itself (a link is described, not its target).
    bool Stat(const std::string& name, struct stat& st) const;
    bool Rename(const std::string& from, const std::string& to) const;
    bool Delete(const std::string& name) const;

private:
    explicit TFolderHandle(int handle) : FHandle(handle) {}

    int FHandle = -1;
};

} // namespace platform
