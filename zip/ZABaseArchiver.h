#pragma once
#include "base/Component.h"
#include "base/Events.h"
#include "base/Format.h"
#include "base/Stream.h"
#include "platform/Drives.h"

#include <initializer_list>
#include <memory>
#include <optional>

namespace zip {

class TZADirManager;

enum class TZASpanningMode { smNone, smSpanning, smSplitting };
enum class TZip64Mode { zmDisabled, zmAuto, zmAlways };

struct TZAOptions {
    bool OEMFileNames = true;
};

// The archive engine: opens an archive and holds its directory while it is open.
class TZABaseArchiver : public base::TComponent {
public:
    TZABaseArchiver();
    ~TZABaseArchiver() override;

    // Mode in the classic encoding (base::fmOpenRead | base::fmShareDenyNone ...); base::fmCreate
    // creates a new empty archive.
    void Open(uint16_t mode);
    // Opens read-write when the file allows it, read-only otherwise, and creates a missing file.
    void OpenDefault();
    void Close();
    bool IsOpen() const { return FIsOpen; }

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

    // The directory of the open archive; NativeError 13 when none is open.
    TZADirManager& DirManager();

    base::TNotifyEvent AfterOpen;

    // Raises the engine's error, named after this component.
    [[noreturn]] void RaiseError(int nativeError, std::initializer_list<base::FormatArg> args = {}) const;

private:
    std::string FilePath() const;
    bool IsRemovableDrive(const std::string& path);
    bool OpenVolume(uint16_t mode);
    bool OpenExecutable(uint16_t mode);
    bool OpenPlain(uint16_t mode);

    base::WideString FFileName;
    bool FInMemory = false;
    TZASpanningMode FSpanningMode = TZASpanningMode::smNone;
    TZip64Mode FZip64Mode = TZip64Mode::zmDisabled;
    bool FRepair = true;
    TZAOptions FOptions;
    std::optional<platform::DriveTable> FDrives;
    bool FIsOpen = false;
    std::unique_ptr<base::TStream> FStream;
    std::unique_ptr<TZADirManager> FDirManager;
};

} // namespace zip
