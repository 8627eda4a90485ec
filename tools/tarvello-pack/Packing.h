#pragma once
// The two archives the build makes: the support libraries appended to the program, and a folder
// packed into a package.
#include <string>
#include <utility>
#include <vector>

namespace tarvello_pack {

// An item's name in the archive and the file it is made from.
using TItemSource = std::pair<std::string, std::string>;

// Appends an archive of the files (items of the classic kind, archive bit set) behind the program
// image, then the signature block.
void AppendArchiveToProgram(const std::string& program, const std::vector<TItemSource>& items);

// Packs every file under folder, named relative to it and in name order, keeping their modes.
void PackFolder(const std::string& archive, const std::string& folder);

} // namespace tarvello_pack
