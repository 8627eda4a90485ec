#pragma once
// The program from start to end: the modules in their order, the application, the main window,
// the message loop; the exit code.
#include "app/StartupEnvironment.h"
#include "winsys/user/Backend.h"

#include <memory>

namespace app {

// Makes every class of the main window's layout known, and the layout itself (once).
void RegisterProgramClasses();

// Runs the program on the display; returns its exit code (0 for every normal end).
int RunProgram(std::unique_ptr<winsys::Backend> display, TStartupEnvironment environment);

} // namespace app
