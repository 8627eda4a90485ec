// TZABaseArchiver: selection, the extraction and test runs, and writing the items.
#include "base/FileStream.h"
#include "platform/FileSystem.h"
#include "platform/Threads.h"
#include "zip/ZABaseArchiver.h"
#include "zip/ZADirManager.h"
#include "zip/ZAException.h"
#include "zip/ZAItemDecoder.h"
#include "zip/ZAMasks.h"
#include "zip/ZANullStream.h"
#include "zip/ZAPaths.h"
#include "zip/ZAText.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <mutex>
#include <random>

namespace zip {
namespace {

// One archive operation at a time in the whole process.
platform::TCriticalSection& EngineLock() {
    // A function-local static, so every archiver instance in the process shares the same lock.
    static platform::TCriticalSection lock;
    return lock;
}

// A short name in the target's folder that no file has yet (short, so that a target name near
// the length limit still gets one).
std::string TemporaryNameFor(const std::string& target) {
    // Seeded from the random device so separate processes start at different numbers; the atomic
    // keeps concurrent calls in one process from drawing the same value.
    static std::atomic<unsigned> counter{std::random_device{}()};
    const std::string folder = platform::ExtractFilePath(target);
    std::string name;
    // Tries successive counter values until one names no existing file in the target's folder.
    do
        name = folder + ".tarvello-" + std::to_string(counter++) + ".part";
    while (platform::FileExists(name));
    return name;
}

// Items made on Unix keep their execute bits, so that an unpacked program can be started; the
// mode of another kind of file (a link, a device) gives none.
uint32_t ExecuteBitsOf(const TDirItem& item) {
    constexpr int kMadeOnUnix = 3;
    constexpr uint32_t kTypeBits = 0170000, kRegularFile = 0100000, kExecuteBits = 0111;
    // The Unix mode sits in the upper 16 bits of the external attributes; for example 0x81ED0000
    // gives mode 0100755, a regular file, so 0111 is returned.
    const uint32_t mode = item.Header.ExternalAttributes >> 16;
    const uint32_t type = mode & kTypeBits;
    // The high byte of VersionMadeBy holds the host system, and a type of 0 (no type bits
    // recorded) is treated like a regular file.
    if (item.Header.VersionMadeBy >> 8 != kMadeOnUnix || (type != 0 && type != kRegularFile))
        return 0;
    return mode & kExecuteBits;
}

int32_t DosDateTime(const TDirItem& item) {
    // Date in the high half and time in the low half, so a later stamp usually packs to a larger
    // number.
    return int32_t(uint32_t(item.Header.ModDate) << 16 | item.Header.ModTime);
}

} // namespace

void TZABaseArchiver::ExtractUsingMasks() {
    TInternalSearchRec search;
    // The mask lists replace the single-mask fields of the search, and the attribute filter comes
    // from the options.
    search.UseMaskLists = true;
    search.SearchAttr = FOptions.SearchAttr;
    Select(search);
    ProcessSelected(TZAProcessOperation::poExtract);
}

void TZABaseArchiver::ExtractMatching(const base::WideString& fileMask, uint32_t searchAttr,
                                      const base::WideString& exclusionMask) {
    Select(SingleMaskSearch(fileMask, searchAttr, exclusionMask));
    ProcessSelected(TZAProcessOperation::poExtract);
}

void TZABaseArchiver::TestMatching(const base::WideString& fileMask, uint32_t searchAttr,
                                   const base::WideString& exclusionMask) {
    Select(SingleMaskSearch(fileMask, searchAttr, exclusionMask));
    ProcessSelected(TZAProcessOperation::poTest);
}

void TZABaseArchiver::Select(TInternalSearchRec search) {
    // Clears every selection first, so only the items found by this search are processed.
    for (TDirItem& item : DirManager().Directory())
        item.Selected = false;
    TZAArchiveItem found;
    found.Handle = std::move(search);
    // SearchFrom starts at item 0 and FindNextItem continues from the handle, whose CurrentItem
    // indexes the directory.
    for (bool more = SearchFrom(found, 0); more; more = FindNextItem(found))
        DirManager().Directory()[found.Handle.CurrentItem].Selected = true;
}

std::string TZABaseArchiver::Destination() {
    if (!FBaseDir.empty())
        return platform::IncludeTrailingPathDelimiter(base::WideToUtf8(FBaseDir));
    // The working directory is read once and cached, so later changes to it do not move the
    // destination of later runs.
    if (!FCurrentDir)
        FCurrentDir = std::filesystem::current_path().string();
    return platform::IncludeTrailingPathDelimiter(*FCurrentDir);
}

void TZABaseArchiver::ProcessSelected(TZAProcessOperation operation) {
    // Held for the whole run, so only one run or stream extraction proceeds at a time across all
    // archivers in the process.
    std::lock_guard<platform::TCriticalSection> hold(EngineLock());
    TZADirArray& directory = DirManager().Directory();
    FOperation = operation;
    FDoneCount = 0;
    FCancel = false;
    // The count feeds the overall-progress fraction in ReportItemProgress.
    FSelectedCount =
        int(std::count_if(directory.begin(), directory.end(), [](const TDirItem& i) { return i.Selected; }));

    // A cancel at start returns before the end event is sent.
    DoOverallProgress(0, operation, TZAProgressPhase::ppStart, FCancel);
    if (FCancel)
        return;
    const std::string destination = Destination();
    for (int index = 0; index < directory.Count() && !FCancel; ++index) {
        TDirItem& item = directory[index];
        if (!item.Selected)
            continue;
        item.Operation = operation;
        TZAAction action = TZAAction::fxaIgnore;
        do {
            // Reset on each attempt, so a handler that leaves it alone ignores the failure and the
            // run moves on.
            action = TZAAction::fxaIgnore;
            try {
                ProcessItem(index, destination);
            } catch (const EZAException& error) {
                DoProcessFileFailure(WithSlashes(item.Name), operation, error.NativeError(),
                                     error.ErrorCode(), base::AnsiToWide(error.Message()), action);
            }
        } while (action == TZAAction::fxaRetry);
        if (action == TZAAction::fxaAbort)
            break;
        // Failed but ignored items still count as done, so overall progress keeps advancing.
        if (!FCancel)
            ++FDoneCount;
    }
    // The end event is sent even after an abort or a cancel during the loop, and its cancel answer
    // is discarded.
    bool ignored = false;
    DoOverallProgress(100, operation, TZAProgressPhase::ppEnd, ignored);
}

void TZABaseArchiver::ProcessItem(int index, const std::string& destination) {
    const base::WideString name = WithSlashes(DirManager().Directory()[index].Name);
    bool confirm = true;
    // A refused item is skipped without any progress events.
    DoConfirmProcessFile(name, FOperation, confirm);
    if (!confirm)
        return;
    DoFileProgress(name, 0, FOperation, TZAProgressPhase::ppStart, FCancel);
    if (FCancel)
        return;
    if (FOperation == TZAProcessOperation::poExtract) {
        ExtractItem(index, destination);
    } else if (!DirManager().Directory()[index].IsDirectory()) {
        TNullStream discard;
        DecodeItemToStream(index, discard);
    }
    bool ignored = false;
    DoFileProgress(name, 100, FOperation, TZAProgressPhase::ppEnd, ignored);
}

void TZABaseArchiver::ExtractItem(int index, const std::string& destination) {
    const TDirItem& item = DirManager().Directory()[index];
    base::WideString name = WithSlashes(item.Name);
    uint32_t attributes = item.Header.ExternalAttributes;
    DoExtractFile(name, attributes, item.Comment);
    // Normalised again because the DoExtractFile handler may have renamed it, and the outside
    // check must apply to the final name.
    name = WithSlashes(name);
    // Nothing is ever written outside the destination folder.
    if (LeadsOutside(name))
        RaiseError(19, {base::WideToAnsi(name)});

    // Without CreateDirs the folder part is dropped, so every item lands flat in the destination.
    if (!FOptions.CreateDirs) {
        name = base::WideString(FileNamePart(name));
    } else {
        const std::string folder = destination + base::WideToUtf8(FolderPart(name));
        if (!platform::ForceDirectories(folder))
            RaiseError(20, {base::Utf8ToAnsi(folder)});
    }
    // Directory items need only their folder, which has already been made unless CreateDirs is
    // off.
    if (item.IsDirectory())
        return;
    std::string target = destination + base::WideToUtf8(name);
    // ShouldReplace may redirect target through the overwrite prompt.
    if (platform::FileExists(target) && !ShouldReplace(item, name, target))
        return;
    DecodeToTarget(index, item, attributes, target);
}

bool TZABaseArchiver::ShouldReplace(const TDirItem& item, const base::WideString& name, std::string& target) {
    if (!FOptions.ReplaceReadOnly && (platform::FileGetAttr(target) & platform::faReadOnly))
        return false;
    // Compared against the item's packed date and time by the newer and older modes.
    const int32_t targetTime = int32_t(platform::FileGetDate(target));
    switch (FOptions.OverwriteMode) {
    case TZAOverwriteMode::omPrompt: {
        // A handler that gives no answer keeps the existing file.
        base::WideString destFileName = base::Utf8ToWide(target);
        bool confirm = false;
        DoConfirmOverwrite(name, destFileName, confirm);
        target = base::WideToUtf8(destFileName);
        return confirm;
    }
    case TZAOverwriteMode::omAlways:
        return true;
    case TZAOverwriteMode::omNever:
        return false;
    case TZAOverwriteMode::omIfNewer:
        // Equal stamps never replace, in either this mode or the older mode.
        return DosDateTime(item) > targetTime;
    case TZAOverwriteMode::omIfOlder:
        return DosDateTime(item) < targetTime;
    }
    return false;
}

// The item is decoded into a temporary file next to the target, which replaces the target only
// when the content passed its checks: a damaged item never destroys the file that was there.
void TZABaseArchiver::DecodeToTarget(int index, const TDirItem& item, uint32_t attributes,
                                     const std::string& target) {
    // Kept in the same folder as the target so the final rename stays within that folder.
    const std::string temporary = TemporaryNameFor(target);
    std::unique_ptr<base::TFileStream> file;
    try {
        file = std::make_unique<base::TFileStream>(temporary, base::fmCreate);
    } catch (const base::EFCreateError&) {
        RaiseError(19, {base::Utf8ToAnsi(target)});
    }
    try {
        DecodeItemToStream(index, *file);
        if (FOptions.FlushBuffers && IsRemovableFolder(platform::ExtractFilePath(target)))
            file->Flush();
    } catch (...) {
        // The stream is closed before the delete so the file is no longer held open.
        file.reset();
        platform::DeleteFile(temporary);
        throw;
    }
    file.reset();
    // Stamped before the rename so the target carries the item's time.
    platform::FileSetDate(temporary, uint32_t(DosDateTime(item)));
    // A cancelled or skipped item leaves the existing target untouched.
    if (FCancel || FSkipped) {
        platform::DeleteFile(temporary);
        return;
    }
    if (!platform::RenameFile(temporary, target)) {
        platform::DeleteFile(temporary);
        RaiseError(19, {base::Utf8ToAnsi(target)});
    }
    // The execute bits are added after the attributes are set.
    if (FOptions.SetAttributes) {
        platform::FileSetAttr(target, attributes);
        if (const uint32_t executeBits = ExecuteBitsOf(item))
            platform::FileAddExecuteBits(target, executeBits);
    }
}

void TZABaseArchiver::ExtractItemToStream(int index, base::TStream& stream) {
    std::lock_guard<platform::TCriticalSection> hold(EngineLock());
    FOperation = TZAProcessOperation::poExtract;
    FCancel = false;
    FDoneCount = 0;
    // With one selected and none done, overall progress equals the item's own fraction.
    FSelectedCount = 1;
    DecodeItemToStream(index, stream);
}

void TZABaseArchiver::DecodeItemToStream(int index, base::TStream& stream) {
    TZADirManager& manager = DirManager();
    if (index < 0 || index >= manager.Directory().Count())
        RaiseError(16);
    const TDirItem& item = manager.Directory()[index];
    // A local header offset past the end of the archive stream is reported as a failed check
    // before any seek.
    if (item.LocalHeaderOffset() > uint64_t(FStream->Size()))
        RaiseError(8);
    FStream->SetPosition(int64_t(item.LocalHeaderOffset()));
    // Created once and reused for every later item decoded by this archiver.
    if (!FBuffers)
        FBuffers = std::make_unique<TZADecodeBuffers>();
    TZAItemDecoder decoder(*this, *FStream, stream, item, manager.CentralDirStart(), *FBuffers);
    const bool sound = decoder.Decode();
    FSkipped = decoder.Skipped();
    // A cancel, a skip or ExtractCorruptedFiles suppresses the error, leaving the written output
    // in place.
    if (!sound && !FCancel && !FExtractCorruptedFiles && !FSkipped)
        RaiseError(8);
}

// Items mostly come in runs from the same folder: its drive is looked up once for each such run.
bool TZABaseArchiver::IsRemovableFolder(const std::string& folder) {
    // Caches the last folder and its answer, so a new folder triggers a fresh lookup.
    if (folder != FLastFolder) {
        FLastFolder = folder;
        FLastFolderRemovable = IsRemovableDrive(folder);
    }
    return FLastFolderRemovable;
}

bool TZABaseArchiver::ReportItemProgress(const base::WideString& itemName, double fraction) {
    bool cancel = false;
    DoFileProgress(itemName, fraction * 100, FOperation, TZAProgressPhase::ppProcess, cancel);
    if (!cancel)
        DoOverallProgress((fraction + FDoneCount) / std::max(FSelectedCount, 1) * 100, FOperation,
                          TZAProgressPhase::ppProcess, cancel);
    // The cancel flag is sticky: once set, every later call returns true.
    FCancel = FCancel || cancel;
    return FCancel;
}

bool TZABaseArchiver::AskPassword(const base::WideString& itemName) {
    // The handler starts from the current password, which is replaced only when the item is not
    // skipped.
    base::AnsiString password = FPassword;
    bool skip = false;
    DoPassword(WithSlashes(itemName), password, skip);
    if (!skip)
        FPassword = password;
    return !skip;
}

bool TZABaseArchiver::DiskFullCancels() {
    // Defaults to cancel, so a handler that does not answer ends the run; volume 0 and the
    // archive's file name are passed.
    bool cancel = true;
    DoDiskFull(0, FFileName, cancel);
    FCancel = FCancel || cancel;
    return cancel;
}

} // namespace zip
