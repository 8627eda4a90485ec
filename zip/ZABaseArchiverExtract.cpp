// TZABaseArchiver: selection, the extraction and test runs, and writing the items.
#include "base/FileStream.h"
#include "platform/FileSystem.h"
#include "platform/MemoryStatus.h"
#include "platform/Threads.h"
#include "zip/ZABaseArchiver.h"
#include "zip/ZADirManager.h"
#include "zip/ZAException.h"
#include "zip/ZAItemDecoder.h"
#include "zip/ZAMasks.h"
#include "zip/ZANullStream.h"
#include "zip/ZAPaths.h"
#include "zip/ZAReadWindow.h"
#include "zip/ZATargetFolders.h"
#include "zip/ZAText.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <random>

namespace zip {
namespace {

// One archive operation at a time in the whole process.
platform::TCriticalSection& EngineLock() {
    static platform::TCriticalSection lock;
    return lock;
}

// A short name for a file next to the target (short, so that a target name near the length limit
// still gets one); creating it exclusively tells whether it is free.
std::string TemporaryName() {
    static std::atomic<unsigned> counter{std::random_device{}()};
    return ".tarvello-" + std::to_string(counter++) + ".part";
}

// Items made on Unix keep their execute bits, so that an unpacked program can be started; the
// mode of another kind of file (a link, a device) gives none.
uint32_t ExecuteBitsOf(const TDirItem& item) {
    constexpr int kMadeOnUnix = 3;
    constexpr uint32_t kTypeBits = 0170000, kRegularFile = 0100000, kExecuteBits = 0111;
    const uint32_t mode = item.Header.ExternalAttributes >> 16;
    const uint32_t type = mode & kTypeBits;
    if (item.Header.VersionMadeBy >> 8 != kMadeOnUnix || (type != 0 && type != kRegularFile))
        return 0;
    return mode & kExecuteBits;
}

int32_t DosDateTime(const TDirItem& item) {
    return int32_t(uint32_t(item.Header.ModDate) << 16 | item.Header.ModTime);
}

} // namespace

void TZABaseArchiver::ExtractUsingMasks() {
    TInternalSearchRec search;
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
    for (TDirItem& item : DirManager().Directory())
        item.Selected = false;
    TZAArchiveItem found;
    found.Handle = std::move(search);
    for (bool more = SearchFrom(found, 0); more; more = FindNextItem(found))
        DirManager().Directory()[found.Handle.CurrentItem].Selected = true;
}

std::string TZABaseArchiver::Destination() {
    if (!FBaseDir.empty())
        return platform::IncludeTrailingPathDelimiter(base::WideToUtf8(FBaseDir));
    if (!FCurrentDir)
        FCurrentDir = std::filesystem::current_path().string();
    return platform::IncludeTrailingPathDelimiter(*FCurrentDir);
}

void TZABaseArchiver::BeginRun(TZAProcessOperation operation, int selected) {
    FOperation = operation;
    FDoneCount = 0;
    FCancel = false;
    FDiskFull.reset();
    FDestinationRemovable.reset();
    FSelectedCount = selected;
    FAvailableMemory = platform::AvailablePhysicalMemory();
}

void TZABaseArchiver::ProcessSelected(TZAProcessOperation operation) {
    std::lock_guard<platform::TCriticalSection> hold(EngineLock());
    TZADirArray& directory = DirManager().Directory();
    BeginRun(operation,
             int(std::count_if(directory.begin(), directory.end(), [](const TDirItem& i) { return i.Selected; })));

    DoOverallProgress(0, operation, TZAProgressPhase::ppStart, FCancel);
    if (FCancel)
        return;
    TZATargetFolders folders(Destination());
    for (int index = 0; index < directory.Count() && !FCancel; ++index) {
        TDirItem& item = directory[index];
        if (!item.Selected)
            continue;
        item.Operation = operation;
        TZAAction action = TZAAction::fxaIgnore;
        do {
            action = TZAAction::fxaIgnore;
            try {
                ProcessItem(index, folders);
            } catch (const EZAException& error) {
                DoProcessFileFailure(WithSlashes(item.Name), operation, error.NativeError(),
                                     error.ErrorCode(), base::AnsiToWide(error.Message()), action);
            }
        } while (action == TZAAction::fxaRetry);
        if (action == TZAAction::fxaAbort)
            break;
        if (!FCancel)
            ++FDoneCount;
    }
    bool ignored = false;
    DoOverallProgress(100, operation, TZAProgressPhase::ppEnd, ignored);
    RaiseDiskFull();
}

void TZABaseArchiver::ProcessItem(int index, TZATargetFolders& folders) {
    const base::WideString name = WithSlashes(DirManager().Directory()[index].Name);
    bool confirm = true;
    DoConfirmProcessFile(name, FOperation, confirm);
    if (!confirm)
        return;
    DoFileProgress(name, 0, FOperation, TZAProgressPhase::ppStart, FCancel);
    if (FCancel)
        return;
    if (FOperation == TZAProcessOperation::poExtract) {
        ExtractItem(index, folders);
    } else if (!DirManager().Directory()[index].IsDirectory()) {
        TNullStream discard;
        DecodeItemToStream(index, discard);
    }
    // A cancel asked for at the end of the item stops the run before the next one.
    bool cancel = false;
    DoFileProgress(name, 100, FOperation, TZAProgressPhase::ppEnd, cancel);
    FCancel = FCancel || cancel;
}

// The item's folder below the destination, made without following links; nullptr when it cannot
// be made. "." and ".." segments are resolved by name: the name does not climb above the top.
TZATargetFolder* TZABaseArchiver::TargetFolder(const base::WideString& name, TZATargetFolders& folders) {
    if (!FOptions.CreateDirs)
        return folders.Folder({}, false);
    std::vector<std::string> segments;
    const std::string folder = base::WideToUtf8(FolderPart(name));
    for (size_t start = 0; start < folder.size();) {
        const size_t end = folder.find('/', start);
        const std::string segment = folder.substr(start, end - start);
        if (segment == "..") {
            if (!segments.empty())
                segments.pop_back();
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(segment);
        }
        start = end + 1;
    }
    std::string relative;
    for (const std::string& segment : segments)
        relative += segment + "/";
    return folders.Folder(relative, true);
}

void TZABaseArchiver::ExtractItem(int index, TZATargetFolders& folders) {
    const TDirItem& item = DirManager().Directory()[index];
    base::WideString name = WithSlashes(item.Name);
    uint32_t attributes = item.Header.ExternalAttributes;
    DoExtractFile(name, attributes, item.Comment);
    name = WithSlashes(name);
    const std::string destination = Destination();
    // Nothing is ever written outside the destination folder.
    if (LeadsOutside(name))
        RaiseError(neCannotCreateFile, {base::WideToAnsi(name)});
    if (!FOptions.CreateDirs)
        name = base::WideString(FileNamePart(name));

    TZATargetFolder* folder = TargetFolder(name, folders);
    if (!folder && FOptions.CreateDirs)
        RaiseError(neCannotCreateDirectory, {base::Utf8ToAnsi(destination + base::WideToUtf8(FolderPart(name)))});
    if (item.IsDirectory())
        return;
    const std::string fileName = base::WideToUtf8(FileNamePart(name));
    std::string target = destination + base::WideToUtf8(name);
    if (!folder || fileName.empty() || fileName == "." || fileName == "..")
        RaiseError(neCannotCreateFile, {base::Utf8ToAnsi(target)});
    CheckItemData(index);

    const int created = folder->Handle.CreateFile(fileName);
    if (created >= 0) {
        WriteTarget(index, attributes, *folder, created, fileName, {});
        return;
    }
    struct stat existing;
    if (errno != EEXIST || !folder->Handle.Stat(fileName, existing))
        RaiseError(neCannotCreateFile, {base::Utf8ToAnsi(target)});
    if (!ShouldReplace(item, name, existing, target))
        return;
    // A handler may have chosen another place: that path is its own, links and all.
    std::optional<TZATargetFolder> chosen;
    if (target != folder->Path + fileName) {
        chosen = TZATargetFolder{{}, platform::ExtractFilePath(target),
                                 platform::TFolderHandle::Open(platform::ExtractFilePath(target))};
        folder = &*chosen;
    }
    const std::string targetName = platform::ExtractFileName(target);
    int handle = -1;
    std::string temporary;
    for (unsigned attempt = 0; handle < 0 && attempt < 100 && folder->Handle.Valid(); ++attempt) {
        temporary = TemporaryName();
        handle = folder->Handle.CreateFile(temporary);
    }
    if (handle < 0)
        RaiseError(neCannotCreateFile, {base::Utf8ToAnsi(target)});
    WriteTarget(index, attributes, *folder, handle, targetName, temporary);
}

bool TZABaseArchiver::ShouldReplace(const TDirItem& item, const base::WideString& name,
                                    const struct stat& existing, std::string& target) {
    if (!FOptions.ReplaceReadOnly && (existing.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return false;
    // A time that the DOS format cannot hold counts as unreadable.
    const int32_t targetTime = int32_t(platform::DateTimeToFileDateOrNone(existing.st_mtime));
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
        return DosDateTime(item) > targetTime;
    case TZAOverwriteMode::omIfOlder:
        return DosDateTime(item) < targetTime;
    }
    return false;
}

// Decodes the item into a file just created in the folder: the target itself when the name was
// free, else a temporary file that replaces the target only when the content passed its checks,
// so that a damaged item never destroys the file that was there.
void TZABaseArchiver::WriteTarget(int index, uint32_t attributes, const TZATargetFolder& folder, int handle,
                                  const std::string& fileName, const std::string& temporary) {
    const TDirItem& item = DirManager().Directory()[index];
    const std::string written = temporary.empty() ? fileName : temporary;
    const std::string target = folder.Path + fileName;
    bool sound = false;
    {
        base::TFileStream file(handle, folder.Path + written, base::fmCreate);
        try {
            DecodeItemToStream(index, file);
            platform::FileSetDate(handle, uint32_t(DosDateTime(item)));
            if (FOptions.FlushBuffers && DestinationIsRemovable())
                file.Flush();
            sound = !FCancel && !FSkipped;
            if (sound && FOptions.SetAttributes) {
                platform::FileSetAttr(handle, attributes);
                if (const uint32_t executeBits = ExecuteBitsOf(item))
                    platform::FileAddExecuteBits(handle, executeBits);
            }
        } catch (...) {
            folder.Handle.Delete(written);
            throw;
        }
    }
    if (!sound) {
        folder.Handle.Delete(written);
        return;
    }
    if (!temporary.empty() && !folder.Handle.Rename(temporary, fileName)) {
        folder.Handle.Delete(temporary);
        RaiseError(neCannotCreateFile, {base::Utf8ToAnsi(target)});
    }
}

void TZABaseArchiver::ExtractItemToStream(int index, base::TStream& stream) {
    std::lock_guard<platform::TCriticalSection> hold(EngineLock());
    BeginRun(TZAProcessOperation::poExtract, 1);
    DecodeItemToStream(index, stream);
    RaiseDiskFull();
}

// Items whose data share bytes with another item's are refused before anything is written: they
// let a small archive expand many times over.
void TZABaseArchiver::CheckItemData(int index) {
    if (DirManager().OverlapsAnother(index))
        RaiseError(neOverlappingItems, {base::WideToAnsi(WithSlashes(DirManager().Directory()[index].Name))});
}

void TZABaseArchiver::DecodeItemToStream(int index, base::TStream& stream) {
    TZADirManager& manager = DirManager();
    if (index < 0 || index >= manager.Directory().Count())
        RaiseError(neIndexOutOfBounds);
    CheckItemData(index);
    const TDirItem& item = manager.Directory()[index];
    if (!FWindow)
        FWindow = std::make_unique<TZAReadWindow>(*FStream, manager.StreamSize());
    if (item.LocalHeaderOffset() > uint64_t(FWindow->StreamSize()))
        RaiseError(neDamagedItem);
    if (!FBuffers)
        FBuffers = std::make_unique<TZADecodeBuffers>();
    FCurrentItem = WithSlashes(item.Name);
    TZAItemDecoder decoder(*this, *FWindow, stream, item, manager.CentralDirStart(), FAvailableMemory, *FBuffers);
    const bool sound = decoder.Decode();
    FSkipped = decoder.Skipped();
    if (decoder.WriteError() != 0 && FCancel)
        FDiskFull.emplace(FCurrentItem, decoder.WriteError());
    if (!sound && !FCancel && !FExtractCorruptedFiles && !FSkipped)
        RaiseError(neDamagedItem);
}

void TZABaseArchiver::RaiseDiskFull() {
    if (!FDiskFull)
        return;
    const auto [itemName, error] = *FDiskFull;
    FDiskFull.reset();
    throw EZAException(neWriteToStream, Name(), {},
                       base::Format(" \"%s\": %s", base::WideToAnsi(itemName), base::Utf8ToAnsi(std::strerror(error))));
}

// Asked once per run: the items' folders lie on the destination's drive.
bool TZABaseArchiver::DestinationIsRemovable() {
    if (!FDestinationRemovable)
        FDestinationRemovable = IsRemovableDrive(Destination());
    return *FDestinationRemovable;
}

bool TZABaseArchiver::ReportItemProgress(const base::WideString& itemName, double fraction) {
    bool cancel = false;
    DoFileProgress(itemName, fraction * 100, FOperation, TZAProgressPhase::ppProcess, cancel);
    if (!cancel)
        DoOverallProgress((fraction + FDoneCount) / std::max(FSelectedCount, 1) * 100, FOperation,
                          TZAProgressPhase::ppProcess, cancel);
    FCancel = FCancel || cancel;
    return FCancel;
}

bool TZABaseArchiver::AskPassword(const base::WideString& itemName) {
    base::AnsiString password = FPassword;
    bool skip = false;
    DoPassword(WithSlashes(itemName), password, skip);
    if (!skip)
        FPassword = password;
    return !skip;
}

bool TZABaseArchiver::DiskFullCancels() {
    bool cancel = true;
    DoDiskFull(0, FFileName, cancel);
    FCancel = FCancel || cancel;
    return cancel;
}

} // namespace zip
