/*
 * Builds ZIP archives byte by byte for tests, with options for wrong CRCs, data descriptors, Zip64
 * fields, traditional encryption, a prefix and a trailer. BuildZip writes each entry's local
 * header and data into one buffer and its central header into another. It then adds the end
 * records and joins prefix, entries, central directory, end records and trailer. Little-endian
 * writers, CRC-32, raw deflate and seeded random bytes support it, and TempDir gives each test its
 * own folder.
 */
#include "tests/zip/writer/ZipWriter.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <random>
#include <stdexcept>
#include <unistd.h>
#include <zlib.h>

namespace ziptest {
namespace {

// The keys of the traditional encryption.
class Cipher {
public:
    // Starts from the fixed key values and feeds each password byte through Update.
    explicit Cipher(std::string_view password) {
        for (char c : password)
            Update(uint8_t(c));
    }
    std::string Encrypt(std::string_view plain) {
        std::string out;
        for (char c : plain) {
            // The key-stream byte comes from the low 16 bits of key 2. The keys are then updated
            // with the plain byte, not the encrypted one.
            const unsigned t = (FKeys[2] | 2) & 0xFFFF;
            out.push_back(char(uint8_t(c) ^ uint8_t((t * (t ^ 1)) >> 8)));
            Update(uint8_t(c));
        }
        return out;
    }

private:
    // zlib's crc32 inverts the value before and after. Inverting both the input and the result
    // leaves one plain table step on the register.
    static uint32_t CrcByte(uint32_t crc, uint8_t b) {
        const uint8_t byte = b;
        return ~uint32_t(crc32(~crc & 0xFFFFFFFF, &byte, 1));
    }
    void Update(uint8_t c) {
        FKeys[0] = CrcByte(FKeys[0], c);
        // The unsigned arithmetic wraps modulo 2^32.
        FKeys[1] = (FKeys[1] + (FKeys[0] & 0xFF)) * 134775813 + 1;
        FKeys[2] = CrcByte(FKeys[2], uint8_t(FKeys[1] >> 24));
    }
    uint32_t FKeys[3] = {0x12345678, 0x23456789, 0x34567890};
};

// Header id 1, the data length, then the uncompressed size, compressed size and offset as 8 bytes
// each, cut to the first cut bytes. A cut of 8 keeps only the uncompressed size, and any cut of 24
// or more keeps all three.
std::string Zip64Block(uint64_t uncompressed, uint64_t compressed, uint64_t offset, size_t cut) {
    const std::string data = (Le64(uncompressed) + Le64(compressed) + Le64(offset)).substr(0, cut);
    return Le16(0x0001) + Le16(uint16_t(data.size())) + data;
}

} // namespace

// Low byte first; Le32 and Le64 are built on it the same way.
std::string Le16(uint16_t v) {
    return {char(v), char(v >> 8)};
}
std::string Le32(uint32_t v) {
    return Le16(uint16_t(v)) + Le16(uint16_t(v >> 16));
}
std::string Le64(uint64_t v) {
    return Le32(uint32_t(v)) + Le32(uint32_t(v >> 32));
}

uint32_t Crc32(std::string_view data) {
    return uint32_t(crc32(0, reinterpret_cast<const Bytef*>(data.data()), uInt(data.size())));
}

std::string Deflate(std::string_view data) {
    z_stream z{};
    // Negative window bits give raw deflate with no zlib header, as ZIP stores it.
    if (deflateInit2(&z, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2");
    // Sizing with deflateBound lets one Z_FINISH call take all input. The string is then cut to
    // total_out.
    std::string out(deflateBound(&z, uLong(data.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = uInt(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

std::string RandomBytes(size_t count, uint32_t seed) {
    std::mt19937 random(seed);
    std::string out(count, '\0');
    for (char& c : out)
        c = char(random());
    return out;
}

std::string BuildZip(const std::vector<TestEntry>& entries, const ArchiveLayout& layout) {
    // With AbsoluteOffsets, a 100-byte prefix raises every stored offset by 100.
    const uint64_t base = layout.AbsoluteOffsets ? layout.Prefix.size() : 0;
    std::string body;
    std::string central;
    for (const TestEntry& e : entries) {
        const uint32_t crc = e.Crc.value_or(Crc32(e.Data));
        const uint16_t flags =
            uint16_t(e.Flags | (e.Descriptor ? 0x08 : 0) | (e.Password.empty() ? 0 : 0x01));
        const uint16_t method = e.Method.value_or(e.Deflate ? 8 : 0);
        std::string packed = e.Packed ? *e.Packed : e.Deflate ? Deflate(e.Data) : e.Data;
        if (!e.Password.empty()) {
            Cipher cipher(e.Password);
            // The 12-byte header is encrypted together with the data, so packedSize grows by 12.
            // Its last byte is the high byte of ModTime when a descriptor is used, else the high
            // byte of the CRC.
            std::string header = RandomBytes(11, crc);
            header.push_back(char(e.Descriptor ? e.ModTime >> 8 : crc >> 24));
            packed = cipher.Encrypt(header + packed);
        }
        const uint32_t packedSize = uint32_t(packed.size());
        const uint32_t size = uint32_t(e.Data.size());
        const uint64_t offset = base + body.size();

        // With a descriptor, the local CRC and sizes are zero and come after the data instead.
        body += Le32(0x04034B50) + Le16(e.VersionNeeded) + Le16(flags) + Le16(method) + Le16(e.ModTime) +
                Le16(e.ModDate) + Le32(e.Descriptor ? 0 : crc) + Le32(e.Descriptor ? 0 : packedSize) +
                Le32(e.Descriptor ? 0 : size) + Le16(uint16_t(e.Name.size())) +
                Le16(uint16_t(e.LocalExtra.size())) + e.Name + e.LocalExtra + packed;
        if (e.Descriptor)
            body += Le32(0x08074B50) + Le32(crc) + Le32(packedSize) + Le32(size);

        std::string extra = e.CentralExtra;
        if (e.Zip64Block)
            extra += Zip64Block(size, packedSize, offset, *e.Zip64Block);
        const uint32_t ones = 0xFFFFFFFF;
        central += Le32(0x02014B50) + Le16(e.VersionMadeBy) + Le16(e.VersionNeeded) + Le16(flags) + Le16(method) +
                   Le16(e.ModTime) + Le16(e.ModDate) + Le32(crc) + Le32(e.Zip64Block ? ones : packedSize) +
                   Le32(e.Zip64Block ? ones : size) + Le16(uint16_t(e.Name.size())) +
                   Le16(uint16_t(extra.size())) + Le16(uint16_t(e.Comment.size())) + Le16(0) + Le16(0) +
                   Le32(e.ExternalAttributes) + Le32(e.Zip64Block ? ones : uint32_t(offset)) + e.Name +
                   extra + e.Comment;
    }

    const uint64_t centralOffset = base + body.size();
    std::string tail;
    uint16_t count = uint16_t(entries.size());
    uint32_t centralSize = uint32_t(central.size());
    uint32_t centralStart = uint32_t(centralOffset);
    if (layout.Zip64) {
        // The Zip64 end record starts right after the central directory, and the locator points at
        // it. The classic end record then holds all ones for count, size and start.
        const uint64_t recordOffset = centralOffset + central.size();
        tail += Le32(0x06064B50) + Le64(44) + Le16(45) + Le16(45) + Le32(0) + Le32(0) + Le64(entries.size()) +
                Le64(entries.size()) + Le64(central.size()) + Le64(centralOffset);
        tail += Le32(0x07064B50) + Le32(0) + Le64(recordOffset) + Le32(1);
        count = 0xFFFF;
        centralSize = 0xFFFFFFFF;
        centralStart = 0xFFFFFFFF;
    }
    tail += Le32(0x06054B50) + Le16(0) + Le16(0) + Le16(count) + Le16(count) + Le32(centralSize) +
            Le32(centralStart) + Le16(uint16_t(layout.Comment.size())) + layout.Comment;
    return layout.Prefix + body + central + tail + layout.Trailer;
}

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as an empty string.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Memory-backed when the machine has it: the suites write thousands of small files.
static std::filesystem::path TempRoot() {
    // A set TMPDIR always wins; /dev/shm is used only if it is writable.
    if (!std::getenv("TMPDIR") && ::access("/dev/shm", W_OK) == 0)
        return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    // The process id plus a process-wide counter keeps names apart across parallel test processes
    // and within one process. remove_all clears a leftover folder of the same name.
    FPath = TempRoot() / ("tarvello-zip-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(FPath);
    std::filesystem::create_directories(FPath);
}

TempDir::~TempDir() {
    std::error_code error;
    // The error_code overload keeps a removal failure from throwing out of the destructor.
    std::filesystem::remove_all(FPath, error);
}

} // namespace ziptest
