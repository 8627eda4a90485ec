#pragma once
// A small ZIP writer that builds test archives in memory, including damaged and unusual ones.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ziptest {

struct TestEntry {
    std::string Name{}; // the name bytes as stored
    std::string Data{}; // the content before compression
    bool Deflate = false;
    uint16_t Flags = 0;
    uint16_t VersionNeeded = 20;
    uint16_t VersionMadeBy = 20; // the host in the high byte (3: Unix)
    uint32_t ExternalAttributes = 0x20;
    uint16_t ModTime = 0x6000; // 12:00:00
    uint16_t ModDate = 0x5A21; // 2025-01-01
    std::string CentralExtra{};
    std::string LocalExtra{};
    std::string Comment{};
    // Sizes and CRC-32 in a signed data descriptor after the data (flag bit 3).
    bool Descriptor = false;
    // Sizes and offset as all ones in the central header, with a Zip64 block cut to this many bytes.
    std::optional<size_t> Zip64Block{};
    std::optional<uint32_t> Crc{};    // the CRC-32 to store instead of the right one
    std::optional<uint16_t> Method{}; // the method to store instead of 0 or 8
    std::optional<std::string> Packed{}; // the stored bytes instead of the (compressed) content
    std::string Password{};           // non-empty: traditional encryption (flag bit 0)
};

struct ArchiveLayout {
    std::string Prefix{};        // bytes before the archive, such as a program image
    bool AbsoluteOffsets = true; // offsets count from the file start, else from the archive start
    std::string Comment{};
    std::string Trailer{}; // bytes after the end record
    bool Zip64 = false;    // Zip64 end record and locator, end record counts all ones
};

std::string BuildZip(const std::vector<TestEntry>& entries, const ArchiveLayout& layout = {});
// Raw deflate data of the bytes.
std::string Deflate(std::string_view data);
uint32_t Crc32(std::string_view data);
std::string Le16(uint16_t value);
std::string Le32(uint32_t value);
std::string Le64(uint64_t value);
// Bytes of a repeatable pseudo-random sequence.
std::string RandomBytes(size_t count, uint32_t seed);

void WriteFile(const std::filesystem::path& path, std::string_view bytes);
std::string ReadFile(const std::filesystem::path& path);

// A fresh folder under the test temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return FPath; }
    std::filesystem::path operator/(std::string_view name) const { return FPath / name; }

private:
    std::filesystem::path FPath;
};

} // namespace ziptest
