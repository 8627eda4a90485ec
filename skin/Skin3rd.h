#pragma once
// The class-name mapping list: lines "ClassName=kind" that tell which skinning a control of another
// component library gets.
#include "base/Text.h"

#include <string_view>
#include <vector>

namespace skin {

// The list a skin component starts with: 110 lines, three of them repeated.
const std::vector<base::AnsiString>& DefaultSkin3rd();

// The lower-cased kind (at most 50 characters) of the first line for the class name, or empty when
// no line names it.
base::AnsiString FindSkin3rdKind(const std::vector<base::AnsiString>& list, std::string_view className);

} // namespace skin
