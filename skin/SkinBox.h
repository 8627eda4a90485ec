#pragma once
// Panels and nested dialogs: no painting of their own, only the skin's face colour.
#include "skin/SkinControl.h"

namespace skin {

class TSkinBox : public TSkinControl {};

} // namespace skin
