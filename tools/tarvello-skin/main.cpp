// tarvello-skin: skin images on the command line.
//   tarvello-skin pack DIR IMAGE
//     packs the files of DIR, in the order of the lines of DIR/skin.lst when it exists (that file
//     itself is not packed), else in the order of their names
//   tarvello-skin list IMAGE
//     one line per entry: name TAB size
//   tarvello-skin unpack IMAGE DIR
//     writes every entry into DIR under the file-name part of its name; a later entry of the same
//     name does not replace the first
//   tarvello-skin render IMAGE PNG
//     a sheet of the skin's objects drawn as the window painters draw them
//   tarvello-skin stream IMAGE VALUE
//     the value a layout stores for the image: its size as a 32-bit little-endian number, then the image
// Errors go to standard error, one line each; the exit status is then 1.
#include "base/Dialogs.h"
#include "base/FileStream.h"
#include "base/MemoryStream.h"
#include "base/Service.h"
#include "skin/SkinPacker.h"
#include "skin/SkinReader.h"
#include "skin/TextLines.h"
#include "tools/tarvello-skin/SkinSheet.h"
#include "winsys/gdi/BitmapFile.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* ListFileName = "skin.lst";

class EToolError : public base::Exception {
public:
    using base::Exception::Exception;
};

// The reader's message boxes become lines on standard error.
class ConsoleDialogs : public base::Dialogs {
public:
    int MessageDlg(const base::AnsiString& text, base::TMsgDlgType, base::TMsgDlgButtons) override {
        std::string line = base::AnsiToUtf8(text);
        std::replace(line.begin(), line.end(), '\r', ' ');
        std::fprintf(stderr, "%s\n", line.c_str());
        return base::mrOk;
    }
    bool InputQuery(const base::AnsiString&, const base::AnsiString&, base::AnsiString&) override { return false; }
};

base::AnsiString Quoted(const fs::path& path) {
    return base::Utf8ToAnsi("\"" + path.string() + "\"");
}

std::vector<uint8_t> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw EToolError("Cannot read " + Quoted(path));
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const uint8_t* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    if (!out)
        throw EToolError("Cannot write " + Quoted(path));
}

std::vector<std::string> FileNames(const fs::path& dir) {
    if (fs::exists(dir / ListFileName)) {
        const std::vector<uint8_t> list = ReadFile(dir / ListFileName);
        std::vector<std::string> names;
        for (const std::string& line : skin::SplitLines(std::string(list.begin(), list.end())))
            if (!base::Trim(line).empty())
                names.push_back(base::Trim(line));
        return names;
    }
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir))
        if (entry.is_regular_file())
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

int Pack(const fs::path& dir, const fs::path& imagePath) {
    if (!fs::is_directory(dir))
        throw EToolError(Quoted(dir) + " is not a folder");
    std::vector<skin::TSkinPackageEntry> entries;
    for (const std::string& name : FileNames(dir))
        entries.push_back({base::Utf8ToAnsi(name), ReadFile(dir / name)});
    const std::vector<uint8_t> image = skin::PackSkinImage(skin::BuildSkinPackage(entries));
    WriteFile(imagePath, image.data(), image.size());
    return 0;
}

void Open(skin::TSkinReader& reader, const fs::path& imagePath) {
    base::TMemoryStream image;
    const std::vector<uint8_t> bytes = ReadFile(imagePath);
    image.WriteBuffer(bytes.data(), int64_t(bytes.size()));
    if (!reader.OpenPackage(image))
        throw EToolError(Quoted(imagePath) + " holds no skin package");
}

int List(const fs::path& imagePath) {
    skin::TSkinReader reader;
    Open(reader, imagePath);
    for (int i = 0; i < reader.Count(); ++i)
        std::printf("%s\t%d\n", base::AnsiToUtf8(reader.Names()[size_t(i)]).c_str(), reader.Size(i));
    return 0;
}

// Only the last part of a name counts, so that no entry lands outside the folder.
std::string FilePart(const std::string& name) {
    const size_t cut = name.find_last_of("/\\:");
    return cut == std::string::npos ? name : name.substr(cut + 1);
}

int Unpack(const fs::path& imagePath, const fs::path& dir) {
    skin::TSkinReader reader;
    Open(reader, imagePath);
    fs::create_directories(dir);
    std::vector<std::string> written;
    for (const base::AnsiString& entry : reader.Names()) {
        const std::string name = base::AnsiToUtf8(FilePart(entry));
        if (name.empty() || name == "." || name == ".." ||
            std::find(written.begin(), written.end(), name) != written.end())
            continue;
        base::TMemoryStream data;
        reader.ExtractFile(entry, data);
        WriteFile(dir / name, data.Memory(), size_t(data.Size()));
        written.push_back(name);
    }
    return 0;
}

int Render(const fs::path& imagePath, const fs::path& pngPath) {
    base::TMemoryStream image;
    const std::vector<uint8_t> bytes = ReadFile(imagePath);
    image.WriteBuffer(bytes.data(), int64_t(bytes.size()));
    skin::TSkinModel model;
    if (!model.LoadFromImage(image))
        throw EToolError(Quoted(imagePath) + " holds no skin package");
    winsys::SavePng(skintool::DrawSkinSheet(model), pngPath.string());
    return 0;
}

int Stream(const fs::path& imagePath, const fs::path& valuePath) {
    std::vector<uint8_t> value = ReadFile(imagePath);
    const uint32_t size = uint32_t(value.size());
    const uint8_t count[4] = {uint8_t(size), uint8_t(size >> 8), uint8_t(size >> 16), uint8_t(size >> 24)};
    value.insert(value.begin(), count, count + 4);
    WriteFile(valuePath, value.data(), value.size());
    return 0;
}

int Usage() {
    std::fputs("usage: tarvello-skin pack DIR IMAGE\n"
               "       tarvello-skin list IMAGE\n"
               "       tarvello-skin unpack IMAGE DIR\n"
               "       tarvello-skin render IMAGE PNG\n"
               "       tarvello-skin stream IMAGE VALUE\n",
               stderr);
    return 1;
}

int Run(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "pack" && argc == 4)
        return Pack(argv[2], argv[3]);
    if (command == "list" && argc == 3)
        return List(argv[2]);
    if (command == "unpack" && argc == 4)
        return Unpack(argv[2], argv[3]);
    if (command == "render" && argc == 4)
        return Render(argv[2], argv[3]);
    if (command == "stream" && argc == 4)
        return Stream(argv[2], argv[3]);
    return Usage();
}

} // namespace

int main(int argc, char** argv) {
    ConsoleDialogs dialogs;
    base::ServiceScope<base::Dialogs> scope(dialogs);
    try {
        return Run(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
