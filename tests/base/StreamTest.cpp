/*
 * Tests the memory and file streams: reading, writing, seeking and resizing, copying from another
 * stream, and the text of open, create and flush errors. File tests work in a per-process
 * temporary folder that is removed after each test.
 */
#include "base/FileStream.h"
#include "base/MemoryStream.h"

#include <filesystem>
#include <unistd.h>
#include <gtest/gtest.h>

using namespace base;

TEST(MemoryStream, ReadWriteSeekAndSize) {
    TMemoryStream s;
    s.WriteBuffer("hello", 5);
    EXPECT_EQ(s.Size(), 5);
    s.Seek(8, TSeekOrigin::soBeginning);
    // Writing at 8 into 5 bytes gives size 9, with bytes 5 to 7 zero.
    s.WriteBuffer("!", 1); // writing past the end fills the gap with zeros
    ASSERT_EQ(s.Size(), 9);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(s.Memory()), 9), std::string("hello\0\0\0!", 9));
    s.SetPosition(3);
    char buffer[16];
    // From position 3 of 9 bytes, Read returns the 6 that remain, then 0 at the end. It returns
    // counts rather than throwing.
    EXPECT_EQ(s.Read(buffer, 16), 6);
    EXPECT_EQ(s.Read(buffer, 16), 0);
    // Seeking -2 from the end of 9 gives position 7.
    EXPECT_EQ(s.Seek(-2, TSeekOrigin::soEnd), 7);
    s.SetSize(4);
    // Shrinking to 4 pulls the position back from 7 to 4.
    EXPECT_EQ(s.Position(), 4);
    // ReadBuffer throws when it cannot read the full count, unlike Read.
    EXPECT_THROW(s.ReadBuffer(buffer, 1), EReadError);
}

TEST(MemoryStream, CopyFromWholeSourceStartsAtZero) {
    TMemoryStream source, target;
    source.WriteBuffer("abcdef", 6);
    // A count of 0 copies the whole source from position 0. The source stood at 6 after its write,
    // yet all 6 bytes are copied.
    EXPECT_EQ(target.CopyFrom(source, 0), 6);
    source.SetPosition(2);
    EXPECT_EQ(target.CopyFrom(source, 3), 3);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(target.Memory()), size_t(target.Size())), "abcdefcde");
    // After copying 3 bytes from position 2 the source is at 5, so only 1 of the 5 requested bytes
    // remains and the copy throws.
    EXPECT_THROW(target.CopyFrom(source, 5), EReadError);
}

class FileStreamTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder name carries the process id, so concurrent runs do not share a folder.
        FDir = std::filesystem::temp_directory_path() / ("tarvello-stream-" + std::to_string(::getpid()));
        std::filesystem::create_directories(FDir);
    }
    void TearDown() override { std::filesystem::remove_all(FDir); }
    std::string Path(const char* name) const { return (FDir / name).string(); }

    std::filesystem::path FDir;
};

TEST_F(FileStreamTest, CreateWriteReopenRead) {
    {
        TFileStream out(Path("f.bin"), fmCreate);
        out.WriteBuffer("0123456789", 10);
        // SetSize(4) cuts the file, and the position moves to the new end.
        out.SetSize(4);
        EXPECT_EQ(out.Position(), 4);
    }
    TFileStream in(Path("f.bin"), fmOpenRead | fmShareDenyNone);
    EXPECT_EQ(in.Size(), 4);
    // Zero-filled, so the 4 bytes read end in a NUL for EXPECT_STREQ.
    char buffer[8] = {};
    EXPECT_EQ(in.Read(buffer, 8), 4);
    EXPECT_STREQ(buffer, "0123");
}

TEST_F(FileStreamTest, OpenAndCreateErrorsCarryTheNameAndTheSystemText) {
    const std::string missing = Path("missing.txt");
    try {
        TFileStream s(missing, fmOpenRead);
        FAIL() << "opened a missing file";
    } catch (const EFOpenError& e) {
        // The name is quoted, followed by ". " and the system's error text.
        EXPECT_EQ(e.Message(), "Impossible d'ouvrir le fichier \"" + missing + "\". No such file or directory");
    }
    const std::string inMissingFolder = Path("no-folder/inicio");
    try {
        TFileStream s(inMissingFolder, fmCreate);
        FAIL() << "created a file in a missing folder";
    } catch (const EFCreateError& e) {
        EXPECT_EQ(e.Message(), "Impossible de cr\xE9" "er le fichier \"" + inMissingFolder + "\". No such file or directory");
        // Message keeps the single-byte text, while what() returns it converted to UTF-8.
        EXPECT_STREQ(e.what(), ("Impossible de cr\xC3\xA9" "er le fichier \"" + inMissingFolder + "\". No such file or directory").c_str());
    }
}

// A device that cannot write its data through must say so: a pipe refuses to be flushed.
TEST(FileStream, FlushReportsAFailedWriteThrough) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ::close(ends[0]);
    // Wraps an existing descriptor, giving it "pipe" as its name. The read end is already closed.
    base::TFileStream pipe(ends[1], "pipe", base::fmOpenWrite);
    try {
        pipe.Flush();
        FAIL() << "no error";
    } catch (const base::EWriteError& error) {
        // The flush error has the same shape as the open errors: SWriteError, then ". " and the
        // system text.
        EXPECT_EQ(error.Message(), std::string(base::SWriteError) + ". Invalid argument");
    }
}
