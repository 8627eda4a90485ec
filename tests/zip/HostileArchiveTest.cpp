// Archives made to harm: items that share their data, items that inflate past their declared size,
// links planted in the destination, a destination that fills up, and names and fields that the
// reader must take for what they say.
#include "base/MemoryStream.h"
#include "platform/FileSystem.h"
#include "tests/zip/Extraction.h"
#include "zip/ZAException.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

using namespace ziptest;

namespace {

// The position of the k-th central header.
size_t CentralHeader(const std::string& bytes, int k) {
    // Starts at the first central header and searches for the signature again from four bytes past
    // each hit, k times; k = 0 gives the first.
    size_t position = FindRecord(bytes, 0x02014B50);
    for (; k > 0; --k)
        position = bytes.find(Le32(0x02014B50), position + 4);
    return position;
}

// Overwrites value.size() bytes of a copy at position, keeping its length.
std::string Patched(std::string bytes, size_t position, const std::string& value) {
    bytes.replace(position, value.size(), value);
    return bytes;
}

// Extracts an archive given as bytes; returns the failures and leaves the files in dir/out.
struct RawExtraction {
    // Installs the failure handler before Open and runs the whole extraction in the constructor,
    // so the results are ready once the object exists.
    RawExtraction(const std::string& bytes, std::string_view fileName = "hostile.zip") {
        WriteFile(Dir / fileName, bytes);
        Archiver = MakeArchiver(Dir / fileName);
        Archiver->SetBaseDir(base::Utf8ToWide((Dir / "out").string()));
        // Keeps only the name and native error, and ignores each failure so that the remaining
        // items still extract.
        Archiver->OnProcessFileFailure = [this](base::TObject*, const base::WideString& name,
                                                zip::TZAProcessOperation, int nativeError, int,
                                                const base::WideString&, zip::TZAAction& action) {
            Failures.push_back({base::WideToUtf8(name), nativeError});
            action = zip::TZAAction::fxaIgnore;
        };
        Archiver->Open(kReadMode);
        Archiver->ExtractMatching(u"*.*");
    }
    // Lists every entry that is not a folder, so a link left in the output would show up too.
    std::vector<std::string> Files() const {
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(Dir / "out"))
            if (!entry.is_directory())
                files.push_back(entry.path().lexically_relative(Dir / "out").string());
        std::sort(files.begin(), files.end());
        return files;
    }

    TempDir Dir;
    std::unique_ptr<zip::TZipArchiver> Archiver;
    std::vector<std::pair<std::string, int>> Failures;
};

// Three stored items; in the built archive, a's 100 bytes are followed directly by b's local
// header.
const std::vector<TestEntry> kTwoStored = {
    {.Name = "a.txt", .Data = std::string(100, 'a')},
    {.Name = "b.txt", .Data = std::string(100, 'b')},
    {.Name = "c.txt", .Data = "c"},
};

TEST(HostileArchive, ItemsThatShareTheirDataFailBeforeAnythingIsWritten) {
    const std::string archive = BuildZip(kTwoStored);
    // a's 100 bytes, the 30-byte fixed local header, the 5-byte name "b.txt" and b's 100 bytes
    // make 235. Written as a's two sizes, this makes a's data end exactly where b's data ends,
    // provided no extra field follows the name.
    const uint32_t spanning = 100 + 30 + 5 + 100;
    struct Case {
        const char* Label;
        std::string Bytes;
    } cases[] = {
        // Two directory entries point at one local header.
        {"shared header", Patched(archive, CentralHeader(archive, 1) + 42, Le32(0))},
        // The first item's data runs over the second item's header and data.
        {"overlapping data",
         Patched(archive, CentralHeader(archive, 0) + 20, Le32(spanning) + Le32(spanning))},
    };
    // Both items involved fail with neOverlappingItems and neither is written; c.txt still is.
    for (const Case& c : cases) {
        RawExtraction x(c.Bytes);
        EXPECT_EQ(x.Failures, (std::vector<std::pair<std::string, int>>{{"a.txt", zip::neOverlappingItems},
                                                                        {"b.txt", zip::neOverlappingItems}}))
            << c.Label;
        EXPECT_EQ(x.Files(), std::vector<std::string>{"c.txt"}) << c.Label;
    }
    // Asking for b.txt by index fails too, and the message names it.
    try {
        RawExtraction x(cases[0].Bytes);
        base::TMemoryStream stream;
        x.Archiver->ExtractItemToStream(1, stream);
        FAIL() << "no error";
    } catch (const zip::EZAException& error) {
        EXPECT_EQ(error.Message(), "Archiver: Item \"b.txt\" shares its data with another item - Native error: 00063");
    }
}

