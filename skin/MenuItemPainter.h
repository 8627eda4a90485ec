#pragma once
// Owner-drawn menu items in the skin's colours: text in MenuText, the selected item over the
// skin's menu item in HilightText, a checked one over its checked frame, disabled text in
// ButtonShadow; a tab in the text starts the right-aligned shortcut.
#include "winsys/user/MenuTable.h"
#include "winsys/user/User.h"

namespace skin {

class TSkinModel;

void MeasureSkinMenuItem(const TSkinModel& model, winsys::HMENU menu, winsys::MEASUREITEMSTRUCT& measure);
void DrawSkinMenuItem(const TSkinModel& model, winsys::HMENU menu, const winsys::DRAWITEMSTRUCT& draw);

} // namespace skin
