// Damaged archives must open or raise the engine's error: never crash, hang or read outside what
// was loaded (this suite also runs under the address and undefined-behaviour sanitizers).
#include "tests/zip/ArchiveFixture.h"
#include "zip/ZAException.h"

#include <gtest/gtest.h>
#include <random>

using namespace ziptest;

namespace {

std::string SampleArchive() {
    const std::vector<TestEntry> entries = {
        {.Name = "dir/", .ExternalAttributes = 0x10},
        {.Name = "dir/text.txt", .Data = std::string(400, 't'), .Deflate = true, .Comment = "c"},
        {.Name = "stored.bin",
         .Data = RandomBytes(64, 4),
         .CentralExtra = Le16(0x554E) + Le16(6) + "NUCX\1\0"},
        {.Name = "described.txt", .Data = "described", .Descriptor = true},
        {.Name = "big.txt", .Data = "zip64", .Zip64Block = 24},
        {.Name = "secret.txt", .Data = std::string(300, 's'), .Deflate = true, .Password = "pw"},
    };
    return BuildZip(entries, {.Prefix = "stub", .Comment = "note", .Zip64 = true});
}

// Opens the bytes and decodes every item that opened; returns whether they opened. Any error but
// the engine's fails the test.
bool OpensOrRaisesEngineError(const TempDir& dir, const std::string& bytes) {
    WriteFile(dir / "damaged.zip", bytes);
    auto archiver = MakeArchiver(dir / "damaged.zip");
    try {
        archiver->Open(kReadMode);
        for (const zip::TDirItem& item : archiver->DirManager().Directory())
            EXPECT_LE(item.Name.size(), 0xFFFFu);
        archiver->OnProcessFileFailure = [](base::TObject*, const base::WideString&, zip::TZAProcessOperation,
                                            int, int, const base::WideString&,
                                            zip::TZAAction& action) { action = zip::TZAAction::fxaIgnore; };
        archiver->TestMatching(u"*.*");
        return true;
    } catch (const zip::EZAException& error) {
        EXPECT_FALSE(archiver->IsOpen());
        return false;
    }
}

TEST(BadInput, EveryTruncationOpensOrRaisesTheEngineError) {
    const std::string archive = SampleArchive();
    TempDir dir;
    ASSERT_TRUE(OpensOrRaisesEngineError(dir, archive));
    for (size_t length = 0; length < archive.size(); ++length)
        OpensOrRaisesEngineError(dir, archive.substr(0, length));
}

TEST(BadInput, RandomByteFlipsOpenOrRaiseTheEngineError) {
    const std::string archive = SampleArchive();
    std::mt19937 random(20260101);
    TempDir dir;
    int opened = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string damaged = archive;
        for (int flips = 1 + int(random() % 4); flips > 0; --flips)
            damaged[random() % damaged.size()] ^= char(1 + random() % 255);
        opened += OpensOrRaisesEngineError(dir, damaged);
    }
    // Most single flips hit data or fields that the reader tolerates.
    EXPECT_GT(opened, 0);
}

} // namespace
