/*
 * Drives extraction runs end to end through the Extraction fixture, which builds an archive from
 * TestEntry descriptions, opens it over a temporary folder and records each item failure while
 * telling the archiver to ignore it. Each test sets options or event handlers on x.Archiver, then
 * calls ExtractAll, ExtractMatching, TestMatching or ExtractItemToStream, and checks the written
 * files, the recorded failures and the events seen. Paths that end in a default dialog put
 * ScriptedDialogs in place through a ServiceScope, so the dialogs take canned answers and log
 * their texts and buttons. SmallDisk gives ExtractItemToStream a destination of limited capacity
 * for the disk-full path.
 */
#include "base/MemoryStream.h"
#include "platform/FileSystem.h"
#include "tests/zip/Extraction.h"
#include "tests/zip/ScriptedDialogs.h"
#include "zip/ZACipher.h"
#include "zip/ZAException.h"

#include <gtest/gtest.h>

using namespace ziptest;
using zip::TZAProgressPhase;

namespace {

// Overwrite tests set target times on both sides of this value and expect a replaced file to take
// it over.
constexpr uint32_t kItemTime = 0x5A216000; // 2025-01-01 12:00:00, the writer's default

// One progress callback as a percentage and a phase; the defaulted equality lets whole sequences
// be compared in one EXPECT_EQ.
struct ProgressEvent {
    double Progress;
    TZAProgressPhase Phase;
    bool operator==(const ProgressEvent&) const = default;
};

// Lets gtest print events when a comparison fails; the phase is shown as its integer value.
std::ostream& operator<<(std::ostream& out, const ProgressEvent& e) {
    return out << "(" << e.Progress << ", " << int(e.Phase) << ")";
}

// Four items share the overall bar equally, so a process event comes before each item at its index
// times 100/4: 0, 25, 50, 75, and the run closes with 100 at ppEnd. Item sizes and compression
// differ, which shows the share does not depend on how big an item is.
TEST(Extract, OverallProgressAdvancesByEqualSharesPerItem) {
    Extraction x({{.Name = "a.txt", .Data = "aaaa", .Deflate = true},
                  {.Name = "b.txt", .Data = "bb"},
                  {.Name = "c/d.txt", .Data = std::string(5000, 'd'), .Deflate = true},
                  {.Name = "e.txt", .Data = "e"}});
    std::vector<ProgressEvent> overall;
    x.Archiver->OnOverallProgress = [&](base::TObject*, double progress, zip::TZAProcessOperation operation,
                                        TZAProgressPhase phase, bool&) {
        // Every overall event of an extraction run reports the extract operation.
        EXPECT_EQ(operation, zip::TZAProcessOperation::poExtract);
        overall.push_back({progress, phase});
    };
    x.ExtractAll();
    EXPECT_EQ(overall, (std::vector<ProgressEvent>{{0, TZAProgressPhase::ppStart},
                                                   {0, TZAProgressPhase::ppProcess},
                                                   {25, TZAProgressPhase::ppProcess},
                                                   {50, TZAProgressPhase::ppProcess},
                                                   {75, TZAProgressPhase::ppProcess},
                                                   {100, TZAProgressPhase::ppEnd}}));
    // Files() gives sorted paths relative to the output folder, so the nested item shows as
    // "c/d.txt".
    EXPECT_EQ(x.Files(), (std::vector<std::string>{"a.txt", "b.txt", "c/d.txt", "e.txt"}));
    EXPECT_EQ(x.Content("c/d.txt"), std::string(5000, 'd'));
    EXPECT_TRUE(x.Failures.empty());
}

// 2 << 20 is 2 MiB of stored data. The expected start, process at 0 and 50, then end at 100 means
// the item is handled in two halves of 1 MiB, with one process event before each.
TEST(Extract, FileProgressReportsEachChunkOfALargeItem) {
    const std::string data = RandomBytes(2 << 20, 8);
    Extraction x({{.Name = "big.bin", .Data = data}});
    std::vector<ProgressEvent> file;
    x.Archiver->OnFileProgress = [&](base::TObject*, const base::WideString& name, double progress,
                                     zip::TZAProcessOperation, TZAProgressPhase phase, bool&) {
        EXPECT_EQ(name, u"big.bin");
        file.push_back({progress, phase});
    };
    x.ExtractAll();
    EXPECT_EQ(file, (std::vector<ProgressEvent>{{0, TZAProgressPhase::ppStart},
                                                {0, TZAProgressPhase::ppProcess},
                                                {50, TZAProgressPhase::ppProcess},
                                                {100, TZAProgressPhase::ppEnd}}));
    EXPECT_EQ(x.Content("big.bin"), data);
}

// The random 3 MiB part barely compresses, so the packed item is over 3 MiB, and the output is 4
// MiB. With the 1 MiB chunks seen in the previous test, either measure spans four chunks, hence
// four process events.
TEST(Extract, DeflatedItemsSpanningSeveralChunksDecodeWhole) {
    // Incompressible data makes the deflated item larger than one chunk.
    const std::string data = RandomBytes(3 << 20, 9) + std::string(1 << 20, 'z');
    Extraction x({{.Name = "several.bin", .Data = data, .Deflate = true}});
    int chunks = 0;
    // Adding the bool counts one per ppProcess event.
    x.Archiver->OnFileProgress = [&](base::TObject*, const base::WideString&, double,
                                     zip::TZAProcessOperation, TZAProgressPhase phase,
                                     bool&) { chunks += phase == TZAProgressPhase::ppProcess; };
    x.ExtractAll();
    EXPECT_EQ(chunks, 4);
    EXPECT_EQ(x.Content("several.bin"), data);
    EXPECT_TRUE(x.Failures.empty());
}

// Each case puts an "old" target in place, dated older than, equal to or newer than kItemTime.
// omIfNewer replaces only when the item is newer than the target, and omIfOlder only when it is
// older. Equal times replace in neither mode. Only omPrompt calls OnConfirmOverwrite, once, and
// its answer decides.
TEST(Extract, OverwriteModesDecideOnExistingFiles) {
    using zip::TZAOverwriteMode;
    const uint32_t older = 0x58216000, newer = 0x5C216000; // 2024 and 2026
    struct Case {
        TZAOverwriteMode Mode;
        uint32_t TargetTime;
        bool Confirm; // answer of OnConfirmOverwrite
        bool Replaced;
    } cases[] = {
        {TZAOverwriteMode::omAlways, newer, false, true},
        {TZAOverwriteMode::omNever, older, false, false},
        {TZAOverwriteMode::omIfNewer, older, false, true},
        {TZAOverwriteMode::omIfNewer, kItemTime, false, false},
        {TZAOverwriteMode::omIfNewer, newer, false, false},
        {TZAOverwriteMode::omIfOlder, newer, false, true},
        {TZAOverwriteMode::omIfOlder, kItemTime, false, false},
        {TZAOverwriteMode::omIfOlder, older, false, false},
        {TZAOverwriteMode::omPrompt, older, true, true},
        {TZAOverwriteMode::omPrompt, older, false, false},
    };
    for (const Case& c : cases) {
        Extraction x({{.Name = "f.txt", .Data = "new"}});
        // The destination is created first so that the old target can be written there before the
        // run.
        std::filesystem::create_directories(x.Out());
        WriteFile(x.Out() / "f.txt", "old");
        // The date is set after writing, because writing the file would change it.
        ASSERT_TRUE(platform::FileSetDate((x.Out() / "f.txt").string(), c.TargetTime));
        x.Archiver->Options().OverwriteMode = c.Mode;
        int prompts = 0;
        x.Archiver->OnConfirmOverwrite = [&](base::TObject*, const base::WideString& source,
                                             base::WideString& dest, bool& confirm) {
            ++prompts;
            EXPECT_EQ(source, u"f.txt");
            // The handler gets the item name as stored and the full destination path.
            EXPECT_EQ(dest, base::Utf8ToWide((x.Out() / "f.txt").string()));
            confirm = c.Confirm;
        };
        x.ExtractAll();
        const std::string label = std::to_string(int(c.Mode)) + " " + std::to_string(c.TargetTime);
        EXPECT_EQ(x.Content("f.txt"), c.Replaced ? "new" : "old") << label;
        EXPECT_EQ(prompts, c.Mode == TZAOverwriteMode::omPrompt ? 1 : 0) << label;
        // A replaced file takes the item's time, and a kept one keeps the target time set above.
        EXPECT_EQ(platform::FileGetDate((x.Out() / "f.txt").string()), c.Replaced ? kItemTime : c.TargetTime)
            << label;
        // Either way f.txt stays the only file in the destination.
        EXPECT_EQ(x.Files(), std::vector<std::string>{"f.txt"}) << label;
    }
}

// With omPrompt and no OnConfirmOverwrite handler, the archiver shows its own message dialog. Each
// case gives the same answer to both prompts. mrYesToAll and mrNoToAll switch OverwriteMode to
// omAlways or omNever, so g.txt is decided without a dialog. mrYes and mrCancel leave omPrompt, so
// g.txt is asked about again. mrCancel therefore declines one file; it does not end the run.
TEST(Extract, DefaultOverwriteDialogAnswersForTheRestOfTheRun) {
    struct Case {
        int Answer;
        bool Replaced;
        zip::TZAOverwriteMode ModeAfter;
    } cases[] = {
        {base::mrYes, true, zip::TZAOverwriteMode::omPrompt},
        {base::mrYesToAll, true, zip::TZAOverwriteMode::omAlways},
        {base::mrNoToAll, false, zip::TZAOverwriteMode::omNever},
        {base::mrCancel, false, zip::TZAOverwriteMode::omPrompt},
    };
    for (const Case& c : cases) {
        Extraction x({{.Name = "f.txt", .Data = "new"}, {.Name = "g.txt", .Data = "new"}});
        std::filesystem::create_directories(x.Out());
        WriteFile(x.Out() / "f.txt", "old");
        WriteFile(x.Out() / "g.txt", "old");
        x.Archiver->Options().OverwriteMode = zip::TZAOverwriteMode::omPrompt;
        ScriptedDialogs dialogs;
        // One answer is queued for each possible dialog; the cases whose first answer sticks leave
        // the second unused.
        dialogs.MessageAnswers = {c.Answer, c.Answer};
        base::ServiceScope<base::Dialogs> scope(dialogs);
        x.ExtractAll();
        // A changed mode means the first answer decides the rest of the run.
        const bool sticky = c.ModeAfter != zip::TZAOverwriteMode::omPrompt;
        ASSERT_EQ(dialogs.Messages.size(), sticky ? 1u : 2u) << c.Answer;
        // The first dialog names the destination path first and the item name second.
        EXPECT_EQ(dialogs.Messages[0].Text,
                  "Overwrite file \"" + (x.Out() / "f.txt").string() + "\" with \"f.txt\"");
        using base::TMsgDlgBtn;
        EXPECT_EQ(dialogs.Messages[0].Buttons,
                  (base::TMsgDlgButtons{TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbNoToAll,
                                        TMsgDlgBtn::mbYesToAll}));
        // g.txt is the second file, so its content shows the carried-over answer or the second
        // answer.
        EXPECT_EQ(x.Content("g.txt"), c.Replaced ? "new" : "old") << c.Answer;
        EXPECT_EQ(x.Archiver->Options().OverwriteMode, c.ModeAfter) << c.Answer;
    }
}

// The target is made read-only before the run, and ReplaceReadOnly decides whether it may be
// overwritten. The item's attributes 0x21 carry the read-only bit too.
TEST(Extract, ReadOnlyTargetIsReplacedOnlyWhenAllowed) {
    for (bool replaceReadOnly : {true, false}) {
        Extraction x({{.Name = "ro.txt", .Data = "new", .ExternalAttributes = 0x21}});
        std::filesystem::create_directories(x.Out());
        const std::string target = (x.Out() / "ro.txt").string();
        WriteFile(target, "old");
        ASSERT_TRUE(platform::FileSetAttr(target, platform::faReadOnly));
        x.Archiver->Options().ReplaceReadOnly = replaceReadOnly;
        x.ExtractAll();
        EXPECT_EQ(x.Content("ro.txt"), replaceReadOnly ? "new" : "old");
        // The item's own read-only attribute is set on the written file.
        EXPECT_TRUE(platform::FileGetAttr(target) & platform::faReadOnly);
        // A read-only target that is declined is not reported as a failure. When the target is
        // kept it is still read-only from the setup, so the attribute check holds for both values.
        EXPECT_TRUE(x.Failures.empty());
    }
}

// A folder entry and a read-only file in a subfolder. With CreateDirs off, the folder part of a
// name is dropped, so "sub/ro.txt" lands as "ro.txt" and the empty folder entry is not made. With
// SetAttributes off, the read-only bit is not applied. The default options keep the tree.
TEST(Extract, FoldersAndAttributesFollowTheOptions) {
    const std::vector<TestEntry> entries = {
        {.Name = "empty/", .ExternalAttributes = 0x10},
        {.Name = "sub/ro.txt", .Data = "r", .ExternalAttributes = 0x21},
    };
    Extraction flat(entries);
    // Without folder creation the destination itself must exist.
    std::filesystem::create_directories(flat.Out());
    flat.Archiver->Options().CreateDirs = false;
    flat.Archiver->Options().SetAttributes = false;
    flat.ExtractAll();
    EXPECT_EQ(flat.Files(), std::vector<std::string>{"ro.txt"});
    EXPECT_FALSE(std::filesystem::exists(flat.Out() / "empty"));
    EXPECT_FALSE(platform::FileGetAttr((flat.Out() / "ro.txt").string()) & platform::faReadOnly);

    Extraction tree(entries);
    tree.ExtractAll();
    EXPECT_TRUE(std::filesystem::is_directory(tree.Out() / "empty"));
    EXPECT_EQ(tree.Content("sub/ro.txt"), "r");
}

// OnFileProgress cancels, at the first item's start or at its first process event. No file is
// written, yet OnOverallProgress still gets a closing ppEnd at 100, two overall events in total,
// and Cancelled() reports the cancel.
TEST(Extract, CancelStopsTheRunAndStillEndsIt) {
    for (TZAProgressPhase cancelAt : {TZAProgressPhase::ppStart, TZAProgressPhase::ppProcess}) {
        Extraction x({{.Name = "a.txt", .Data = "a"}, {.Name = "b.txt", .Data = "b"}});
        std::vector<ProgressEvent> overall;
        x.Archiver->OnOverallProgress = [&](base::TObject*, double progress, zip::TZAProcessOperation,
                                            TZAProgressPhase phase, bool&) {
            overall.push_back({progress, phase});
        };
        x.Archiver->OnFileProgress = [&](base::TObject*, const base::WideString&, double,
                                         zip::TZAProcessOperation, TZAProgressPhase phase,
                                         bool& cancel) { cancel = phase == cancelAt; };
        x.ExtractAll();
        EXPECT_TRUE(x.Files().empty());
        EXPECT_EQ(overall.back(), (ProgressEvent{100, TZAProgressPhase::ppEnd}));
        EXPECT_EQ(overall.size(), 2u);
        EXPECT_TRUE(x.Archiver->Cancelled());
    }
}

// Cancelling from the overall ppStart event behaves differently: no further event follows, not
// even ppEnd, and nothing is written.
TEST(Extract, CancelAtTheOverallStartEndsWithoutFurtherEvents) {
    Extraction x({{.Name = "a.txt", .Data = "a"}});
    int events = 0;
    x.Archiver->OnOverallProgress = [&](base::TObject*, double, zip::TZAProcessOperation, TZAProgressPhase,
                                        bool& cancel) {
        ++events;
        cancel = true;
    };
    x.ExtractAll();
    EXPECT_EQ(events, 1);
    EXPECT_TRUE(x.Files().empty());
}

// The stored CRC differs in its lowest bit, so the data inflates but fails its check. The run goes
// on to ok.txt because the fixture ignores failures. An existing d.txt keeps its old content, and
// when there was none, no d.txt is left behind.
TEST(Extract, DamagedItemFailsAndLeavesTheOldFileAndNoPartialFile) {
    const std::string data = std::string(3000, 'n') + "tail";
    for (bool existing : {true, false}) {
        Extraction x({{.Name = "d.txt", .Data = data, .Deflate = true, .Crc = Crc32(data) ^ 1},
                      {.Name = "ok.txt", .Data = "ok"}});
        std::filesystem::create_directories(x.Out());
        if (existing)
            WriteFile(x.Out() / "d.txt", "older content");
        x.ExtractAll();
        ASSERT_EQ(x.Failures.size(), 1u);
        EXPECT_EQ(x.Failures[0].Name, "d.txt");
        EXPECT_EQ(x.Failures[0].NativeError, 8);
        EXPECT_EQ(x.Failures[0].Message,
                  "Archiver: Invalid size or check sum of file or unsupported compression "
                  "format - Native error: 00008");
        EXPECT_EQ(x.Files(), existing ? (std::vector<std::string>{"d.txt", "ok.txt"})
                                      : (std::vector<std::string>{"ok.txt"}));
        if (existing) {
            EXPECT_EQ(x.Content("d.txt"), "older content");
        }
    }
}

// With SetExtractCorruptedFiles(true), the CRC mismatch is not reported and the data is written as
// decoded.
TEST(Extract, CorruptedFilesAreKeptWhenAsked) {
    Extraction x({{.Name = "d.txt", .Data = "damaged", .Crc = 1}});
    x.Archiver->SetExtractCorruptedFiles(true);
    x.ExtractAll();
    EXPECT_TRUE(x.Failures.empty());
    EXPECT_EQ(x.Content("d.txt"), "damaged");
}

// Each case gives the item a method it cannot decode. Method 9 gets its own error 55 naming
// Deflate64. Method 12, and method 8 over bytes that are not deflate data, both fall under error
// 8. No case leaves a file.
TEST(Extract, UndecodableItemsReportTheirErrors) {
    struct Case {
        TestEntry Entry;
        int NativeError;
        std::string Message;
    } cases[] = {
        {{.Name = "d64.bin", .Data = "x", .Method = 9},
         55,
         "Archiver: Deflate64 compression method is not supported - Native error: 00055"},
        {{.Name = "other.bin", .Data = "x", .Method = 12},
         8,
         "Archiver: Invalid size or check sum of file or unsupported compression format - Native error: "
         "00008"},
        {{.Name = "bad.bin", .Data = "not deflate data at all", .Method = 8},
         8,
         "Archiver: Invalid size or check sum of file or unsupported compression format - Native error: "
         "00008"},
    };
    for (const Case& c : cases) {
        Extraction x({c.Entry});
        x.ExtractAll();
        ASSERT_EQ(x.Failures.size(), 1u) << c.Entry.Name;
        EXPECT_EQ(x.Failures[0].NativeError, c.NativeError);
        EXPECT_EQ(x.Failures[0].Message, c.Message);
        EXPECT_TRUE(x.Files().empty());
    }
}

// s.txt is encrypted with "right", and plain.txt is extracted in every case. A correct preset asks
// nothing. A wrong preset makes OnPassword ask again after each wrong answer until "right", which
// takes two asks. With a data descriptor, one ask suffices. An empty preset with no answers ends
// in a skip, which drops the item without a failure.
TEST(Extract, EncryptedItemsUseThePasswordOrAskForIt) {
    const std::string secret = std::string(2000, 's') + "ecret";
    struct Case {
        const char* Preset;
        std::vector<std::string> Answers; // given by OnPassword in turn; none left: skip
        bool Descriptor;
        bool Extracted;
        int Asked;
    } cases[] = {
        {"right", {}, false, true, 0},
        {"wrong", {"still wrong", "right"}, false, true, 2},
        {"wrong", {"right"}, true, true, 1},
        {"", {}, false, false, 1},
    };
    for (const Case& c : cases) {
        Extraction x({{.Name = "s.txt",
                       .Data = secret,
                       .Deflate = true,
                       .Descriptor = c.Descriptor,
                       .Password = "right"},
                      {.Name = "plain.txt", .Data = "plain"}});
        // The preset is set before the run; a password that works replaces it, as Password() shows
        // afterwards.
        x.Archiver->SetPassword(c.Preset);
        int asked = 0;
        x.Archiver->OnPassword = [&](base::TObject*, const base::WideString& name, base::AnsiString& password,
                                     bool& skip) {
            EXPECT_EQ(name, u"s.txt");
            // The asked count picks this call's answer, so the answers are given in order.
            if (size_t(asked) < c.Answers.size())
                password = c.Answers[size_t(asked)];
            else
                skip = true;
            ++asked;
        };
        x.ExtractAll();
        EXPECT_EQ(asked, c.Asked) << c.Preset;
        EXPECT_TRUE(x.Failures.empty()) << c.Preset;
        EXPECT_EQ(x.Files(), c.Extracted ? (std::vector<std::string>{"plain.txt", "s.txt"})
                                         : (std::vector<std::string>{"plain.txt"}));
        if (c.Extracted) {
            EXPECT_EQ(x.Content("s.txt"), secret);
            EXPECT_EQ(x.Archiver->Password(), "right");
        }
    }
}

// Without OnPassword, the default query dialog opens once. Its caption holds the item's full
// stored name and its initial text is the current password "old". The answer "pw" then decrypts
// the item.
TEST(Extract, DefaultPasswordDialogAsksWithTheCurrentPassword) {
    Extraction x({{.Name = "dir/s.txt", .Data = "secret", .Password = "pw"}});
    x.Archiver->SetPassword("old");
    ScriptedDialogs dialogs;
    dialogs.QueryAnswers = {"pw"};
    base::ServiceScope<base::Dialogs> scope(dialogs);
    x.ExtractAll();
    ASSERT_EQ(dialogs.Queries.size(), 1u);
    EXPECT_EQ(dialogs.Queries[0].Caption, "Password for \"dir/s.txt\"");
    EXPECT_EQ(dialogs.Queries[0].Prompt, "Enter password: ");
    EXPECT_EQ(dialogs.Queries[0].Initial, "old");
    EXPECT_EQ(x.Content("dir/s.txt"), "secret");
}

// Clearing OnProcessFileFailure makes the archiver show its own Abort/Retry/Ignore dialog for the
// item whose CRC does not match. Ignore skips bad.txt and goes on to z.txt. Retry processes
// bad.txt again, so OnConfirmProcessFile sees it a second time before the Ignore. Abort ends the
// run before z.txt.
TEST(Extract, FailureDialogDecidesBetweenRetryIgnoreAndAbort) {
    struct Case {
        std::deque<int> Answers;
        int Offers; // confirmations of the damaged item
        std::vector<std::string> Files;
    } cases[] = {
        {{base::mrIgnore}, 1, {"z.txt"}},
        {{base::mrRetry, base::mrIgnore}, 2, {"z.txt"}},
        {{base::mrAbort}, 1, {}},
    };
    for (const Case& c : cases) {
        Extraction x({{.Name = "bad.txt", .Data = "bad", .Crc = 5}, {.Name = "z.txt", .Data = "z"}});
        x.Archiver->OnProcessFileFailure = nullptr;
        int offers = 0;
        x.Archiver->OnConfirmProcessFile = [&](base::TObject*, const base::WideString& name,
                                               zip::TZAProcessOperation,
                                               bool&) { offers += name == u"bad.txt"; };
        ScriptedDialogs dialogs;
        dialogs.MessageAnswers = c.Answers;
        base::ServiceScope<base::Dialogs> scope(dialogs);
        x.ExtractAll();
        EXPECT_EQ(offers, c.Offers);
        EXPECT_EQ(x.Files(), c.Files);
        ASSERT_FALSE(dialogs.Messages.empty());
        // The dialog text is the failure message with a hint appended.
        EXPECT_EQ(dialogs.Messages[0].Text,
                  "Archiver: Invalid size or check sum of file or unsupported compression "
                  "format - Native error: 00008. File processing error, possibly disk is full");
        using base::TMsgDlgBtn;
        EXPECT_EQ(dialogs.Messages[0].Buttons,
                  (base::TMsgDlgButtons{TMsgDlgBtn::mbAbort, TMsgDlgBtn::mbRetry, TMsgDlgBtn::mbIgnore}));
    }
}

// Five names reach outside the base folder: a parent step, a climb through a subfolder, an
// absolute path into another temporary folder, a drive path and a network path. Each fails with
// error 19. "sub/../fine.txt" resolves inside the folder, so it is written as fine.txt.
TEST(Extract, NamesLeadingOutsideTheDestinationAreNeverWritten) {
    TempDir outside;
    const std::string absolute = (outside / "evil-absolute.txt").string();
    const std::vector<std::string> unsafe = {"../evil-up.txt", "a/../../evil-climb.txt", absolute,
                                             "C:\\evil-drive.txt", "\\\\server\\share\\evil-network.txt"};
    std::vector<TestEntry> entries;
    for (const std::string& name : unsafe)
        entries.push_back({.Name = name, .Data = "evil"});
    entries.push_back({.Name = "sub/../fine.txt", .Data = "fine"});
    Extraction x(entries);
    x.ExtractAll();

    ASSERT_EQ(x.Failures.size(), unsafe.size());
    for (size_t i = 0; i < unsafe.size(); ++i) {
        std::string shown = unsafe[i];
        // The failure message shows backslashes as slashes, so the expected text is built the same
        // way.
        std::replace(shown.begin(), shown.end(), '\\', '/');
        EXPECT_EQ(x.Failures[i].NativeError, 19);
        EXPECT_EQ(x.Failures[i].Message,
                  "Archiver: Cannot create file \"" + shown + "\" - Native error: 00019");
    }
    EXPECT_EQ(x.Files(), std::vector<std::string>{"fine.txt"});
    // Both the test folder and the outside folder are scanned, so a stray write in either one
    // shows up by the "evil" in its name.
    for (const auto& root : {x.Dir.Path(), outside.Path()})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
            EXPECT_EQ(entry.path().filename().string().find("evil"), std::string::npos) << entry.path();
}

// A regular file sits where the folder "blocked" must go. The failure is error 20, and the message
// names the folder path with a trailing slash.
TEST(Extract, FolderThatCannotBeCreatedFailsWithItsName) {
    Extraction x({{.Name = "blocked/f.txt", .Data = "f"}});
    std::filesystem::create_directories(x.Out());
    WriteFile(x.Out() / "blocked", "a file where the folder should be");
    x.ExtractAll();
    ASSERT_EQ(x.Failures.size(), 1u);
    EXPECT_EQ(x.Failures[0].Message, "Archiver: Cannot create directory \"" +
                                         (x.Out() / "blocked/").string() + "\" - Native error: 00020");
}

// Accepts writes up to a capacity; a write beyond it stores what fits and reports a short count.
class SmallDisk : public base::TStream {
public:
    // Capacity stays public so that the disk-full handler can raise it before the next write.
    explicit SmallDisk(size_t capacity) : Capacity(capacity) {}
    int64_t Read(void*, int64_t) override { return 0; }
    // Example: with Capacity 4000, Position 3000 and count 2048, fits is 1000. The inner min turns
    // a Position past Capacity into 0 instead of wrapping. Replacing at Position appends while
    // writes are sequential, because Position then equals Data.size().
    int64_t Write(const void* buffer, int64_t count) override {
        const size_t fits = std::min(size_t(count), Capacity - std::min(Capacity, Position));
        Data.replace(Position, fits, static_cast<const char*>(buffer), fits);
        Position += fits;
        return int64_t(fits);
    }
    int64_t Seek(int64_t offset, base::TSeekOrigin origin) override {
        // soEnd counts from the size of the data held, not from Capacity; Position is set and
        // returned in one step.
        const int64_t from = origin == base::TSeekOrigin::soBeginning ? 0
                             : origin == base::TSeekOrigin::soCurrent ? int64_t(Position)
                                                                      : int64_t(Data.size());
        return int64_t(Position = size_t(from + offset));
    }
    // Size requests are ignored; only writes change Data.
    void SetSize(int64_t) override {}

