// Opens any bytes as an archive and decodes every item found into memory: the engine must raise
// its own error or succeed, never crash, hang or touch memory outside what it loaded.
#include "base/MemoryStream.h"
#include "zip/ZADirManager.h"
#include "zip/ZAException.h"
#include "zip/ZipArchiver.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    base::TMemoryStream archive;
    archive.WriteBuffer(data, int64_t(size));
    zip::TZipArchiver archiver;
    archiver.OnPassword = [](base::TObject*, const base::WideString&, base::AnsiString&, bool& skip) { skip = true; };
    try {
        archiver.OpenStream(archive);
    } catch (const zip::EZAException&) {
        return 0; // the engine's own error is an accepted outcome for damaged input
    }
    for (int index = 0; index < archiver.DirManager().Directory().Count(); ++index) {
        base::TMemoryStream content;
        try {
            archiver.ExtractItemToStream(index, content);
        } catch (const zip::EZAException&) {
        }
    }
    return 0;
}
