#pragma once
#include "platform/FolderHandle.h"

#include <optional>
#include <string>
#include <vector>

namespace zip {

// One folder that items are written into.
struct TZATargetFolder {
    std::string Relative;  // below the destination, "/"-separated with a trailing "/", or empty
    std::string Path;      // the destination followed by Relative
    platform::TFolderHandle Handle;
    std::optional<bool> Removable; // filled in by whoever needs it
};

// The folders of one extraction run: the destination, opened once, and the item folders below it,
// opened and made one segment at a time without following links. The folders used last stay
// open, since items mostly come in runs from a few folders.
class TZATargetFolders {
public:
    // destination ends with "/".
    explicit TZATargetFolders(std::string destination);

    // The folder at a relative path made of plain segments ("a/b/", no "." or ".."), made when
    // create is set; nullptr when it cannot be opened or made (errno tells why).
    TZATargetFolder* Folder(const std::string& relative, bool create);

private:
    TZATargetFolder* Remember(TZATargetFolder folder);

    std::string FDestination;
    // Most recently used first.
    std::vector<TZATargetFolder> FOpen;
};

} // namespace zip
