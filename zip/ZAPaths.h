#pragma once
#include "base/Text.h"

namespace zip {

// Whether an entry name (with "/" separators) would be written outside the destination folder:
// an absolute or network name, a drive name, or ".." segments that climb above the top.
bool LeadsOutside(std::u16string_view name);

} // namespace zip
