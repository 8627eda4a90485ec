// The program as a user runs it: started on an X server, its window found by its title and the
// skinned caption dragged, "Cerrar", the skinned close button or the skinned window menu's Close
// clicked with xdotool; the process must end with status 0. The suite runs itself again under
// xvfb-run so that it never touches the developer's own display, and skips when the X tools are
// missing.
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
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

// The program started on the display with a fresh home folder.
struct Program {
    TempDir Home;
    pid_t Pid = 0;
    std::string Window;

    Program() {
        std::filesystem::create_directory(Home.Path("Documents"));
        std::string homeVar = "HOME=" + Home.Path();
        std::vector<std::string> env{homeVar, "SDL_VIDEODRIVER=x11"};
        for (char** e = environ; *e; ++e)
            if (std::strncmp(*e, "HOME=", 5) != 0 && std::strncmp(*e, "XDG_", 4) != 0 &&
                std::strncmp(*e, "TARVELLO_HEADLESS=", 18) != 0)
                env.emplace_back(*e);
        std::vector<char*> envp;
        for (std::string& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        // Command-line mode: no download server is needed to reach the Ready window.
        char* argv[] = {const_cast<char*>(TARVELLO_EXE), const_cast<char*>("1"), nullptr};
        if (posix_spawn(&Pid, TARVELLO_EXE, nullptr, nullptr, argv, envp.data()) != 0)
            Pid = 0;
        Window = Output(std::string("timeout 20 xdotool search --sync --name '^") + kTitle + "$' | head -1");
        if (!Window.empty())
            Window.pop_back();
    }
    // The window's id as it is now: the program makes its native window anew when the skin gives
    // the window its shape, so an id found earlier can be gone.
    std::string CurrentWindow() const {
        std::string id =
            Output(std::string("xdotool search --onlyvisible --name '^") + kTitle + "$' | tail -1");
        if (!id.empty())
            id.pop_back();
        return id;
    }
    ~Program() {
        if (Pid > 0 && waitpid(Pid, nullptr, WNOHANG) == 0) {
            kill(Pid, SIGKILL);
            waitpid(Pid, nullptr, 0);
        }
    }

    // X, Y, WIDTH, HEIGHT of the native window, which is the whole framed window.
    std::map<std::string, int> Geometry() const {
        std::istringstream geometry(
            Output("xdotool getwindowgeometry --shell " + CurrentWindow() + " 2>/dev/null"));
        std::map<std::string, int> g;
        for (std::string line; std::getline(geometry, line);)
            if (size_t eq = line.find('='); eq != std::string::npos)
                g[line.substr(0, eq)] = std::atoi(line.c_str() + eq + 1);
        return g;
    }
    // The geometry once it holds, or as it is after two seconds.
    std::map<std::string, int>
    GeometryWhen(const std::function<bool(std::map<std::string, int>&)>& holds) const {
        std::map<std::string, int> g = Geometry();
        for (int i = 0; i < 100 && !holds(g); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            g = Geometry();
        }
        return g;
    }
    // The skinned window: the client area of 534 x 411 in the skin's frame (4-pixel sides and
    // bottom, a 30-pixel title), where the 550 x 450 window was centred.
    std::map<std::string, int> Skinned() const {
        return GeometryWhen([](auto& g) { return g["WIDTH"] == 534 + 8 && g["HEIGHT"] == 411 + 34; });
    }
    std::vector<std::string> Made() const {
        std::vector<std::string> made;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(Home.Path()))
            made.push_back(std::filesystem::relative(entry.path(), Home.Path()).string());
        std::sort(made.begin(), made.end());
        return made;
    }
};

bool Xdotool(const std::string& arguments) {
    return std::system(("xdotool " + arguments).c_str()) == 0;
}

std::string At(int x, int y) {
    return std::to_string(x) + " " + std::to_string(y);
}

void CerrarEndsIt() {
    Program program;
    ASSERT_FALSE(program.Window.empty()) << "no window titled " << kTitle;
    auto g = program.Skinned();
    EXPECT_EQ(g["WIDTH"], 542);
    EXPECT_EQ(g["HEIGHT"], 445);
    EXPECT_EQ(g["X"], (1024 - 550) / 2);
    EXPECT_EQ(g["Y"], (768 - 450) / 2);
    // "Cerrar" is at 392, 296 (113 x 33) in the client area.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(Xdotool("mousemove " + At(g["X"] + 4 + 392 + 56, g["Y"] + 30 + 296 + 16) + " click 1"));
    EXPECT_EQ(WaitFor(program.Pid, std::chrono::seconds(20)), 0);
    program.Pid = 0;
    // Only the install folder was made; "Cerrar" wrote nothing.
    EXPECT_EQ(program.Made(), (std::vector<std::string>{"Documents", "Documents/ProgramaTesvira18_19"}));
}

