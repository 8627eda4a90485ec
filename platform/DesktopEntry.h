#pragma once
// Launchers on the desktop: a desktop entry file that starts a program in a working folder.
#include <string>

namespace platform {

// The file a shortcut named linkPath is written to: a name ending in ".lnk" ends in ".desktop"
// instead, the only ending desktops launch.
std::string DesktopEntryPath(const std::string& linkPath);

// Writes the entry (mode 0755) for target with arguments, started in workingFolder; returns false
// when it cannot be written.
bool WriteDesktopEntry(const std::string& linkPath, const std::string& target, const std::string& arguments,
                       const std::string& workingFolder);

} // namespace platform
