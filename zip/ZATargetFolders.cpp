/*
 * Opens the folders of an extraction run by recursing from the destination down one segment at a
 * time. The 64 folders used last stay open, in a list ordered by use. A folder that was made or
 * found once is remembered by its path, and later it is reopened in one step from the
 * destination's handle. If that reopen fails, the path is forgotten and the folder is walked
 * again.
 */
#include "zip/ZATargetFolders.h"

#include "platform/FileSystem.h"

#include <algorithm>
#include <cerrno>

namespace zip {
namespace {

constexpr size_t kOpenFolders = 64;

} // namespace

TZATargetFolders::TZATargetFolders(std::string destination) : FDestination(std::move(destination)) {
}

TZATargetFolder* TZATargetFolders::Remember(TZATargetFolder folder) {
    if (FOpen.size() == kOpenFolders)
        FOpen.pop_back();
    FOpen.insert(FOpen.begin(), std::move(folder));
    return &FOpen.front();
}

TZATargetFolder* TZATargetFolders::Folder(const std::string& relative, bool create) {
    const auto known = std::find_if(FOpen.begin(), FOpen.end(),
                                    [&relative](const TZATargetFolder& f) { return f.Relative == relative; });
    if (known != FOpen.end()) {
        // Moves the found folder to the front, keeping the list in order of use.
        std::rotate(FOpen.begin(), known, known + 1);
        return &FOpen.front();
    }
    TZATargetFolder folder{relative, FDestination + relative, {}};
    if (!relative.empty() && FKnown.count(relative)) {
        const TZATargetFolder* root = Folder({}, create);
        if (root)
            folder.Handle = root->Handle.Descendant(relative.substr(0, relative.size() - 1));
        if (folder.Handle.Valid())
            return Remember(std::move(folder));
        FKnown.erase(relative);
    }
    if (relative.empty()) {
        // The destination itself is the caller's choice: its own path may pass through links.
        folder.Handle = platform::TFolderHandle::Open(FDestination);
        if (!folder.Handle.Valid() && errno == ENOENT && create && platform::ForceDirectories(FDestination))
            folder.Handle = platform::TFolderHandle::Open(FDestination);
    } else {
        // The search starts before the trailing "/". For "a/b/", cut is 1, the parent is "a/" and
        // the name is "b". For "a/" there is no cut, so the parent is the destination.
        const size_t cut = relative.find_last_of('/', relative.size() - 2);
        const std::string parentPath = cut == std::string::npos ? std::string() : relative.substr(0, cut + 1);
        const std::string name = relative.substr(parentPath.size(), relative.size() - parentPath.size() - 1);
        const TZATargetFolder* parent = Folder(parentPath, create);
        if (!parent)
            return nullptr;
        if (create) {
            folder.Handle = parent->Handle.Child(name);
        } else {
            // Without create, a folder that is not yet known is reported missing rather than
            // looked up.
            errno = ENOENT;
        }
    }
    if (!folder.Handle.Valid())
        return nullptr;
    FKnown.insert(relative);
    return Remember(std::move(folder));
}

} // namespace zip