// Without a directory, every signature found becomes an item, also those inside another item's data:
// the item that holds them stays sound.
TEST(HostileArchive, RebuiltArchiveKeepsAnItemThatHoldsAnotherArchive) {
    // Scanning also finds x.txt's header inside inner.zip's data. x.txt is the item that fails as
    // overlapping, while inner.zip is written whole.
    const std::string inner = BuildZip({{.Name = "x.txt", .Data = "inner"}});
    RawExtraction x(BuildZip({{.Name = "inner.zip", .Data = inner}, {.Name = "after.txt", .Data = "after"}},
                             {.Trailer = "!"}));
    EXPECT_EQ(x.Files(), (std::vector<std::string>{"after.txt", "inner.zip"}));
    EXPECT_EQ(ReadFile(x.Dir / "out" / "inner.zip"), inner);
    EXPECT_EQ(x.Failures, (std::vector<std::pair<std::string, int>>{{"x.txt", zip::neOverlappingItems}}));
}

// Counts what is written and keeps nothing.
class CountingStream : public base::TStream {
public:
    int64_t Read(void*, int64_t) override { return 0; }
    // Accepts every byte and only counts it, so nothing bounds the output except the archiver
    // itself.
    int64_t Write(const void*, int64_t count) override {
        Written += count;
        Position += count;
        return count;
    }
    int64_t Seek(int64_t offset, base::TSeekOrigin origin) override {
        return Position = (origin == base::TSeekOrigin::soCurrent ? Position : 0) + offset;
    }
    void SetSize(int64_t) override {}
    int64_t Written = 0;
    int64_t Position = 0;
};

// The item declares 1000 bytes, but its packed data inflates to 20 MiB of zeros. Extraction must
// fail as damaged, having written no more than the declared 1000.
TEST(HostileArchive, OutputStopsAtTheDeclaredSize) {
    const std::string claimed(1000, '\0');
    Extraction x({{.Name = "small.txt", .Data = claimed, .Deflate = true, .Packed = Deflate(std::string(20 << 20, '\0'))}});
    CountingStream stream;
    try {
        x.Archiver->ExtractItemToStream(0, stream);
        FAIL() << "no error";
    } catch (const zip::EZAException& error) {
        EXPECT_EQ(error.NativeError(), zip::neDamagedItem);
    }
    EXPECT_LE(stream.Written, int64_t(claimed.size()));
}

// Extra bytes after the end of the deflate stream: up to three are tolerated, while four or more
// make the item damaged and leave no file.
TEST(HostileArchive, BytesAfterTheDeflateDataFailFromTheFourth) {
    const std::string data = std::string(3000, 'd') + "end";
    for (const std::string tail : {"", "abc", "abcd", "abcdefgh"}) {
        Extraction x({{.Name = "t.txt", .Data = data, .Deflate = true, .Packed = Deflate(data) + tail}});
        x.ExtractAll();
        const bool passes = tail.size() < 4;
        EXPECT_EQ(x.Files(), passes ? std::vector<std::string>{"t.txt"} : std::vector<std::string>{}) << tail;
        EXPECT_EQ(x.Failures.size(), passes ? 0u : 1u) << tail;
        if (!passes) {
            EXPECT_EQ(x.Failures[0].NativeError, zip::neDamagedItem);
        }
    }
}

