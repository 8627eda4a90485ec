#pragma once
// Selection of entries by name masks and attributes.
#include "base/Text.h"

#include <cstdint>

namespace zip {

// "*" matches any run of characters, "?" any one character, others equal ignoring case.
bool WildcardMatch(std::u16string_view name, std::u16string_view mask);
// A mask as users write them: "*.*" matches every name, even one without a dot; a mask ending in
// "." matches only names without an extension.
bool MatchesMask(std::u16string_view name, std::u16string_view mask);
// False when the attributes hold a hidden, system, volume or folder bit that searchAttr lacks.
bool MatchesSearchAttr(uint32_t attributes, uint32_t searchAttr);

// The parts of a name with "/" separators: the folder with its trailing "/", and the rest.
std::u16string_view FolderPart(std::u16string_view name);
std::u16string_view FileNamePart(std::u16string_view name);

} // namespace zip
