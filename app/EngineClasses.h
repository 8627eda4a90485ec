#pragma once
// Makes the engines' components (and the skin component) known to stored layouts, with the
// settings the main window's layout gives them. The engines know nothing of layouts; this is
// where they are described.
namespace app {

void RegisterEngineClasses();

} // namespace app
