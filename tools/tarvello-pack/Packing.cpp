#include "Packing.h"

#include "SignatureBlock.h"
#include "ZipBuilder.h"
#include "base/FileStream.h"
#include "platform/FileSystem.h"
#include "zip/ZADirManager.h"
#include "zip/ZipArchiver.h"

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>

namespace tarvello_pack {
namespace {

constexpr uint16_t kReadMode = base::fmOpenRead | base::fmShareDenyWrite;

struct stat StatusOf(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        throw base::Exception("cannot read the status of \"" + path + "\"");
    return status;
}

// The program opens itself through the rebuild scan, which takes any bytes of the image that look
// like an item's header for an item; one would fail at every start, so the build refuses it.
void VerifyItems(const std::string& program, const std::vector<TItemSource>& items) {
    zip::TZipArchiver archiver;
    archiver.SetFileName(base::Utf8ToWide(program));
    archiver.Open(base::fmOpenRead | base::fmShareDenyNone);
    zip::TZADirArray& directory = archiver.DirManager().Directory();
    bool same = directory.Count() == int(items.size());
    std::string found;
    for (int i = 0; i < directory.Count(); ++i) {
        const std::string name = base::WideToUtf8(directory[i].Name);
        same = same && name == items[size_t(i)].first;
        found += "\n  \"" + name + "\" at offset " + std::to_string(directory[i].LocalHeaderOffset());
    }
    if (!same)
        throw base::Exception("the program does not read back as its archive; items found:" + found);
}

} // namespace

// A program left without its archive would pass for built: on any failure it is removed, so the
// next build links it again.
void AppendArchiveToProgram(const std::string& program, const std::vector<TItemSource>& items) {
    try {
        {
            base::TFileStream target(program, base::fmOpenReadWrite | base::fmShareExclusive);
            target.Seek(0, base::TSeekOrigin::soEnd);
            TZipBuilder builder(target);
            for (const auto& [name, path] : items) {
                base::TFileStream source(path, kReadMode);
                builder.AddItem(name, source, {0, platform::DateTimeToFileDate(StatusOf(path).st_mtime)});
            }
            builder.Finish();
        }
        AppendSignatureBlock(program);
        VerifyItems(program, items);
    } catch (...) {
        platform::DeleteFile(program);
        throw;
    }
}

void PackFolder(const std::string& archive, const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            names.push_back(fs::relative(entry.path(), folder).generic_string());
    std::sort(names.begin(), names.end());

    base::TFileStream target(archive, base::fmCreate);
    TZipBuilder builder(target);
    for (const std::string& name : names) {
        const std::string path = (fs::path(folder) / name).string();
        const struct stat status = StatusOf(path);
        base::TFileStream source(path, kReadMode);
        builder.AddItem(name, source, {uint32_t(status.st_mode), platform::DateTimeToFileDate(status.st_mtime)});
    }
    builder.Finish();
}

} // namespace tarvello_pack