// A chunk that fails leaves none of its output in a kept file: only the chunks decoded whole stay.
TEST(HostileArchive, KeptCorruptedFileHoldsOnlyTheWholeChunks) {
    // 1300 KiB of random data is more than one chunk, and "JUNK" after the stream fails the last
    // one. The kept file must be nonempty, at most 1 MiB, and an exact prefix of the data.
    const std::string data = RandomBytes(1300 << 10, 31);
    Extraction x({{.Name = "k.bin", .Data = data, .Deflate = true, .Packed = Deflate(data) + "JUNK"}});
    x.Archiver->SetExtractCorruptedFiles(true);
    x.ExtractAll();
    const std::string kept = x.Content("k.bin");
    EXPECT_TRUE(x.Failures.empty());
    EXPECT_GT(kept.size(), 0u);
    EXPECT_LE(kept.size(), size_t(1) << 20);
    EXPECT_EQ(kept, data.substr(0, kept.size()));
}

// Two links are planted in the destination: a folder link to an outside folder, and a file link at
// victim.txt's place. The item under the folder link fails with neCannotCreateDirectory and
// nothing appears outside. The file link is replaced by a regular file.
TEST(HostileArchive, LinksInTheDestinationAreNeverFollowed) {
    TempDir outside;
    WriteFile(outside / "victim.txt", "untouched");
    Extraction x({{.Name = "linked/evil.txt", .Data = "evil"},
                  {.Name = "victim.txt", .Data = "replaced"},
                  {.Name = "fine/ok.txt", .Data = "ok"}});
    std::filesystem::create_directories(x.Out());
    std::filesystem::create_directory_symlink(outside.Path(), x.Out() / "linked");
    std::filesystem::create_symlink(outside / "victim.txt", x.Out() / "victim.txt");
    x.ExtractAll();

    ASSERT_EQ(x.Failures.size(), 1u);
    EXPECT_EQ(x.Failures[0].Name, "linked/evil.txt");
    EXPECT_EQ(x.Failures[0].NativeError, zip::neCannotCreateDirectory);
    EXPECT_FALSE(std::filesystem::exists(outside / "evil.txt"));
    // The link at the target's place is replaced by the file; what it pointed at stays.
    EXPECT_EQ(ReadFile(outside / "victim.txt"), "untouched");
    EXPECT_FALSE(std::filesystem::is_symlink(x.Out() / "victim.txt"));
    EXPECT_EQ(x.Content("victim.txt"), "replaced");
    EXPECT_EQ(x.Content("fine/ok.txt"), "ok");
}

TEST(HostileArchive, ItemStoredAsALinkIsWrittenAsAPlainFile) {
    // VersionMadeBy 0x0314 carries host 3 in its high byte, and the upper half of the attributes
    // holds a Unix link mode. The item still comes out as a regular file holding the text.
    Extraction x({{.Name = "link", .Data = "/etc/passwd", .VersionMadeBy = 0x0314, .ExternalAttributes = 0xA1FF0020}});
    x.ExtractAll();
    EXPECT_TRUE(x.Failures.empty());
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(x.Out() / "link")));
    EXPECT_EQ(x.Content("link"), "/etc/passwd");
}

// Cancelling at a file's ppEnd keeps that finished file, stops before b.txt, and the overall
// events still end with ppEnd.
TEST(HostileArchive, CancelAtTheEndOfAnItemStopsTheRun) {
    Extraction x({{.Name = "a.txt", .Data = "a"}, {.Name = "b.txt", .Data = "b"}});
    std::vector<zip::TZAProgressPhase> overall;
    x.Archiver->OnOverallProgress = [&](base::TObject*, double, zip::TZAProcessOperation,
                                        zip::TZAProgressPhase phase, bool&) { overall.push_back(phase); };
    x.Archiver->OnFileProgress = [](base::TObject*, const base::WideString&, double, zip::TZAProcessOperation,
                                    zip::TZAProgressPhase phase, bool& cancel) {
        cancel = phase == zip::TZAProgressPhase::ppEnd;
    };
    x.ExtractAll();
    EXPECT_EQ(x.Files(), std::vector<std::string>{"a.txt"});
    EXPECT_TRUE(x.Archiver->Cancelled());
    EXPECT_EQ(overall.back(), zip::TZAProgressPhase::ppEnd);
}

