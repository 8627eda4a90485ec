#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace skin {

// Splits a text into lines the way skin texts are read: a line ends at CR, LF or NUL; after it one
// CR and then one LF are skipped (so CR LF, LF and CR endings all work); a NUL ends the text; a
// final line break adds no line.
std::vector<std::string> SplitLines(std::string_view text);

} // namespace skin
