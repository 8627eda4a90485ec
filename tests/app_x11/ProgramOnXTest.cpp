// The program as a user runs it: started on an X server, its window found by its title and
// "Cerrar" clicked with xdotool; the process must end with status 0. The suite runs itself again
// under xvfb-run so that it never touches the developer's own display, and skips when the X tools
// are missing.
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <filesystem>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace {

constexpr const char* kTitle = "Actualizar el Programa Tesvira";

bool Installed(const char* tool) {
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

std::string Output(const std::string& command) {
    std::string text;
    if (FILE* out = popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, out))
            text += buffer;
        pclose(out);
    }
    return text;
}

// Waits for the process to end; -1 when it did not end in time (it is then killed) or crashed.
int WaitFor(pid_t pid, std::chrono::seconds limit) {
    auto until = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > until) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void RunOnTheDisplay() {
    TempDir home;
    std::filesystem::create_directory(home.Path("Documents"));
    std::string homeVar = "HOME=" + home.Path();
    std::vector<std::string> env{homeVar, "SDL_VIDEODRIVER=x11"};
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "HOME=", 5) != 0 && std::strncmp(*e, "XDG_", 4) != 0 &&
            std::strncmp(*e, "TARVELLO_HEADLESS=", 18) != 0)
            env.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(TARVELLO_EXE), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, TARVELLO_EXE, nullptr, nullptr, argv, envp.data()), 0);

    std::string id = Output(std::string("timeout 20 xdotool search --sync --name '^") + kTitle + "$' | head -1");
    ASSERT_FALSE(id.empty()) << "no window titled " << kTitle;
    id.pop_back();
    // X=, Y=, WIDTH=, HEIGHT= of the native window, which is the whole framed window.
    std::istringstream geometry(Output("xdotool getwindowgeometry --shell " + id));
    std::map<std::string, int> g;
    for (std::string line; std::getline(geometry, line);)
        if (size_t eq = line.find('='); eq != std::string::npos)
            g[line.substr(0, eq)] = std::atoi(line.c_str() + eq + 1);
    EXPECT_EQ(g["WIDTH"], 550);
    EXPECT_EQ(g["HEIGHT"], 450);
    EXPECT_EQ(g["X"], (1024 - 550) / 2);
    EXPECT_EQ(g["Y"], (768 - 450) / 2);

    // "Cerrar" is at 392, 296 (113 x 33) in the client area, which starts 8 pixels in from the
    // frame's left and 31 down from its top.
    int x = g["X"] + 8 + 392 + 56, y = g["Y"] + 31 + 296 + 16;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(std::system(("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) + " click 1").c_str()), 0);
    EXPECT_EQ(WaitFor(pid, std::chrono::seconds(20)), 0);
    // Only the install folder was made; "Cerrar" wrote nothing.
    std::vector<std::string> made;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home.Path()))
        made.push_back(std::filesystem::relative(entry.path(), home.Path()).string());
    std::sort(made.begin(), made.end());
    EXPECT_EQ(made, (std::vector<std::string>{"Documents", "Documents/ProgramaTesvira18_19"}));
}

TEST(ProgramOnX, ItsWindowIsFoundByTitleAndCerrarEndsItWithStatusZero) {
    if (std::getenv("TARVELLO_X11_CHILD")) {
        RunOnTheDisplay();
        return;
    }
    for (const char* tool : {"xvfb-run", "xdotool"})
        if (!Installed(tool))
            GTEST_SKIP() << tool << " is not installed";
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string command = "TARVELLO_X11_CHILD=1 xvfb-run -a -s '-screen 0 1024x768x24' '" + self +
                          "' --gtest_filter=ProgramOnX.ItsWindowIsFoundByTitleAndCerrarEndsItWithStatusZero";
    int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the run on the X server failed";
}

} // namespace
