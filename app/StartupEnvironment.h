#pragma once
// What the start-up asks of the machine: the command line, the program's own path, the class of
// the drive it was started from and the documents folder. Tests describe any machine with it.
#include "base/Text.h"

#include <functional>
#include <string>
#include <vector>

namespace app {

struct TStartupEnvironment {
    std::vector<std::string> Arguments; // without the program's name; UTF-8
    std::string ExePath;                // UTF-8
    // The drive class word of the system queries for the drive holding a path.
    std::function<base::AnsiString(const std::string& path)> StartDriveClass;
    // Without a trailing "/"; empty when there is none.
    std::function<std::string()> DocumentsFolder;
    // Creates the folder (one level) when it does not exist; the outcome is not examined.
    std::function<void(const std::string& path)> MakeFolder;
    // Empty: the installer's own bootstrap runs. Tests of the window alone put a stand-in here.
    std::function<void()> Bootstrap;

    // This machine, with the arguments given.
    static TStartupEnvironment System(std::vector<std::string> arguments);
};

} // namespace app
