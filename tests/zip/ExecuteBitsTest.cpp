#include "tests/zip/ArchiveFixture.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace ziptest;

namespace {

// Writes one archive per case; the central header's "made by" host is set after the fact.
std::string ArchiveOf(uint8_t madeByHost, uint32_t unixMode) {
    std::string bytes = BuildZip({{.Name = "program", .Data = "#!/bin/sh\n", .ExternalAttributes = unixMode << 16 | 0x20}});
    bytes[FindRecord(bytes, 0x02014B50) + 5] = char(madeByHost);
    return bytes;
}

mode_t ModeOf(const std::filesystem::path& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0);
    return status.st_mode & 07777;
}

} // namespace

TEST(ExecuteBits, ItemsMadeOnUnixKeepTheirExecuteBitsAndNothingMore) {
    constexpr uint8_t kUnix = 3, kDos = 0;
    const struct {
        uint8_t host;
        uint32_t mode;
        mode_t executeBits;
    } cases[] = {
        {kUnix, 0100755, 0111},
        {kUnix, 0100744, 0100},
        {kUnix, 0100644, 0},
        {kUnix, 0000751, 0111},  // permission bits without a file type
        {kUnix, 0106755, 0111},  // set-user-id and set-group-id are never given
        {kUnix, 0101777, 0111},  // nor the sticky bit
        {kUnix, 0120777, 0},     // a link's mode: written as a plain file, never executable
        {kDos, 0100755, 0},      // the high bits of another host mean nothing here
    };
    for (const auto& c : cases) {
        TempDir dir;
        auto archiver = OpenBytes(dir, ArchiveOf(c.host, c.mode));
        archiver->SetBaseDir(base::Utf8ToWide((dir / "out").string()));
        archiver->ExtractMatching(u"*.*");
        const mode_t mode = ModeOf(dir / "out" / "program");
        EXPECT_EQ(mode & 0111, c.executeBits) << std::oct << c.mode << " from host " << int(c.host);
        EXPECT_EQ(mode & 07000, 0u) << std::oct << c.mode;
    }
}
