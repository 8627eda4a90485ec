#pragma once
// Registers the toolkit's classes and their published properties (once; later calls do nothing).
namespace toolkit {

void RegisterToolkitClasses();

} // namespace toolkit
