/*
 * Checks how the display backend is chosen from environment variables, and that windows still work
 * on SDL's off-screen driver. Environment records each variable's old value before changing it and
 * puts the values back, in reverse order, when it is destroyed. As a result, each loop pass and
 * each test leaves the process environment as it found it.
 */
#include "winsys/backend/DisplayChoice.h"
#include "winsys/backend/headless/HeadlessBackend.h"
#include "winsys/backend/sdl/SdlBackend.h"
#include "winsys/user/Controls.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace winsys;

namespace {

// Sets environment variables for one test and puts the old values back.
class Environment {
public:
    // A null value removes the variable. The old value, or its absence, is saved before the
    // change.
    void Set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        FSaved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~Environment() {
        // Restoring in reverse order means a variable set twice ends with the value it had before
        // the first Set.
        for (auto it = FSaved.rbegin(); it != FSaved.rend(); ++it) {
            if (it->second)
                setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                unsetenv(it->first.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> FSaved;
};

TEST(DisplayChoice, WithoutADisplayOrWhenAskedTheScreenIsInMemory) {
    struct Case {
        const char* Display;
        const char* Headless;
    } cases[] = {{nullptr, nullptr}, {"", nullptr}, {":99", "1"}};
    for (const Case& c : cases) {
        Environment env;
        env.Set("DISPLAY", c.Display);
        env.Set("WAYLAND_DISPLAY", nullptr);
        env.Set("TARVELLO_HEADLESS", c.Headless);
        std::unique_ptr<Backend> display = CreateDisplay();
        // A non-null dynamic_cast shows that the in-memory backend was chosen.
        EXPECT_NE(dynamic_cast<HeadlessBackend*>(display.get()), nullptr) << (c.Display ? c.Display : "none");
    }
}

// SDL's off-screen driver has no hit-testing, cursors or shapes: the window system must work
// without them.
TEST(DisplayChoice, SdlWithoutHitTestingCursorsOrShapesStillRunsWindows) {
    Environment env;
    env.Set("SDL_VIDEODRIVER", "offscreen");
    Desktop desktop(std::make_unique<SdlBackend>());
    bool clicked = false;
    WNDCLASS cls;
    cls.lpszClassName = "Offscreen";
    cls.lpfnWndProc = [&](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
        if (m == WM_COMMAND)
            clicked = true;
        return DefWindowProc(w, m, wp, lp);
    };
    RegisterClass(cls);
    HWND window = CreateWindowEx(0, "Offscreen", "Off", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 120);
    HWND button = CreateWindowEx(0, WC_BUTTON, "B", WS_CHILD | WS_VISIBLE, 10, 10, 60, 24, window, 1);
    // The region and cursor calls must not stop the window from working. BM_CLICK must still lead
    // to WM_COMMAND at the parent once the queue is drained.
    SetWindowRgn(window, CreateRectRgn(0, 0, 150, 100), true);
    SetCursor(IDC_HAND);
    SendMessage(button, BM_CLICK);
    MSG msg;
    while (PeekMessage(msg))
        DispatchMessage(msg);
    EXPECT_TRUE(clicked);
    EXPECT_TRUE(IsWindowVisible(window));
    DestroyWindow(window);
}

} // namespace
