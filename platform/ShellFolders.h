#pragma once
// The user's special folders, found through the desktop's user-dirs settings.
#include <string>

namespace platform {

// Folder numbers with their classic values.
constexpr int CSIDL_DESKTOP = 0x0000;
constexpr int CSIDL_PERSONAL = 0x0005;
constexpr int CSIDL_DESKTOPDIRECTORY = 0x0010;

// Finds the folder's path (without a trailing "/"), creating the folder when create is true.
// Returns false, with an empty path, when the folder is unknown, there is no home folder, or
// the folder cannot be created.
bool SHGetSpecialFolderPathA(std::string& path, int csidl, bool create);

} // namespace platform
