/*
 * Fills the start-up environment from this machine: the arguments as given, the executable path
 * from /proc, and callbacks that answer the drive class, the documents folder and folder creation
 * through the system queries; Bootstrap stays empty.
 */
#include "app/StartupEnvironment.h"

#include "app/SystemQueries.h"
#include "platform/Drives.h"
#include "platform/FileSystem.h"

#include <unistd.h>

#include <array>

namespace app {

namespace {

std::string OwnPath() {
    std::array<char, 4096> buffer{};
    // readlink does not terminate the text, so the string is built from the returned length; a
    // failure (-1) or an empty result gives an empty path.
    ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    return length > 0 ? std::string(buffer.data(), size_t(length)) : std::string();
}

} // namespace

TStartupEnvironment TStartupEnvironment::System(std::vector<std::string> arguments) {
    TStartupEnvironment env;
    env.Arguments = std::move(arguments);
    env.ExePath = OwnPath();
    env.StartDriveClass = [](const std::string& path) {
        return DriveClass(platform::DriveTable::System().DrivePartOf(path));
    };
    env.DocumentsFolder = [] { return app::DocumentsFolder(); };
    env.MakeFolder = [](const std::string& path) {
        if (!platform::DirectoryExists(path))
            platform::CreateDir(path);
    };
    return env;
}

} // namespace app
