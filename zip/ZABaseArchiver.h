#pragma once
#include "base/Component.h"
#include "base/Events.h"
#include "base/Format.h"
#include "base/Stream.h"
#include "platform/Drives.h"
#include "zip/ZAArchiveItem.h"
#include "zip/ZAException.h"
#include "zip/ZATypes.h"

#include <initializer_list>
#include <sys/stat.h>
#include <memory>
#include <optional>
#include <vector>

namespace zip {

class TZADirManager;
class TZAItemDecoder;
class TZAReadWindow;
class TZATargetFolders;
struct TZATargetFolder;
struct TZADecodeBuffers;
struct TDirItem;

enum class TZASpanningMode { smNone, smSpanning, smSplitting };
enum class TZip64Mode { zmDisabled, zmAuto, zmAlways };

struct TZAOptions {
    bool OEMFileNames = true;
    bool Recurse = true;
    TZAStorePathMode StorePath = TZAStorePathMode::spRelativePath;
    TZAOverwriteMode OverwriteMode = TZAOverwriteMode::omAlways;
    bool CreateDirs = true;
    bool ReplaceReadOnly = true;
    bool SetAttributes = true;
    // Hidden, system, volume and folder items are found only when their bit is in the mask.
    uint32_t SearchAttr = kDefaultSearchAttr;
    // Flushes extracted files before closing them, on removable drives only.
    bool FlushBuffers = true;
    TZAFileShareMode ShareMode = TZAFileShareMode::smShareDenyNone;
};

using TWideStrings = std::vector<base::WideString>;

// The archive engine: opens an archive, holds its directory while it is open, selects items by
// masks and extracts or tests them, reporting through its events. Unassigned events take the
// defaults: no cancel, confirm, and the dialogs of the Dialogs service.
class TZABaseArchiver : public base::TComponent {
public:
    TZABaseArchiver();
    ~TZABaseArchiver() override;

    // Mode in the classic encoding (base::fmOpenRead | base::fmShareDenyNone ...); base::fmCreate
    // creates a new empty archive.
    void Open(uint16_t mode);
    // Opens read-write when the file allows it, read-only otherwise, and creates a missing file.
    void OpenDefault();
    // Opens an archive held in a stream that the caller owns and keeps alive while it is open.
    void OpenStream(base::TStream& stream);
    void Close();
    bool IsOpen() const { return FIsOpen; }

    // Extracts the items that match FileMasks and none of ExclusionMasks, under BaseDir.
    void ExtractUsingMasks();
    // Extracts the items whose name or file name matches fileMask and not exclusionMask.
    void ExtractMatching(const base::WideString& fileMask, uint32_t searchAttr = kDefaultSearchAttr,
                         const base::WideString& exclusionMask = {});
    // Decodes the matching files and checks them, writing nothing.
    void TestMatching(const base::WideString& fileMask, uint32_t searchAttr = kDefaultSearchAttr,
                      const base::WideString& exclusionMask = {});
    // Decodes one item into a stream, on its own; NativeError 8 when it fails its checks, 16 for
    // an index out of range, 46 when the stream was full and the write was not retried.
    void ExtractItemToStream(int index, base::TStream& stream);

    // A search in single-mask mode; the mask may name folders ("docs/*.txt").
    bool FindFirstItem(TZAArchiveItem& item, const base::WideString& fileMask = u"*.*",
                       uint32_t searchAttr = kDefaultSearchAttr, const base::WideString& exclusionMask = {});
    bool FindNextItem(TZAArchiveItem& item);

    const base::WideString& FileName() const { return FFileName; }
    void SetFileName(base::WideString fileName) { FFileName = std::move(fileName); }
    bool InMemory() const { return FInMemory; }
    void SetInMemory(bool inMemory) { FInMemory = inMemory; }
    TZASpanningMode SpanningMode() const { return FSpanningMode; }
    void SetSpanningMode(TZASpanningMode mode) { FSpanningMode = mode; }
    TZip64Mode Zip64Mode() const { return FZip64Mode; }
    void SetZip64Mode(TZip64Mode mode) { FZip64Mode = mode; }
    // Whether a damaged directory is rebuilt from the local headers (the default) instead of
    // failing the open.
    bool Repair() const { return FRepair; }
    void SetRepair(bool repair) { FRepair = repair; }
    TZAOptions& Options() { return FOptions; }
    // The drive table that tells removable drives; the machine's own unless a test sets one.
    void SetDriveTable(platform::DriveTable drives) { FDrives = std::move(drives); }

    const base::WideString& BaseDir() const { return FBaseDir; }
    void SetBaseDir(base::WideString baseDir) { FBaseDir = std::move(baseDir); }
    TWideStrings& FileMasks() { return FFileMasks; }
    TWideStrings& ExclusionMasks() { return FExclusionMasks; }
    // Keeps a file that failed its size or CRC-32 check instead of reporting the failure.
    bool ExtractCorruptedFiles() const { return FExtractCorruptedFiles; }
    void SetExtractCorruptedFiles(bool keep) { FExtractCorruptedFiles = keep; }
    const base::AnsiString& Password() const { return FPassword; }
    void SetPassword(base::AnsiString password) { FPassword = std::move(password); }
    bool Cancelled() const { return FCancel; }

