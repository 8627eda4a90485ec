/*
 * Opens and closes an archive and answers directory searches and events. FStream is either
 * FOwnedStream or a caller's stream, and FDirManager is built over it; every open first closes,
 * then looks for the end record, reads the central directory, sets FIsOpen and fires AfterOpen. A
 * failure after Close also closes and rethrows, so no half-open state is left behind.
 * FindFirstItem builds a search record inside the item, and FindNextItem resumes from its
 * CurrentItem. The Do* dispatchers fire events and, where Fire returns false, fall back to
 * dialogs.
 */
#include "zip/ZABaseArchiver.h"

#include "base/Dialogs.h"
#include "base/FileStream.h"
#include "base/MemoryStream.h"
#include "platform/FileSystem.h"
#include "zip/ZADirManager.h"
#include "zip/ZAException.h"
#include "zip/ZAItemDecoder.h"
#include "zip/ZAReadWindow.h"
#include "zip/ZAMasks.h"
#include "zip/ZAText.h"

#include <algorithm>
#include <cstring>

namespace zip {

TZABaseArchiver::TZABaseArchiver() = default;

TZABaseArchiver::~TZABaseArchiver() {
    Close();
}

void TZABaseArchiver::RaiseError(TZANativeError nativeError, std::initializer_list<base::FormatArg> args) const {
    throw EZAException(nativeError, Name(), args);
}

std::string TZABaseArchiver::FilePath() const {
    return base::WideToUtf8(FFileName);
}

// Every search goes through here, so searching a closed archive raises neArchiveNotOpen.
TZADirManager& TZABaseArchiver::DirManager() {
    if (!FIsOpen)
        RaiseError(neArchiveNotOpen);
    return *FDirManager;
}

// The drive table is built once and reused. A name without a folder gives an empty probe, which
// becomes "." so the current directory's drive is used; no drive found counts as not removable.
bool TZABaseArchiver::IsRemovableDrive(const std::string& path) {
    if (!FDrives)
        FDrives = platform::DriveTable::System();
    // A missing file lies on the drive of its folder.
    const std::string probe = platform::FileExists(path) ? path : platform::ExtractFilePath(path);
    const std::string drive = FDrives->DrivePartOf(probe.empty() ? std::string(1, '.') : probe);
    return !drive.empty() && FDrives->GetDriveType(drive) == platform::DRIVE_REMOVABLE;
}

void TZABaseArchiver::Open(uint16_t mode) {
    const std::string path = FilePath();
    // These checks run before Close, so a failing one leaves any archive already open untouched.
    // The blank-name check applies only to file-backed archives.
    if (!FInMemory && platform::ExtractFileName(path).empty())
        RaiseError(neBlankFileName);
    if (mode != base::fmCreate && !platform::FileExists(path) &&
        FSpanningMode != TZASpanningMode::smSpanning && !IsRemovableDrive(path))
        RaiseError(neFileNotFound, {base::WideToAnsi(FFileName)});
    if (mode != base::fmCreate && FInMemory)
        RaiseError(neInMemoryCreateOnly);
    Close();
    try {
        // A new archive has no directory to read: FIsOpen is set and the method returns without
        // firing AfterOpen.
        if (mode == base::fmCreate || FInMemory) {
            if (FInMemory)
                FOwnedStream = std::make_unique<base::TMemoryStream>();
            else
                FOwnedStream = std::make_unique<base::TFileStream>(path, base::fmCreate);
            FStream = FOwnedStream.get();
            FDirManager = std::make_unique<TZADirManager>(*FStream, *this);
            FIsOpen = true;
            return;
        }
        FSpanningMode = TZASpanningMode::smNone;
        const bool found = IsProgramFile(path) ? OpenExecutable(mode) : OpenPlain(mode);
        // Without an end record, FRepair lets the open go on to ReadCentralDirectory.
        if (!found && !FRepair)
            RaiseError(neArchiveDamaged);
        FDirManager->ReadCentralDirectory();
    } catch (...) {
        Close();
        throw;
    }
    // Set only after every step succeeded, so the Close in the catch leaves FIsOpen false.
    FIsOpen = true;
    base::Fire(AfterOpen, this);
}

// A stream has no drive and no name: it is opened like a plain file on a fixed disk.
void TZABaseArchiver::OpenStream(base::TStream& stream) {
    Close();
    try {
        FSpanningMode = TZASpanningMode::smNone;
        // The stream is borrowed: FOwnedStream stays empty after Close, so Close never destroys
        // it, and the caller must keep it alive while the archive is open.
        FStream = &stream;
        FDirManager = std::make_unique<TZADirManager>(*FStream, *this);
        if (!FDirManager->FindEndOfCentralDir() && !FRepair)
            RaiseError(neArchiveDamaged);
        FDirManager->ReadCentralDirectory();
    } catch (...) {
        Close();
        throw;
    }
    FIsOpen = true;
    base::Fire(AfterOpen, this);
}

// A program file by its ending, or by the image signature that begins it: here program files
// have no ".exe" ending, and the installer's own one carries its archive.
bool TZABaseArchiver::IsProgramFile(const std::string& path) {
    // The extension is sought from the last dot: "Setup.EXE" matches, "a.exe.zip" does not.
    const std::string lowerName = base::LowerCase(platform::ExtractFileName(path));
    const size_t dot = lowerName.rfind('.');
    if (dot != std::string::npos && lowerName.find(".exe", dot) != std::string::npos)
        return true;
    char start[4] = {};
    try {
        // Only the first four bytes are read; a file that cannot be opened counts as no program
        // file.
        base::TFileStream file(path, base::fmOpenRead | base::fmShareDenyNone);
        file.Read(start, sizeof start);
    } catch (const base::EFOpenError&) {
        return false;
    }
    return std::memcmp(start,
                       "\x7F"
                       "ELF",
                       4) == 0 ||
           std::memcmp(start, "MZ", 2) == 0;
}

bool TZABaseArchiver::OpenVolume(uint16_t mode) {
    // The directory manager holds a reference to the stream, so it goes before the stream it
    // refers to is replaced.
    FDirManager.reset();
    FOwnedStream = std::make_unique<base::TFileStream>(FilePath(), mode);
    FStream = FOwnedStream.get();
    FDirManager = std::make_unique<TZADirManager>(*FStream, *this);
    return FDirManager->FindEndOfCentralDir();
}

// A program file with an archive behind it is never taken for a spanned archive, even on a
// removable drive: without a usable end record its directory is rebuilt from the local headers.
bool TZABaseArchiver::OpenExecutable(uint16_t mode) {
    return OpenVolume(mode);
}

// Multi-volume archives are not supported: where a volume would be asked for, the open fails.
bool TZABaseArchiver::OpenPlain(uint16_t mode) {
    // A missing file on a removable drive would mean asking for a volume, so it is refused before
    // anything is opened.
    if (!platform::FileExists(FilePath()) && IsRemovableDrive(FilePath()))
        RaiseError(neMultiVolumeRefused);
    const bool found = OpenVolume(mode);
    // On a fixed disk a missing end record is not refused here: false goes back to Open, where
    // FRepair decides.
    if (!found && IsRemovableDrive(FilePath()))
        RaiseError(neMultiVolumeRefused);
    return found;
}

void TZABaseArchiver::OpenDefault() {
    const std::string path = FilePath();
    if (!platform::FileExists(path)) {
        Open(base::fmCreate);
        return;
    }
    const uint16_t readWrite = base::fmOpenReadWrite | base::fmShareDenyWrite;
    bool writable = true;
    // The probe stream closes at the end of this scope, before Open reopens the file in the chosen
    // mode.
    try {
        base::TFileStream probe(path, readWrite);
    } catch (const base::EFOpenError&) {
        writable = false;
    }
    // A file that cannot be opened for writing is opened read-only with no sharing limits.
    Open(writable ? readWrite : uint16_t(base::fmOpenRead | base::fmShareDenyNone));
}

void TZABaseArchiver::Close() {
    // FWindow and FDirManager are released before the owned stream that FDirManager refers to.
    FWindow.reset();
    FDirManager.reset();
    FOwnedStream.reset();
    FStream = nullptr;
    FIsOpen = false;
}

// Search

TInternalSearchRec TZABaseArchiver::SingleMaskSearch(const base::WideString& fileMask, uint32_t searchAttr,
                                                     const base::WideString& exclusionMask) const {
    base::WideString mask = fileMask;
    // A drive prefix such as "C:" is dropped unless paths are stored with their drive; the mask is
    // then cut to 260 characters.
    if (FOptions.StorePath != TZAStorePathMode::spFullPathWithDrive && mask.size() >= 2 && mask[1] == u':')
        mask.erase(0, 2);
    mask = WithSlashes(mask.substr(0, 260));
    TInternalSearchRec search;
    search.HasWildcards = mask.find_first_of(u"*?") != base::WideString::npos;
    search.Mask = std::move(mask);
    search.SearchAttr = searchAttr;
    search.ExclusionMask = WithSlashes(exclusionMask);
    return search;
}

bool TZABaseArchiver::FindFirstItem(TZAArchiveItem& item, const base::WideString& fileMask,
                                    uint32_t searchAttr, const base::WideString& exclusionMask) {
    item = {};
    item.Handle = SingleMaskSearch(fileMask, searchAttr, exclusionMask);
    return SearchFrom(item, 0);
}

bool TZABaseArchiver::FindNextItem(TZAArchiveItem& item) {
    // After a search runs out, CurrentItem equals the directory count, so further calls return
    // false at once unless the directory has grown.
    return SearchFrom(item, item.Handle.CurrentItem + 1);
}

bool TZABaseArchiver::MatchesSearch(const TZAArchiveItem& search, const base::WideString& itemName) const {
    const TInternalSearchRec& h = search.Handle;
    const base::WideString name = WithSlashes(itemName);
    // Without Recurse, the item's folder must equal the mask's folder, ignoring case; the trailing
    // slash is cut first so a folder entry "a/b/" counts as lying in "a/".
    if (!FOptions.Recurse &&
        WideLowerCase(FolderPart(WithoutTrailingSlash(name))) != WideLowerCase(FolderPart(h.Mask)))
        return false;
    if (h.UseMaskLists) {
        auto matches = [&name](const base::WideString& mask) { return MatchesMask(name, WithSlashes(mask)); };
        // With mask lists, the full name must match at least one file mask and no exclusion mask.
        return std::any_of(FFileMasks.begin(), FFileMasks.end(), matches) &&
               std::none_of(FExclusionMasks.begin(), FExclusionMasks.end(), matches);
    }
    const std::u16string_view trimmed = WithoutTrailingSlash(name);
    // A mask without a folder finds items in every folder by their file name.
    auto matches = [trimmed](const base::WideString& mask) {
        return MatchesMask(trimmed, mask) || MatchesMask(FileNamePart(trimmed), mask);
    };
    return matches(h.Mask) && !matches(h.ExclusionMask);
}

bool TZABaseArchiver::SearchFrom(TZAArchiveItem& item, int index) {
    TZADirArray& directory = DirManager().Directory();
    for (; index < directory.Count(); ++index) {
        const TDirItem& candidate = directory[index];
        if (!MatchesSearch(item, candidate.Name) ||
            !MatchesSearchAttr(candidate.Header.ExternalAttributes, item.Handle.SearchAttr))
            continue;
        const base::WideString name = WithSlashes(candidate.Name);
        const std::u16string_view trimmed = WithoutTrailingSlash(name);
        item.Handle.CurrentItem = index;
        item.Name = base::WideString(FileNamePart(trimmed));
        item.Path = base::WideString(FolderPart(trimmed));
        item.PackedSize = int64_t(candidate.CompressedSize());
        item.UnpackedSize = int64_t(candidate.UncompressedSize());
        // Percent saved: packed 30 of 100 gives 70. A packed size above the unpacked one gives 0,
        // and an empty file gives 100.
        item.Ratio = item.UnpackedSize > 0
                         ? std::max(0.0, (1 - double(item.PackedSize) / double(item.UnpackedSize)) * 100)
                         : 100;
        item.IsEncrypted = candidate.IsEncrypted();
        item.DosTime = candidate.Header.ModTime;
        item.DosDate = candidate.Header.ModDate;
        item.Crc32 = candidate.Header.Crc32;
        item.Attributes = candidate.Header.ExternalAttributes;
        item.Comment = candidate.Comment;
        return true;
    }
    item.Handle.CurrentItem = directory.Count();
    return false;
}

// Event dispatchers

void TZABaseArchiver::DoOverallProgress(double progress, TZAProcessOperation operation,
                                        TZAProgressPhase phase, bool& cancel) {
    // The flag is reset before firing, so a handler that leaves it untouched lets the work go on.
    cancel = false;
    base::Fire(OnOverallProgress, this, progress, operation, phase, cancel);
}

void TZABaseArchiver::DoFileProgress(const base::WideString& fileName, double progress,
                                     TZAProcessOperation operation, TZAProgressPhase phase, bool& cancel) {
    cancel = false;
    base::Fire(OnFileProgress, this, WithSlashes(fileName), progress, operation, phase, cancel);
}

void TZABaseArchiver::DoConfirmOverwrite(const base::WideString& sourceFileName,
                                         base::WideString& destFileName, bool& confirm) {
    if (base::Fire(OnConfirmOverwrite, this, sourceFileName, destFileName, confirm))
        return;
    const base::AnsiString text =
        base::Format("Overwrite file \"%s\" with \"%s\"", base::WideToAnsi(destFileName),
                     base::WideToAnsi(sourceFileName));
    using base::TMsgDlgBtn;
    switch (base::DialogsService::Get().MessageDlg(
        text, base::TMsgDlgType::mtConfirmation,
        {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbNoToAll, TMsgDlgBtn::mbYesToAll})) {
    case base::mrYes:
        confirm = true;
        break;
    case base::mrYesToAll:
        confirm = true;
        // "Yes to all" and "No to all" change OverwriteMode, so later overwrites are decided
        // without asking.
        FOptions.OverwriteMode = TZAOverwriteMode::omAlways;
        break;
    case base::mrNoToAll:
        confirm = false;
        FOptions.OverwriteMode = TZAOverwriteMode::omNever;
        break;
    // "No" or any other way of closing the dialog refuses the overwrite.
    default:
        confirm = false;
        break;
    }
}

void TZABaseArchiver::DoConfirmProcessFile(const base::WideString& fileName, TZAProcessOperation operation,
                                           bool& confirm) {
    // A file is processed unless a handler refuses it.
    confirm = true;
    base::Fire(OnConfirmProcessFile, this, fileName, operation, confirm);
}

void TZABaseArchiver::DoPassword(const base::WideString& fileName, base::AnsiString& newPassword,
                                 bool& skipFile) {
    if (base::Fire(OnPassword, this, fileName, newPassword, skipFile))
        return;
    const base::AnsiString caption = base::Format("Password for \"%s\"", base::WideToAnsi(fileName));
    // If the password dialog is cancelled, the file is skipped.
    skipFile = !base::DialogsService::Get().InputQuery(caption, "Enter password: ", newPassword);
}

void TZABaseArchiver::DoProcessFileFailure(const base::WideString& fileName, TZAProcessOperation operation,
                                           int nativeError, int errorCode,
                                           const base::WideString& errorMessage, TZAAction& action) {
    if (base::Fire(OnProcessFileFailure, this, fileName, operation, nativeError, errorCode, errorMessage,
                   action))
        return;
    using base::TMsgDlgBtn;
    int answer;
    // A declined volume aborts without a dialog; a name too long offers only Abort or Ignore.
    if (nativeError == neVolumeDeclined)
        answer = base::mrAbort;
    else if (nativeError == neFileNameTooLong)
        answer = base::DialogsService::Get().MessageDlg(base::WideToAnsi(errorMessage),
                                                        base::TMsgDlgType::mtConfirmation,
                                                        {TMsgDlgBtn::mbAbort, TMsgDlgBtn::mbIgnore});
    else
        answer = base::DialogsService::Get().MessageDlg(
            base::Format("%s. File processing error, possibly disk is full", base::WideToAnsi(errorMessage)),
            base::TMsgDlgType::mtConfirmation,
            {TMsgDlgBtn::mbAbort, TMsgDlgBtn::mbRetry, TMsgDlgBtn::mbIgnore});
    // Any answer other than Retry or Ignore, including closing the dialog, aborts.
    action = answer == base::mrRetry    ? TZAAction::fxaRetry
             : answer == base::mrIgnore ? TZAAction::fxaIgnore
                                        : TZAAction::fxaAbort;
}

void TZABaseArchiver::DoDiskFull(int volumeNumber, const base::WideString& volumeFileName, bool& cancel) {
    // With no handler, a full disk cancels the operation.
    if (!base::Fire(OnDiskFull, this, volumeNumber, volumeFileName, cancel))
        cancel = true;
}

void TZABaseArchiver::DoExtractFile(base::WideString& fileName, uint32_t& fileAttr,
                                    const base::AnsiString& comment) {
    // The handler can change the destination name and attributes through the references.
    base::Fire(OnExtractFile, this, fileName, fileAttr, comment);
}

} // namespace zip
