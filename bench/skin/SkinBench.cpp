// Loading the program's skin: decoding its stored image, and building the skin model from it.
#include "skin/QuickIni.h"
#include "skin/SkinModel.h"
#include "skin/SkinReader.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <vector>

namespace {

void LoadImage(base::TMemoryStream& image) {
    std::ifstream in(TARVELLO_SKIN_IMAGE, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    image.WriteBuffer(bytes.data(), int64_t(bytes.size()));
}

void DecodeStoredSkin(benchmark::State& state) {
    base::TMemoryStream image;
    LoadImage(image);
    int64_t unpacked = 0;
    for (auto _ : state) {
        base::TMemoryStream package;
        skin::TSkinReader::UnpackImage(image, package);
        unpacked = package.Size();
        benchmark::DoNotOptimize(package.Memory());
    }
    state.SetBytesProcessed(state.iterations() * unpacked);
    state.counters["unpacked_bytes"] = double(unpacked);
}
BENCHMARK(DecodeStoredSkin)->Unit(benchmark::kMillisecond);

void ApplyStoredSkin(benchmark::State& state) {
    base::TMemoryStream image;
    LoadImage(image);
    skin::TSkinReader reader;
    reader.OpenPackage(image);
    base::TMemoryStream description;
    base::AnsiString name;
    reader.ExtractFirstMatch(".ini", description, name);
    skin::TQuickIni ini;
    ini.LoadFromStream(&description);
    skin::TSkinModel model;
    for (auto _ : state) {
        model.ApplySkin(ini, reader);
        benchmark::DoNotOptimize(model.Top.Image.Width());
    }
}
BENCHMARK(ApplyStoredSkin)->Unit(benchmark::kMillisecond);

// The whole load as the skin component does it: unpack, index, parse and apply.
void LoadStoredSkin(benchmark::State& state) {
    base::TMemoryStream image;
    LoadImage(image);
    skin::TSkinModel model;
    for (auto _ : state)
        benchmark::DoNotOptimize(model.LoadFromImage(image));
}
BENCHMARK(LoadStoredSkin)->Unit(benchmark::kMillisecond);

} // namespace