    // The directory of the open archive; NativeError 13 when none is open.
    TZADirManager& DirManager();

    base::TNotifyEvent AfterOpen;
    TZAFileProgressEvent OnFileProgress;
    TZAProgressEvent OnOverallProgress;
    TZAConfirmOverwriteEvent OnConfirmOverwrite;
    TZAConfirmProcessFileEvent OnConfirmProcessFile;
    TZAOnPasswordEvent OnPassword;
    TZAProcessFileFailureEvent OnProcessFileFailure;
    TZAOnDiskFullEvent OnDiskFull;
    TZAOnExtractFileEvent OnExtractFile;

    // Raises the engine's error, named after this component.
    [[noreturn]] void RaiseError(TZANativeError nativeError, std::initializer_list<base::FormatArg> args = {}) const;

protected:
    virtual void DoOverallProgress(double progress, TZAProcessOperation operation, TZAProgressPhase phase,
                                   bool& cancel);
    virtual void DoFileProgress(const base::WideString& fileName, double progress,
                                TZAProcessOperation operation, TZAProgressPhase phase, bool& cancel);
    virtual void DoConfirmOverwrite(const base::WideString& sourceFileName, base::WideString& destFileName,
                                    bool& confirm);
    virtual void DoConfirmProcessFile(const base::WideString& fileName, TZAProcessOperation operation,
                                      bool& confirm);
    virtual void DoPassword(const base::WideString& fileName, base::AnsiString& newPassword, bool& skipFile);
    virtual void DoProcessFileFailure(const base::WideString& fileName, TZAProcessOperation operation,
                                      int nativeError, int errorCode, const base::WideString& errorMessage,
                                      TZAAction& action);
    virtual void DoDiskFull(int volumeNumber, const base::WideString& volumeFileName, bool& cancel);
    virtual void DoExtractFile(base::WideString& fileName, uint32_t& fileAttr,
                               const base::AnsiString& comment);

private:
    friend class TZAItemDecoder;

    std::string FilePath() const;
    bool IsRemovableDrive(const std::string& path);
    static bool IsProgramFile(const std::string& path);
    bool OpenVolume(uint16_t mode);
    bool OpenExecutable(uint16_t mode);
    bool OpenPlain(uint16_t mode);

    bool SearchFrom(TZAArchiveItem& item, int index);
    bool MatchesSearch(const TZAArchiveItem& search, const base::WideString& itemName) const;
    void Select(TInternalSearchRec search);
    TInternalSearchRec SingleMaskSearch(const base::WideString& fileMask, uint32_t searchAttr,
                                        const base::WideString& exclusionMask) const;
    std::string Destination();
    void BeginRun(TZAProcessOperation operation, int selected);
    void ProcessSelected(TZAProcessOperation operation);
    void ProcessItem(int index, TZATargetFolders& folders);
    void ExtractItem(int index, TZATargetFolders& folders);
    TZATargetFolder* TargetFolder(const base::WideString& name, TZATargetFolders& folders);
    bool ShouldReplace(const TDirItem& item, const base::WideString& name, const struct stat& existing,
                       std::string& target);
    void WriteTarget(int index, uint32_t attributes, const TZATargetFolder& folder, int handle,
                     const std::string& fileName, const std::string& temporary);
    void CheckItemData(int index);
    // Decodes one item inside a run; NativeError 8 when it fails its checks.
    void DecodeItemToStream(int index, base::TStream& stream);
    // Ends a run cancelled by a full destination with its error.
    void RaiseDiskFull();

    // Called by the decoder: the progress of the current item; returns whether to cancel.
    bool ReportItemProgress(const base::WideString& itemName, double fraction);
    // Asks for another password; false when the user skips the item.
    bool AskPassword(const base::WideString& itemName);
    // Returns whether the operation is cancelled because the destination is full.
    bool DiskFullCancels();
    bool DestinationIsRemovable();

    base::WideString FFileName;
    bool FInMemory = false;
    TZASpanningMode FSpanningMode = TZASpanningMode::smNone;
    TZip64Mode FZip64Mode = TZip64Mode::zmDisabled;
    bool FRepair = true;
    TZAOptions FOptions;
    std::optional<platform::DriveTable> FDrives;
    bool FIsOpen = false;
    std::unique_ptr<base::TStream> FOwnedStream;
    base::TStream* FStream = nullptr;
    std::unique_ptr<TZADirManager> FDirManager;
    std::unique_ptr<TZAReadWindow> FWindow;

    base::WideString FBaseDir;
    TWideStrings FFileMasks;
    TWideStrings FExclusionMasks;
    bool FExtractCorruptedFiles = false;
    base::AnsiString FPassword;
    std::optional<std::string> FCurrentDir;
    TZAProcessOperation FOperation = TZAProcessOperation::poExtract;
    bool FCancel = false;
    bool FSkipped = false;
    int FSelectedCount = 0;
    int FDoneCount = 0;
    uint64_t FAvailableMemory = 0;
    std::optional<bool> FDestinationRemovable;
    std::unique_ptr<TZADecodeBuffers> FBuffers;
    // The item being decoded and the error of the write that found its destination full.
    base::WideString FCurrentItem;
    std::optional<std::pair<base::WideString, int>> FDiskFull;
};

} // namespace zip
