// How fast the program starts: from the start of its process to the first frame of its skinned
// window presented on the display (SDL on an X server); the loading of the main window's layout
// alone; and a full repaint of the skinned window, frame and controls. Run it on a display, for example:
//     xvfb-run -a -s '-screen 0 1024x768x24' build/bench/app/app_startup_bench
#include "app/Form1.h"
#include "app/Program.h"
#include "skin/SkinManage.h"
#include "toolkit/Application.h"
#include "winsys/backend/headless/HeadlessBackend.h"
#include "winsys/backend/sdl/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

double NowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

// The real display, which tells the time of the first frame it presents and then ends the program.
class FirstFrameProbe : public winsys::SdlBackend {
public:
    void Present(winsys::HWND window, const winsys::Bitmap& pixels, const winsys::RECT& dirty) override {
        winsys::SdlBackend::Present(window, pixels, dirty);
        if (FDone || !winsys::IsWindowVisible(window) || !Skinned(window))
            return;
        FDone = true;
        std::printf("%.3f\n", NowMs());
        std::fflush(stdout);
        winsys::PostQuitMessage(0);
        // The loop presents right before it waits: wake it so that it sees the quit.
        SDL_Event wake{};
        wake.type = SDL_USEREVENT;
        SDL_PushEvent(&wake);
    }

private:
    static bool Skinned(winsys::HWND window) {
        skin::TSkinManage* manager = skin::TSkinManage::Existing();
        skin::TWinSkinForm* form = manager ? manager->FindSkinForm(window) : nullptr;
        return form && form->LifeState() == skin::TWinSkinForm::stSkinned;
    }

    bool FDone = false;
};

int RunChild() {
    return app::RunProgram(std::make_unique<FirstFrameProbe>(), app::TStartupEnvironment::System({}));
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// One start of the program in a process of its own: milliseconds from before the process was
// made to the first frame.
double TimeOneStart(const std::string& self, const std::string& home) {
    int out[2];
    if (pipe(out) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string homeVar = "HOME=" + home;
    std::vector<char*> env{homeVar.data(), const_cast<char*>("SDL_VIDEODRIVER=x11")};
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "HOME=", 5) != 0 && std::strncmp(*e, "XDG_", 4) != 0)
            env.push_back(*e);
    env.push_back(nullptr);
    char* argv[] = {const_cast<char*>(self.c_str()), const_cast<char*>("--child"), nullptr};
    double start = NowMs();
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, env.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return -1;
    }
    char buffer[64] = {};
    ssize_t got = read(out[0], buffer, sizeof buffer - 1);
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return got > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? std::atof(buffer) - start : -1;
}

double LayoutLoadMs() {
    app::RegisterProgramClasses();
    toolkit::TApplication application(std::make_unique<winsys::HeadlessBackend>(), "bench");
    std::string_view layout = *toolkit::FindLayoutResource("TForm1");
    std::vector<double> times;
    for (int i = 0; i < 200; ++i) {
        auto form = base::MakeComponent<app::TForm1>(app::TStartupEnvironment{});
        form->HandleNeeded();
        double start = NowMs();
        toolkit::LoadLayout(*form, layout);
        times.push_back(NowMs() - start);
    }
    return Median(times);
}

// The skinned main window painted whole: the frame from the skin images, the client area, the
// bit buttons and the bar.
double SkinnedRepaintMs() {
    app::RegisterProgramClasses();
    toolkit::TApplication application(std::make_unique<winsys::HeadlessBackend>(), "bench");
    // A start on a hard disk whose documents folder is a scratch folder.
    app::TStartupEnvironment environment;
    environment.ExePath = "bench";
    environment.StartDriveClass = [](const std::string&) { return base::AnsiString("discoduro"); };
    const std::string documents = std::filesystem::temp_directory_path() / ("tarvello-repaint-" + std::to_string(getpid()));
    environment.DocumentsFolder = [documents] { return documents; };
    environment.MakeFolder = [](const std::string& path) { std::filesystem::create_directories(path); };
    environment.Bootstrap = [] {};
    auto& form = application.CreateForm<app::TForm1>(std::move(environment));
    form.Show();
    winsys::MSG msg;
    while (winsys::PeekMessage(msg))
        winsys::DispatchMessage(msg);
    std::vector<double> times;
    for (int i = 0; i < 200; ++i) {
        double start = NowMs();
        winsys::RedrawWindow(form.Handle(), nullptr,
                             winsys::RDW_INVALIDATE | winsys::RDW_FRAME | winsys::RDW_ERASE | winsys::RDW_ALLCHILDREN |
                                 winsys::RDW_UPDATENOW);
        times.push_back(NowMs() - start);
    }
    std::filesystem::remove_all(documents);
    return Median(times);
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--child") == 0)
        return RunChild();
    std::printf("layout load (parse and build the main window): %.3f ms (median of 200)\n", LayoutLoadMs());
    std::printf("full repaint of the skinned window (frame and controls): %.3f ms (median of 200)\n",
                SkinnedRepaintMs());
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string home = std::filesystem::temp_directory_path() / ("tarvello-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(home + "/Documents");
    std::vector<double> starts;
    for (int i = 0; i < 7; ++i) {
        double ms = TimeOneStart(self, home);
        if (ms < 0) {
            std::fprintf(stderr, "the program did not start on the display (is DISPLAY set?)\n");
            std::filesystem::remove_all(home);
            return 1;
        }
        starts.push_back(ms);
    }
    std::filesystem::remove_all(home);
    std::printf("process start to first skinned frame presented: %.1f ms (median of 7; fastest %.1f ms)\n", Median(starts),
                *std::min_element(starts.begin(), starts.end()));
    return 0;
}
