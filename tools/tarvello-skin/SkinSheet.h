#pragma once
#include "skin/SkinModel.h"
#include "winsys/gdi/Bitmap.h"

namespace skintool {

// A sheet for people to judge a skin by: an active and an inactive window with the skin's frame,
// caption, title buttons, menus and controls, and every frame of every object on its own.
winsys::Bitmap DrawSkinSheet(const skin::TSkinModel& model);

} // namespace skintool
