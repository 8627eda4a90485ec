#pragma once
// Chooses the display at start: the real one through SDL when there is a display, the in-memory
// one when asked for (TARVELLO_HEADLESS set to anything but "0") or when there is no display.
#include "winsys/user/Backend.h"

#include <memory>

namespace winsys {

enum class TDisplayKind { dkAuto, dkSdl, dkHeadless };

std::unique_ptr<Backend> CreateDisplay(TDisplayKind kind = TDisplayKind::dkAuto);

} // namespace winsys
