#pragma once
// Files and programs for the installer's tests, made in code.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace apptest {

inline std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

inline void WriteAll(const std::string& path, const std::string& content) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

inline std::string Le32(uint32_t value) {
    return {char(value), char(value >> 8), char(value >> 16), char(value >> 24)};
}

// A local header's look-alike inside a program image: 30 bytes whose compressed size field is
// packedSize and whose name and extra lengths are 0.
inline std::string LookAlikeHeader(uint32_t packedSize) {
    return Le32(0x04034B50) + std::string(14, '\x11') + Le32(packedSize) + std::string(8, '\0');
}

// A program image: the executable signature, then bytes of code with inside among them.
inline std::string ProgramImage(const std::string& inside = {}) {
    std::mt19937 random(7);
    std::string image = "\x7F"
                        "ELF";
    for (int i = 0; i < 60000; ++i)
        image += char(random() % 251);
    return image + inside + std::string(100, '\x90');
}

// Runs the build's archive maker as the build runs it; returns its exit status.
inline int AppendLibraries(const std::string& program, const std::string& crypto, const std::string& tls) {
    const std::string command = std::string(TARVELLO_PACK_TOOL) + " append '" + program +
                                "' tesvira18_19/libcrypto.so.3='" + crypto + "' tesvira18_19/libssl.so.3='" + tls +
                                "' 2>/dev/null";
    return std::system(command.c_str());
}

} // namespace apptest
