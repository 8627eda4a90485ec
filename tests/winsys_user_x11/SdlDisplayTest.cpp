// The real display: a window with a label and a button on an X server, clicked by xdotool as a user
// would, and the X screen read back. The suite re-runs itself under xvfb-run so that it never
// touches the developer's own display, and skips when the X tools are missing.
#include "base/FileStream.h"
#include "tests/support/CpuTime.h"
#include "winsys/backend/sdl/SdlBackend.h"
#include "winsys/gdi/BitmapFile.h"
#include "winsys/user/Controls.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>

// Last: its macros must not meet the window system's names.
#include <X11/Xlib.h>

extern char** environ;

using namespace winsys;

namespace {

bool Installed(const char* tool) {
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

pid_t Spawn(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return 0;
    return pid;
}

int WaitFor(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The X window with the title, as xdotool finds it; empty when there is none.
std::string XWindowId(const std::string& title) {
    std::string command = "xdotool search --name '^" + title + "$' 2>/dev/null";
    FILE* out = popen(command.c_str(), "r");
    if (!out)
        return {};
    char line[64] = {};
    std::string id = std::fgets(line, sizeof line, out) ? std::string(line) : std::string();
    pclose(out);
    while (!id.empty() && (id.back() == '\n' || id.back() == '\r'))
        id.pop_back();
    return id;
}

// Handles messages until done() holds or the time is up.
bool PumpUntil(const std::function<bool()>& done, DWORD limitMs) {
    DWORD start = GetTickCount();
    UINT_PTR timer = SetTimer(nullptr, 0, 20);
    MSG msg;
    while (!done() && GetTickCount() - start < limitMs && GetMessage(msg))
        DispatchMessage(msg);
    KillTimer(nullptr, timer);
    return done();
}

void RunOnTheDisplay() {
    Desktop desktop(std::make_unique<SdlBackend>());
    bool clicked = false;
    bool pointerIn = false, pointerLeft = false;
    WNDCLASS cls;
    cls.lpszClassName = "X11Main";
    cls.hbrBackground = COLOR_BTNFACE;
    cls.lpfnWndProc = [&](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
        if (m == WM_COMMAND && LOWORD(wp) == 5 && HIWORD(wp) == BN_CLICKED)
            clicked = true;
        if (m == WM_MOUSEMOVE && !pointerIn) {
            pointerIn = true;
            TRACKMOUSEEVENT request;
            request.dwFlags = TME_LEAVE;
            request.hwndTrack = w;
            TrackMouseEvent(request);
        }
        if (m == WM_MOUSELEAVE)
            pointerLeft = true;
        return DefWindowProc(w, m, wp, lp);
    };
    RegisterClass(cls);
    HWND main =
        CreateWindowEx(0, "X11Main", "Real window", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 120, 90, 320, 200);
    CreateWindowEx(0, WC_STATIC, "A label on a real display", WS_CHILD | WS_VISIBLE | SS_CENTER, 10, 10, 280,
                   20, main, 4);
    HWND button = CreateWindowEx(0, WC_BUTTON, "Press me", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 100, 60, 100,
                                 32, main, 5);
    PumpUntil([] { return false; }, 300);

    // A second of idling with the real display waits in the display, not in a loop.
    SetTimer(nullptr, 0, 1000, [](HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        PostQuitMessage(0);
    });
    double before = CpuSeconds();
    MSG msg;
    while (GetMessage(msg))
        DispatchMessage(msg);
    double idleCpu = CpuSeconds() - before;
    EXPECT_LT(idleCpu, 0.05) << "processor seconds used in one second of idling";
    std::printf("idle: %.1f ms of processor time in one second\n", idleCpu * 1000);

    RECT r;
    GetWindowRect(button, r);
    pid_t click = Spawn({"xdotool", "mousemove", std::to_string((r.left + r.right) / 2),
                         std::to_string((r.top + r.bottom) / 2), "click", "1"});
    ASSERT_NE(click, 0);
    EXPECT_TRUE(PumpUntil([&] { return clicked; }, 5000));
    EXPECT_EQ(WaitFor(click), 0);

    // Dragging the caption moves the native window, with no window manager to do it.
    RECT start;
    GetWindowRect(main, start);
    std::string x = std::to_string(start.left + 60), y = std::to_string(start.top + 15);
    pid_t drag = Spawn({"xdotool", "mousemove", x, y, "mousedown", "1", "mousemove",
                        std::to_string(start.left + 90), std::to_string(start.top + 35), "mousemove",
                        std::to_string(start.left + 120), std::to_string(start.top + 55), "mouseup", "1"});
    ASSERT_NE(drag, 0);
    EXPECT_TRUE(PumpUntil(
        [&] {
            RECT now;
            GetWindowRect(main, now);
            return now == OffsetRect(start, 60, 40);
        },
        5000))
        << [&] {
               RECT now;
               GetWindowRect(main, now);
               return std::to_string(now.left - start.left) + "," + std::to_string(now.top - start.top);
           }();
    EXPECT_EQ(WaitFor(drag), 0);
    PumpUntil([] { return false; }, 150);

    std::string shotPath =
        (std::filesystem::temp_directory_path() / ("winsys-x11-" + std::to_string(getpid()) + ".bmp"))
            .string();
    ASSERT_EQ(WaitFor(Spawn({"import", "-window", "root", "BMP3:" + shotPath})), 0);
    base::TFileStream file(shotPath, base::fmOpenRead);
    Bitmap shot = LoadBitmapFile(file);
    std::filesystem::remove(shotPath);

    // Every sampled pixel of the window on the X screen is the window system's own pixel.
    const Bitmap& own = *Desktop::Current().Get(main).Surface;
    RECT w;
    GetWindowRect(main, w);
    int differing = 0;
    for (int y = 0; y < own.Height(); y += 7)
        for (int x = 0; x < own.Width(); x += 7)
            differing += shot.GetPixel(w.left + x, w.top + y) != own.GetPixel(x, y);
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(shot.GetPixel(w.left + 12, w.top + 12), GetSysColor(COLOR_ACTIVECAPTION));

    // The pointer leaving for the bare desktop is told, and where it went stays known.
    ASSERT_EQ(
        WaitFor(Spawn({"xdotool", "mousemove", std::to_string(w.left + 150), std::to_string(w.top + 150)})),
        0);
    EXPECT_TRUE(PumpUntil([&] { return pointerIn; }, 5000));
    ASSERT_EQ(WaitFor(Spawn({"xdotool", "mousemove", "900", "700"})), 0);
    EXPECT_TRUE(PumpUntil([&] { return pointerLeft; }, 5000));
    POINT cursor;
    GetCursorPos(cursor);
    EXPECT_EQ(cursor, (POINT{900, 700}));

    // Minimised, then brought back the way a task list does it (the window mapped again).
    ShowWindow(main, SW_MINIMIZE);
    PumpUntil([] { return false; }, 150);
    ASSERT_TRUE(IsIconic(main));
    std::string id = XWindowId("Real window");
    ASSERT_FALSE(id.empty());
    ASSERT_EQ(WaitFor(Spawn({"xdotool", "windowunmap", "--sync", id})), 0);
    PumpUntil([] { return false; }, 100);
    ASSERT_EQ(WaitFor(Spawn({"xdotool", "windowmap", "--sync", id})), 0);
    EXPECT_TRUE(PumpUntil([&] { return !IsIconic(main); }, 5000));

    // A request about a native window that is already gone fails on the server after the fact. The
    // program goes on (Xlib's default would end it, and this run would fail with it).
    ::Display* server = XOpenDisplay(nullptr);
    ASSERT_NE(server, nullptr);
    ::Window gone = XCreateSimpleWindow(server, DefaultRootWindow(server), 0, 0, 1, 1, 0, 0, 0);
    XDestroyWindow(server, gone);
    XRaiseWindow(server, gone);
    XSync(server, False);
    XCloseDisplay(server);
    EXPECT_TRUE(PumpUntil([&] { return IsWindowVisible(main); }, 1000));
    DestroyWindow(main);
}

TEST(SdlDisplay, ButtonOnARealWindowIsClickedAndShown) {
    if (std::getenv("TARVELLO_X11_CHILD")) {
        RunOnTheDisplay();
        return;
    }
    for (const char* tool : {"xvfb-run", "xdotool", "import"})
        if (!Installed(tool))
            GTEST_SKIP() << tool << " is not installed";
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    // The message bus library that SDL loads keeps memory to the end, which the leak checker must
    // not count against us.
    std::string command =
        "LSAN_OPTIONS=suppressions=" X11_LEAK_SUPPRESSIONS
        " TARVELLO_X11_CHILD=1 SDL_VIDEODRIVER=x11 xvfb-run -a -s '-screen 0 1024x768x24 -noreset' '" +
        self + "' --gtest_filter=SdlDisplay.ButtonOnARealWindowIsClickedAndShown";
    int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the run on the X server failed";
}

} // namespace