    size_t Capacity;
    size_t Position = 0;
    std::string Data;
};

// A 10000-byte item goes to a 4000-byte disk. Without OnDiskFull, the short write ends the call
// with neWriteToStream, marks the run cancelled and leaves the first 4000 bytes. A handler that
// raises Capacity to the item's size and answers not to cancel is asked once, for volume 0 and the
// archive's file name, and the rest of the data is then written.
TEST(Extract, FullDiskCancelsUnlessTheUserMakesRoom) {
    const std::string data = std::string(10000, 'q');
    for (bool makeRoom : {false, true}) {
        Extraction x({{.Name = "dir/q.txt", .Data = data, .Deflate = true}});
        SmallDisk disk(4000);
        int asked = 0;
        if (makeRoom)
            x.Archiver->OnDiskFull = [&](base::TObject*, int volume, const base::WideString& fileName,
                                         bool& cancel) {
                ++asked;
                EXPECT_EQ(volume, 0);
                EXPECT_EQ(fileName, x.Archiver->FileName());
                disk.Capacity = data.size();
                cancel = false;
            };
        std::string error;
        try {
            x.Archiver->ExtractItemToStream(0, disk);
        } catch (const zip::EZAException& e) {
            EXPECT_EQ(e.NativeError(), zip::neWriteToStream);
            error = e.Message();
        }
        // A cancel caused by a full destination is a failure, never a success.
        EXPECT_EQ(error, makeRoom ? "" : "Archiver: Write to stream error \"dir/q.txt\": No space left on device - "
                                         "Native error: 00046");
        EXPECT_EQ(x.Archiver->Cancelled(), !makeRoom);
        EXPECT_EQ(asked, makeRoom ? 1 : 0);
        // data.substr(0, 4000) is exactly what fitted before the write fell short.
        EXPECT_EQ(disk.Data, makeRoom ? data : data.substr(0, 4000));
    }
}

// The archive has a single item, at index 0, so index 1 throws EZAException with error 16.
TEST(Extract, ItemIndexOutOfRangeIsRefused) {
    Extraction x({{.Name = "a.txt", .Data = "a"}});
    base::TMemoryStream stream;
    try {
        x.Archiver->ExtractItemToStream(1, stream);
        FAIL() << "no error";
    } catch (const zip::EZAException& error) {
        EXPECT_EQ(error.NativeError(), 16);
    }
}

TEST(Extract, ChecksumIsTheCrc32OfTheZipFormat) {
    const std::string abc = "abc";
    // 0x352441C2 is the standard CRC-32 check value of "abc", and an empty update from seed 0
    // stays 0.
    EXPECT_EQ(zip::UpdateCrc32(0, reinterpret_cast<const uint8_t*>(abc.data()), abc.size()), 0x352441C2u);
    EXPECT_EQ(zip::UpdateCrc32(0, nullptr, 0), 0u);
    // An empty stored item with a stored CRC of 0 passes its checks.
    Extraction x({{.Name = "empty.txt"}});
    x.ExtractAll();
    EXPECT_TRUE(x.Failures.empty());
    EXPECT_EQ(x.Files(), std::vector<std::string>{"empty.txt"});
}

// TestMatching decodes and checks like an extraction: the damaged item is reported, but the
// destination folder is never created, and progress reports poTest.
TEST(Extract, TestRunDecodesWithoutWriting) {
    Extraction x({{.Name = "good.txt", .Data = std::string(500, 'g'), .Deflate = true},
                  {.Name = "bad.txt", .Data = "bad", .Crc = 3},
                  {.Name = "dir/", .ExternalAttributes = 0x10}});
    std::vector<zip::TZAProcessOperation> operations;
    x.Archiver->OnOverallProgress = [&](base::TObject*, double, zip::TZAProcessOperation operation,
                                        TZAProgressPhase, bool&) { operations.push_back(operation); };
    x.Archiver->TestMatching(u"*.*");
    ASSERT_EQ(x.Failures.size(), 1u);
    EXPECT_EQ(x.Failures[0].Name, "bad.txt");
    EXPECT_FALSE(std::filesystem::exists(x.Out()));
    EXPECT_EQ(operations.front(), zip::TZAProcessOperation::poTest);
}

// The installer's own road: a program file carrying two deflated libraries, with a signature block
// after the archive, opened and extracted under a base folder.
TEST(Extract, LibrariesComeOutOfTheProgramFile) {
    const std::string eay = RandomBytes(20000, 21) + std::string(30000, 'E');
    const std::string ssl = std::string(40000, 'S') + RandomBytes(1000, 22);
    const std::string program = RandomBytes(100000, 20);
    const std::string signature = RandomBytes(6288, 23) + std::string(7, '\0');
    // The archive sits after 100000 bytes of program data and before the signature trailer, and
    // its items are still found and inflated.
    Extraction x({{.Name = "tesvira18_19/libeay32.dll", .Data = eay, .Deflate = true},
                  {.Name = "tesvira18_19/ssleay32.dll", .Data = ssl, .Deflate = true}},
                 {.Prefix = program, .Trailer = signature}, "setup.exe");
    x.Archiver->ExtractMatching(u"*.*", 10431, u"");
    EXPECT_TRUE(x.Failures.empty());
    EXPECT_EQ(x.Content("tesvira18_19/libeay32.dll"), eay);
    EXPECT_EQ(x.Content("tesvira18_19/ssleay32.dll"), ssl);
    // The written library takes the item's stored time.
    EXPECT_EQ(platform::FileGetDate((x.Out() / "tesvira18_19/ssleay32.dll").string()), kItemTime);
}

// An archiver that was never opened refuses to extract by throwing EZAException.
TEST(Extract, ClosedArchiveIsRefused) {
    zip::TZipArchiver archiver;
    EXPECT_THROW(archiver.ExtractMatching(u"*.*"), zip::EZAException);
}

} // namespace
