#include "zip/ZABaseArchiver.h"

#include "base/FileStream.h"
#include "base/MemoryStream.h"
#include "platform/FileSystem.h"
#include "zip/ZADirManager.h"
#include "zip/ZAException.h"

namespace zip {

TZABaseArchiver::TZABaseArchiver() = default;

TZABaseArchiver::~TZABaseArchiver() { Close(); }

void TZABaseArchiver::RaiseError(int nativeError, std::initializer_list<base::FormatArg> args) const {
    throw EZAException(nativeError, Name(), args);
}

std::string TZABaseArchiver::FilePath() const { return base::WideToUtf8(FFileName); }

TZADirManager& TZABaseArchiver::DirManager() {
    if (!FIsOpen)
        RaiseError(13);
    return *FDirManager;
}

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
    if (!FInMemory && platform::ExtractFileName(path).empty())
        RaiseError(10);
    if (mode != base::fmCreate && !platform::FileExists(path) && FSpanningMode != TZASpanningMode::smSpanning &&
        !IsRemovableDrive(path))
        RaiseError(12, {base::WideToAnsi(FFileName)});
    if (mode != base::fmCreate && FInMemory)
        RaiseError(28);
    Close();
    try {
        if (mode == base::fmCreate || FInMemory) {
            if (FInMemory)
                FStream = std::make_unique<base::TMemoryStream>();
            else
                FStream = std::make_unique<base::TFileStream>(path, base::fmCreate);
            FDirManager = std::make_unique<TZADirManager>(*FStream, *this);
            FIsOpen = true;
            return;
        }
        FSpanningMode = TZASpanningMode::smNone;
        const std::string lowerName = base::LowerCase(platform::ExtractFileName(path));
        const size_t dot = lowerName.rfind('.');
        const bool executable = dot != std::string::npos && lowerName.find(".exe", dot) != std::string::npos;
        const bool found = executable ? OpenExecutable(mode) : OpenPlain(mode);
        if (!found && !FRepair)
            RaiseError(48);
        FDirManager->ReadCentralDirectory();
    } catch (...) {
        Close();
        throw;
    }
    FIsOpen = true;
    base::Fire(AfterOpen, this);
}

bool TZABaseArchiver::OpenVolume(uint16_t mode) {
    FDirManager.reset();
    FStream = std::make_unique<base::TFileStream>(FilePath(), mode);
    FDirManager = std::make_unique<TZADirManager>(*FStream, *this);
    return FDirManager->FindEndOfCentralDir();
}

// A program file with an archive behind it is never taken for a spanned archive, even on a
// removable drive: without a usable end record its directory is rebuilt from the local headers.
bool TZABaseArchiver::OpenExecutable(uint16_t mode) { return OpenVolume(mode); }

// Multi-volume archives are not supported: where a volume would be asked for, the open fails.
bool TZABaseArchiver::OpenPlain(uint16_t mode) {
    if (!platform::FileExists(FilePath()) && IsRemovableDrive(FilePath()))
        RaiseError(44);
    const bool found = OpenVolume(mode);
    if (!found && IsRemovableDrive(FilePath()))
        RaiseError(44);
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
    try {
        base::TFileStream probe(path, readWrite);
    } catch (const base::EFOpenError&) {
        writable = false;
    }
    Open(writable ? readWrite : uint16_t(base::fmOpenRead | base::fmShareDenyNone));
}

void TZABaseArchiver::Close() {
    FDirManager.reset();
    FStream.reset();
    FIsOpen = false;
}

} // namespace zip
