/*
 * Picks the window-system backend: SDL when a display variable is set and headless mode is not
 * asked for, otherwise the in-memory backend.
 */
#include "winsys/backend/DisplayChoice.h"

#include "winsys/backend/headless/HeadlessBackend.h"
#include "winsys/backend/sdl/SdlBackend.h"

#include <cstdlib>
#include <string_view>

namespace winsys {

namespace {

// Empty or "0" counts as unset.
bool HasEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value && *value && std::string_view(value) != "0";
}

} // namespace

std::unique_ptr<Backend> CreateDisplay(TDisplayKind kind) {
    if (kind == TDisplayKind::dkAuto) {
        bool display = HasEnvironment("DISPLAY") || HasEnvironment("WAYLAND_DISPLAY");
        kind =
            display && !HasEnvironment("TARVELLO_HEADLESS") ? TDisplayKind::dkSdl : TDisplayKind::dkHeadless;
    }
    // An explicit dkSdl or dkHeadless skips the environment check.
    if (kind == TDisplayKind::dkHeadless)
        return std::make_unique<HeadlessBackend>();
    return std::make_unique<SdlBackend>();
}

} // namespace winsys
