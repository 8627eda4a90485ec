/*
 * Registers the classes the main window's layout needs, then builds the application on the given
 * display, creates the main form from the start-up environment and runs the message loop until it
 * ends.
 */
#include "app/Program.h"

#include "app/EngineClasses.h"
#include "app/Form1.h"
#include "toolkit/Application.h"
#include "toolkit/ClassRegistration.h"

namespace app {

// Compiled in from Form1.layout at build time.
extern const std::string_view Form1Layout;

void RegisterProgramClasses() {
    // The static flag makes every call after the first return at once, so the classes and the
    // layout are registered once however often the program is run.
    static bool done = false;
    if (done)
        return;
    done = true;
    RegisterEngineClasses();
    toolkit::TClassBuilder<TForm1, toolkit::TForm>("TForm1");
    toolkit::RegisterLayoutResource("TForm1", Form1Layout);
}

int RunProgram(std::unique_ptr<winsys::Backend> display, TStartupEnvironment environment) {
    RegisterProgramClasses();
    // Copied out here because the environment is moved into the form below.
    std::string exe = environment.ExePath;
    toolkit::TApplication application(std::move(display), exe);
    application.Initialize();
    application.CreateForm<TForm1>(std::move(environment));
    application.Run();
    // The exit code is 0 whenever Run returns; an exception leaves this function instead.
    return 0;
}

} // namespace app
