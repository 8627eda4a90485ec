/*
 * Unpacks a skin image and indexes its package so that entries can be copied out by name.
 * OpenPackage decodes the image and checks the magic in the 16-byte header. It then splits the
 * lower-cased name text into lines and reads one size per name. The sizes become running start
 * offsets into FData, which holds everything after the size table. CopyEntry clips each slice to
 * FData, so ExtractFile and ExtractFirstMatch only have to find the entry's index.
 */
#include "skin/SkinReader.h"

#include "base/Dialogs.h"
#include "skin/LZH.h"
#include "skin/SkinPacker.h"
#include "skin/TextLines.h"

#include <algorithm>
#include <cstring>

namespace skin {

namespace {

// Reads four bytes little-endian, matching the packer's PutInt32.
int32_t Int32At(const uint8_t* p) {
    return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}

// Reads up to count bytes; the rest of the buffer stays zero.
int64_t ReadSome(base::TStream& stream, void* buffer, int64_t count) {
    return stream.Read(buffer, std::max<int64_t>(count, 0));
}

} // namespace

void TSkinReader::UnpackImage(base::TStream& image, base::TStream& package) {
    image.SetPosition(0);
    uint8_t sizeBytes[4] = {};
    if (ReadSome(image, sizeBytes, 4) < 4)
        return;
    const int32_t size = Int32At(sizeBytes);
    // A size of zero, a negative size or one above MaxPackageSize leaves the package stream empty.
    // OpenPackage then refuses it at the magic check.
    if (size <= 0 || size > MaxPackageSize)
        return;
    TLZH decoder;
    decoder.Decode(image, package, size);
}

bool TSkinReader::OpenPackage(base::TStream& image) {
    base::TMemoryStream package;
    UnpackImage(image, package);
    package.SetPosition(0);

    // The header is zeroed before reading, so a package shorter than 16 bytes reads its missing
    // bytes as zero and cannot pass for SkinPackageMagic.
    FHeader.fill(0);
    ReadSome(package, FHeader.data(), int64_t(FHeader.size()));
    if (Int32At(FHeader.data()) != SkinPackageMagic) {
        base::DialogsService::Get().MessageDlg(SOlderSkinFile, base::TMsgDlgType::mtCustom,
                                               {base::TMsgDlgBtn::mbOK});
        return false;
    }

    const int64_t left = package.Size() - package.Position();
    // The name length is clamped to the bytes that remain, so a damaged length cannot read past
    // the package.
    const int64_t nameLength = std::clamp<int64_t>(Int32At(FHeader.data() + 4), 0, left);
    std::string text(size_t(nameLength), '\0');
    ReadSome(package, text.data(), nameLength);
    // The names are stored lower-cased so that ExtractFile can compare them with a lower-cased
    // query. A final CR LF adds no empty entry.
    FNames = SplitLines(base::LowerCase(text));

    const size_t declared = FNames.size();
    if (FNames.size() > MaxEntries)
        FNames.resize(MaxEntries);
    std::vector<uint8_t> sizes(FNames.size() * 4, 0);
    ReadSome(package, sizes.data(), int64_t(sizes.size()));
    package.Seek(int64_t(declared - FNames.size()) * 4, base::TSeekOrigin::soCurrent);
    int64_t start = 0;
    for (size_t i = 0; i < FNames.size(); ++i) {
        // Negative sizes count as 0. Starts are running sums: sizes 10, 0 and 5 give starts 0, 10
        // and 10.
        FSizes[i] = std::max<int32_t>(Int32At(sizes.data() + 4 * i), 0);
        FStarts[i] = start;
        start += FSizes[i];
    }

    // If the size table ran past the end of the package, the position is clamped and the data area
    // is empty.
    const int64_t dataStart = std::min(package.Position(), package.Size());
    FData.assign(package.Memory() + dataStart, package.Memory() + package.Size());
    return true;
}

void TSkinReader::CopyEntry(size_t index, base::TMemoryStream& out) const {
    const int64_t dataSize = int64_t(FData.size());
    // Both ends are clipped to FData. An entry that reaches past the data area gives only the part
    // that is there, and one that starts past it gives nothing.
    const int64_t from = std::min(FStarts[index], dataSize);
    const int64_t to = std::min(FStarts[index] + FSizes[index], dataSize);
    out.WriteBuffer(FData.data() + from, to - from);
    out.SetPosition(0);
}

void TSkinReader::ExtractFile(std::string_view name, base::TMemoryStream& out) const {
    out.Clear();
    const std::string wanted = base::LowerCase(name);
    const auto it = std::find(FNames.begin(), FNames.end(), wanted);
    if (it != FNames.end())
        CopyEntry(size_t(it - FNames.begin()), out);
}

void TSkinReader::ExtractFirstMatch(std::string_view text, base::TMemoryStream& out,
                                    base::AnsiString& name) const {
    out.Clear();
    const auto it = std::find_if(FNames.begin(), FNames.end(), [&](const base::AnsiString& entry) {
        // Only the names are lower-cased, not text, so the match is case-sensitive on the text
        // side.
        return entry.find(text) != std::string::npos;
    });
    if (it == FNames.end())
        return;
    CopyEntry(size_t(it - FNames.begin()), out);
    name = *it;
}

} // namespace skin
