// tarvello-zip: the archive engine on the command line.
//   tarvello-zip list ARCHIVE
//     one line per directory item: name TAB size TAB crc-32 (8 hex digits) TAB local header offset
#include "base/FileStream.h"
#include "zip/ZADirManager.h"
#include "zip/ZipArchiver.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

int Usage() {
    std::fputs("usage: tarvello-zip list ARCHIVE\n", stderr);
    return 2;
}

void List(const char* archivePath) {
    zip::TZipArchiver archiver;
    archiver.SetFileName(base::Utf8ToWide(archivePath));
    archiver.Open(base::fmOpenRead | base::fmShareDenyNone);
    for (const zip::TDirItem& item : archiver.DirManager().Directory())
        std::printf("%s\t%" PRIu64 "\t%08" PRIx32 "\t%" PRIu64 "\n", base::WideToUtf8(item.Name).c_str(),
                    item.UncompressedSize(), item.Header.Crc32, item.LocalHeaderOffset());
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3 || std::strcmp(argv[1], "list") != 0)
        return Usage();
    try {
        List(argv[2]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
