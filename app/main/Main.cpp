// The program entry: the installer on the real display (or the in-memory one when
// TARVELLO_HEADLESS is set), with up to four arguments.
#include "app/Program.h"
#include "base/Exception.h"
#include "winsys/backend/DisplayChoice.h"

#include <algorithm>
#include <cstdio>

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + std::min(argc, 5));
    try {
        return app::RunProgram(winsys::CreateDisplay(), app::TStartupEnvironment::System(std::move(arguments)));
    } catch (const std::exception& e) {
        // Only a program that cannot start at all gets here (no display, a broken layout).
        std::fprintf(stderr, "tarvello: %s\n", e.what());
        return 1;
    }
}
