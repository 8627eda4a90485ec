// Loading the program's skin: decoding its stored image, and building the skin model from it.
#include "skin/QuickIni.h"
#include "skin/SkinModel.h"
#include "skin/SkinPacker.h"
#include "skin/SkinReader.h"
#include "winsys/gdi/BitmapFile.h"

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

// Unpacks image once per iteration and reports the unpacked bytes per second.
void MeasureUnpacking(benchmark::State& state, base::TMemoryStream& image) {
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

void DecodeStoredSkin(benchmark::State& state) {
    base::TMemoryStream image;
    LoadImage(image);
    MeasureUnpacking(state, image);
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

// A package of 550 KB, as large as the skin the program's layout once held: 40 bitmaps of 96 x 48
// with flat bands and a gradient edge, a noisy one, and a description.
void DecodeSkinSizedPackage(benchmark::State& state) {
    std::vector<skin::TSkinPackageEntry> entries;
    for (int i = 0; i < 40; ++i) {
        winsys::Bitmap bitmap(96, 48);
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 96; ++x)
                bitmap.SetPixel(x, y, winsys::RGB(uint8_t(x < 4 ? x * 40 : 200), uint8_t(y / 8 * 30), uint8_t(i * 6)));
        base::TMemoryStream file;
        winsys::SaveBitmapFile(bitmap, file);
        entries.push_back({"part" + std::to_string(i) + ".bmp", {file.Memory(), file.Memory() + file.Size()}});
    }
    std::vector<uint8_t> noise(20000);
    uint32_t seed = 7;
    for (uint8_t& b : noise)
        b = uint8_t((seed = seed * 1103515245u + 12345u) >> 16);
    entries.push_back({"noise.bmp", noise});
    entries.push_back({"skin.ini", std::vector<uint8_t>(12000, 'a')});
    const std::vector<uint8_t> bytes = skin::PackSkinImage(skin::BuildSkinPackage(entries));
    base::TMemoryStream image;
    image.WriteBuffer(bytes.data(), int64_t(bytes.size()));
    MeasureUnpacking(state, image);
    state.counters["image_bytes"] = double(bytes.size());
}
BENCHMARK(DecodeSkinSizedPackage)->Unit(benchmark::kMillisecond);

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