void TheSkinnedCaptionDragsAndItsCloseButtonEndsIt() {
    Program program;
    ASSERT_FALSE(program.Window.empty()) << "no window titled " << kTitle;
    auto g = program.Skinned();
    ASSERT_EQ(g["WIDTH"], 542);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const int x = g["X"] + 200, y = g["Y"] + 15;
    EXPECT_TRUE(Xdotool("mousemove " + At(x, y) + " mousedown 1 mousemove " + At(x + 30, y + 20) +
                        " mousemove " + At(x + 60, y + 40) + " mouseup 1"));
    auto moved =
        program.GeometryWhen([&](auto& m) { return m["X"] == g["X"] + 60 && m["Y"] == g["Y"] + 40; });
    EXPECT_EQ(moved["X"], g["X"] + 60);
    EXPECT_EQ(moved["Y"], g["Y"] + 40);
    // The close button: 30 x 22, 34 pixels in from the right and 4 down.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(Xdotool("mousemove " + At(moved["X"] + 542 - 34 + 15, moved["Y"] + 4 + 11) + " click 1"));
    EXPECT_EQ(WaitFor(program.Pid, std::chrono::seconds(20)), 0);
    program.Pid = 0;
}

void TheWindowMenusCloseEndsIt() {
    Program program;
    ASSERT_FALSE(program.Window.empty()) << "no window titled " << kTitle;
    auto g = program.Skinned();
    ASSERT_EQ(g["WIDTH"], 542);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // The window-menu icon: 16 x 16, 8 pixels in and 7 down. The menu opens one pixel below-right
    // of the click; Close is its last item, below three of 22 pixels and a line of 9, inside a
    // 3-pixel border.
    const int x = g["X"] + 16, y = g["Y"] + 15;
    EXPECT_TRUE(Xdotool("mousemove " + At(x, y) + " click 1"));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(program.Geometry()["WIDTH"], 542); // a menu does not end the program
    EXPECT_TRUE(Xdotool("mousemove " + At(x + 1 + 30, y + 1 + 3 + 3 * 22 + 9 + 11) + " click 1"));
    EXPECT_EQ(WaitFor(program.Pid, std::chrono::seconds(20)), 0);
    program.Pid = 0;
}

void ATerminationRequestEndsIt() {
    Program program;
    ASSERT_FALSE(program.Window.empty()) << "no window titled " << kTitle;
    ASSERT_EQ(program.Skinned()["WIDTH"], 542);
    kill(program.Pid, SIGTERM);
    int status = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (waitpid(program.Pid, &status, WNOHANG) == 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "the program did not end on SIGTERM";
}

// Runs the test again on a fresh X server, as the child that does the work there.
void OnTheDisplay(const char* test, void (*run)()) {
    if (const char* child = std::getenv("TARVELLO_X11_CHILD"); child && std::strcmp(child, test) == 0) {
        run();
        return;
    }
    for (const char* tool : {"xvfb-run", "xdotool"})
        if (!Installed(tool))
            GTEST_SKIP() << tool << " is not installed";
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string command =
        std::string("LSAN_OPTIONS=suppressions=" X11_LEAK_SUPPRESSIONS " TARVELLO_X11_CHILD=") + test +
        " xvfb-run -a -s '-screen 0 1024x768x24 -noreset' '" + self + "' --gtest_filter=ProgramOnX." + test;
    int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the run on the X server failed";
}

TEST(ProgramOnX, ItsWindowIsFoundByTitleAndCerrarEndsItWithStatusZero) {
    OnTheDisplay("ItsWindowIsFoundByTitleAndCerrarEndsItWithStatusZero", CerrarEndsIt);
}

TEST(ProgramOnX, TheSkinnedCaptionDragsTheWindowAndItsCloseButtonEndsIt) {
    OnTheDisplay("TheSkinnedCaptionDragsTheWindowAndItsCloseButtonEndsIt",
                 TheSkinnedCaptionDragsAndItsCloseButtonEndsIt);
}

TEST(ProgramOnX, TheSkinnedWindowMenusCloseEndsIt) {
    OnTheDisplay("TheSkinnedWindowMenusCloseEndsIt", TheWindowMenusCloseEndsIt);
}

TEST(ProgramOnX, ATerminationRequestEndsIt) {
    OnTheDisplay("ATerminationRequestEndsIt", ATerminationRequestEndsIt);
}

} // namespace