// A target time that a DOS date-time cannot hold counts as unreadable (-1) when deciding.
TEST(HostileArchive, TargetTimesOutsideTheDosRangeCountAsUnreadable) {
    // Builds a local midday time in the given year; tm_isdst = -1 lets mktime decide about
    // daylight saving.
    auto moment = [](int year) {
        std::tm local{};
        local.tm_year = year - 1900;
        local.tm_mon = 5;
        local.tm_mday = 15;
        local.tm_hour = 12;
        local.tm_isdst = -1;
        return std::mktime(&local);
    };
    const uint16_t item1980 = 0x0021; // 1980-01-01
    struct Case {
        zip::TZAOverwriteMode Mode;
        int TargetYear;
        bool Replaced;
    } cases[] = {
        {zip::TZAOverwriteMode::omIfNewer, 1975, true},
        {zip::TZAOverwriteMode::omIfOlder, 2110, false},
    };
    // Both target years lie outside what a DOS date-time holds, so the target counts as -1. That
    // is below any item time, so omIfNewer replaces, and it is never newer, so omIfOlder keeps the
    // old file.
    for (const Case& c : cases) {
        Extraction x({{.Name = "f.txt", .Data = "new", .ModTime = 0, .ModDate = item1980}});
        std::filesystem::create_directories(x.Out());
        WriteFile(x.Out() / "f.txt", "old");
        const timespec times[2] = {{moment(c.TargetYear), 0}, {moment(c.TargetYear), 0}};
        // utimensat sets both the access and the modification time from the two entries.
        ASSERT_EQ(::utimensat(AT_FDCWD, (x.Out() / "f.txt").c_str(), times, 0), 0);
        x.Archiver->Options().OverwriteMode = c.Mode;
        x.ExtractAll();
        EXPECT_EQ(x.Content("f.txt"), c.Replaced ? "new" : "old") << c.TargetYear;
    }
}

// Offset 6 of the end record holds the disk where the central directory starts. Setting it to 1
// while this disk is 0 still opens the archive and extracts all three items.
TEST(HostileArchive, EndRecordOfThisDiskZeroOpensWhateverItsDirectoryDiskSays) {
    const std::string archive = BuildZip(kTwoStored);
    RawExtraction x(Patched(archive, FindRecord(archive, 0x06054B50) + 6, Le16(1)));
    EXPECT_TRUE(x.Failures.empty());
    EXPECT_EQ(x.Files(), (std::vector<std::string>{"a.txt", "b.txt", "c.txt"}));
}

// OpenStream reads an archive held in memory. Junk bytes are refused with EZAException and leave
// the archiver closed.
TEST(HostileArchive, ArchiveOpensFromAStream) {
    base::TMemoryStream stream;
    const std::string archive = BuildZip({{.Name = "dir/m.txt", .Data = std::string(500, 'm'), .Deflate = true}});
    stream.WriteBuffer(archive.data(), int64_t(archive.size()));
    zip::TZipArchiver archiver;
    archiver.OpenStream(stream);
    base::TMemoryStream content;
    archiver.ExtractItemToStream(0, content);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(content.Memory()), size_t(content.Size())),
              std::string(500, 'm'));
    // The same archiver is closed here and then reused for the junk stream.
    archiver.Close();

    base::TMemoryStream junk;
    junk.WriteBuffer("not an archive", 14);
    EXPECT_THROW(archiver.OpenStream(junk), zip::EZAException);
    EXPECT_FALSE(archiver.IsOpen());
}

} // namespace
