#pragma once
// Owner-drawn menu items in the skin's colours: text in MenuText, the selected item over the
// skin's menu item in HilightText, a checked one over its checked frame, disabled text in
// ButtonShadow; a tab in the text starts the right-aligned shortcut. With an image list, each item
// shows the image its data names left of its text, in the disabled text colour when disabled.
#include "toolkit/ImageList.h"
#include "winsys/user/MenuTable.h"
#include "winsys/user/User.h"

namespace skin {

class TSkinModel;

void MeasureSkinMenuItem(const TSkinModel& model, winsys::HMENU menu, winsys::MEASUREITEMSTRUCT& measure,
                         const toolkit::TImageList* images = nullptr);
void DrawSkinMenuItem(const TSkinModel& model, winsys::HMENU menu, const winsys::DRAWITEMSTRUCT& draw,
                      const toolkit::TImageList* images = nullptr);

} // namespace skin
