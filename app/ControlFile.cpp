/*
 * Parses the server's control file: TLineReader pulls LF-ended lines out of the stream through a
 * 4096-byte buffer and drops every CR. ReadControlFile takes the first kLineCount lines, trims
 * them and stores them in TControlValues. A line split across two buffer fills is joined within
 * one call to Next.
 */
#include "app/ControlFile.h"

#include "base/FileStream.h"

#include <array>
#include <cstring>
#include <memory>

namespace app {
namespace {

constexpr int kLineCount = 5;

// Reads lines one after another through a fixed buffer; only the lines asked for are kept.
class TLineReader {
public:
    explicit TLineReader(base::TStream& stream) : FStream(stream) {}

    // The next line without its end; empty at the end of the file.
    base::AnsiString Next() {
        base::AnsiString line;
        for (;;) {
            // Refills only when the buffer is used up. At end of file whatever was gathered comes
            // back, so a last line without LF is kept and later calls give empty text.
            if (FStart == FEnd && !Fill())
                return line;
            const char* from = FBuffer.data() + FStart;
            const size_t count = FEnd - FStart;
            const char* newline = static_cast<const char*>(std::memchr(from, '\n', count));
            const size_t taken = newline ? size_t(newline - from) : count;
            // Any CR in the piece is dropped, not just one before the LF: "a\rb\r\n" reads as
            // "ab".
            AppendWithoutCarriageReturns(line, from, taken);
            FStart += taken;
            if (newline) {
                // Steps over the LF so the next call starts on the following line.
                ++FStart;
                return line;
            }
        }
    }

private:
    static void AppendWithoutCarriageReturns(base::AnsiString& line, const char* from, size_t count) {
        for (const char* end = from + count; from < end;) {
            const char* cr = static_cast<const char*>(std::memchr(from, '\r', size_t(end - from)));
            const char* stop = cr ? cr : end;
            line.append(from, stop);
            from = cr ? cr + 1 : end;
        }
    }

    bool Fill() {
        FStart = 0;
        FEnd = size_t(FStream.Read(FBuffer.data(), int64_t(FBuffer.size())));
        return FEnd > 0;
    }

    base::TStream& FStream;
    std::array<char, 4096> FBuffer{};
    size_t FStart = 0;
    size_t FEnd = 0;
};

} // namespace

bool ReadControlFile(const std::string& path, TControlValues& values) {
    std::unique_ptr<base::TFileStream> file;
    try {
        file = std::make_unique<base::TFileStream>(path, base::fmOpenRead | base::fmShareDenyWrite);
    } catch (const base::EFOpenError&) {
        // Only Line1 is cleared, so the other fields keep their earlier values, such as a
        // MarkerValue the caller put in.
        values.Line1.clear();
        return false;
    }
    TLineReader reader(*file);
    std::array<base::AnsiString, kLineCount> lines;
    for (base::AnsiString& line : lines)
        line = reader.Next();
    values.Line1 = base::Trim(lines[0]);
    values.MarkerValue = base::Trim(lines[1]);
    values.Line3 = base::Trim(lines[2]);
    values.GoOnSwitch = base::Trim(lines[3]);
    // Notice keeps its spaces; only the test for "-" uses the trimmed line.
    values.Notice = base::Trim(lines[4]) == "-" ? base::AnsiString() : lines[4];
    return true;
}

} // namespace app
