// The rebuild scan over a 200 MB program-like file with one archive at its end, followed by a
// signature block that its end record does not cover: the whole file is searched for local headers.
#include "base/FileStream.h"
#include "tests/zip/writer/ZipWriter.h"
#include "zip/ZADirManager.h"
#include "zip/ZipArchiver.h"

#include <benchmark/benchmark.h>

namespace {

constexpr size_t kFileSize = 200u << 20;

const std::filesystem::path& BenchFile() {
    static ziptest::TempDir dir;
    static const std::filesystem::path path = [] {
        const std::filesystem::path file = dir / "setup.exe";
        const std::string archive = ziptest::BuildZip({
            {.Name = "lib/one.dll", .Data = std::string(50000, 'a'), .Deflate = true},
            {.Name = "lib/two.dll", .Data = ziptest::RandomBytes(50000, 2)},
        });
        const std::string trailer = ziptest::RandomBytes(6288, 3) + std::string(7, '\0');
        // Program-like content: runs of random bytes and of text.
        std::string image;
        image.reserve(kFileSize);
        const std::string block = ziptest::RandomBytes(1 << 20, 1);
        const std::string text(1 << 20, 'T');
        for (size_t i = 0; image.size() + block.size() + archive.size() + trailer.size() <= kFileSize; ++i)
            image += i % 4 == 3 ? text : block;
        ziptest::WriteFile(file, image + archive + trailer);
        return file;
    }();
    return path;
}

void RebuildScan(benchmark::State& state) {
    const std::filesystem::path& file = BenchFile();
    const int64_t size = int64_t(std::filesystem::file_size(file));
    for (auto _ : state) {
        zip::TZipArchiver archiver;
        archiver.SetFileName(base::Utf8ToWide(file.string()));
        archiver.Open(base::fmOpenRead | base::fmShareDenyNone);
        if (archiver.DirManager().Directory().Count() != 2)
            state.SkipWithError("the scan did not find the two entries");
    }
    state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(RebuildScan)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
