#pragma once
#include "platform/FolderHandle.h"

#include <string>
#include <unordered_set>
#include <vector>

namespace zip {

// One folder that items are written into.
struct TZATargetFolder {
    std::string Relative;  // below the destination, "/"-separated with a trailing "/", or empty
    std::string Path;      // the destination followed by Relative
    platform::TFolderHandle Handle;
};

// The folders of one extraction run: the destination, opened once, and the item folders below it,
// made one segment at a time without following links, then reopened in one step (still without
// following links). The folders used last stay open, since items mostly come in runs from a few
// folders.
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
    // The folders made or found in this run: opened again in one step when needed.
    std::unordered_set<std::string> FKnown;
};

} // namespace zip
