/*
 * Finds the user's documents and desktop folders in the XDG user-dirs file under the config
 * folder, falling back to fixed names below HOME. SHGetSpecialFolderPathA trims trailing slashes
 * from HOME and the result, gets the path from FolderOf and creates it with ForceDirectories when
 * asked.
 */
#include "platform/ShellFolders.h"

#include "platform/FileSystem.h"

#include <cstdlib>
#include <fstream>

namespace platform {
namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Reads NAME="value" from user-dirs.dirs, where the value may begin with "$HOME".
std::string UserDir(const std::string& home, const std::string& name) {
    // XDG_CONFIG_HOME, when set, replaces HOME/.config.
    std::string config = Environment("XDG_CONFIG_HOME");
    if (config.empty())
        config = home + "/.config";
    std::ifstream in(config + "/user-dirs.dirs");
    for (std::string line; std::getline(in, line);) {
        // A line must start with NAME=" and end with a quote; for XDG_DESKTOP_DIR (15 characters)
        // the value starts at offset 17 and stops before the last character.
        if (line.rfind(name + "=\"", 0) != 0 || line.size() < name.size() + 3 || line.back() != '"')
            continue;
        std::string value = line.substr(name.size() + 2, line.size() - name.size() - 3);
        if (value.rfind("$HOME", 0) == 0)
            value = home + value.substr(5);
        // Only absolute values are accepted; a relative or empty entry is passed over and a later
        // line may still match.
        if (!value.empty() && value[0] == '/')
            return value;
    }
    return "";
}

std::string FolderOf(int csidl, const std::string& home) {
    switch (csidl) {
    case CSIDL_PERSONAL: {
        const std::string dir = UserDir(home, "XDG_DOCUMENTS_DIR");
        return dir.empty() ? home + "/Documents" : dir;
    }
    case CSIDL_DESKTOP:
    // Both desktop numbers give the same folder.
    case CSIDL_DESKTOPDIRECTORY: {
        const std::string dir = UserDir(home, "XDG_DESKTOP_DIR");
        return dir.empty() ? home + "/Desktop" : dir;
    }
    default:
        return "";
    }
}

} // namespace

bool SHGetSpecialFolderPathA(std::string& path, int csidl, bool create) {
    path.clear();
    std::string home = Environment("HOME");
    while (home.size() > 1 && home.back() == '/')
        home.pop_back();
    if (home.empty())
        return false;
    std::string folder = FolderOf(csidl, home);
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    if (folder.empty() || (create && !ForceDirectories(folder)))
        return false;
    path = folder;
    return true;
}

} // namespace platform
