#pragma once
// Enumerations and event types of the archive engine.
#include "base/Object.h"
#include "base/Text.h"

#include <cstdint>
#include <functional>

namespace zip {

enum class TZAProcessOperation {
    poAdd,
    poMove,
    poDelete,
    poUpdate,
    poExtract,
    poTest,
    poRename,
    poChangeAttr,
    poChangeComment,
    poMakeSFX
};
enum class TZAProgressPhase { ppStart, ppProcess, ppEnd };
enum class TZAAction { fxaRetry, fxaIgnore, fxaAbort };
enum class TZAOverwriteMode { omPrompt, omAlways, omNever, omIfNewer, omIfOlder };
enum class TZAStorePathMode { spNoPath, spRelativePath, spFullPath, spFullPathWithDrive };
enum class TZAFileShareMode {
    smShareCompat,
    smShareExclusive,
    smShareDenyWrite,
    smShareDenyRead,
    smShareDenyNone
};

using TZAFileProgressEvent =
    std::function<void(base::TObject* Sender, const base::WideString& FileName, double Progress,
                       TZAProcessOperation Operation, TZAProgressPhase ProgressPhase, bool& Cancel)>;
using TZAProgressEvent =
    std::function<void(base::TObject* Sender, double Progress, TZAProcessOperation Operation,
                       TZAProgressPhase ProgressPhase, bool& Cancel)>;
using TZAConfirmOverwriteEvent =
    std::function<void(base::TObject* Sender, const base::WideString& SourceFileName,
                       base::WideString& DestFileName, bool& Confirm)>;
using TZAConfirmProcessFileEvent = std::function<void(base::TObject* Sender, const base::WideString& FileName,
                                                      TZAProcessOperation Operation, bool& Confirm)>;
using TZAOnPasswordEvent = std::function<void(base::TObject* Sender, const base::WideString& FileName,
                                              base::AnsiString& NewPassword, bool& SkipFile)>;
using TZAProcessFileFailureEvent = std::function<void(
    base::TObject* Sender, const base::WideString& FileName, TZAProcessOperation Operation, int NativeError,
    int ErrorCode, const base::WideString& ErrorMessage, TZAAction& Action)>;
using TZAOnDiskFullEvent = std::function<void(base::TObject* Sender, int VolumeNumber,
                                              const base::WideString& VolumeFileName, bool& Cancel)>;
using TZAOnExtractFileEvent = std::function<void(base::TObject* Sender, base::WideString& FileName,
                                                 uint32_t& FileAttr, const base::AnsiString& Comment)>;

} // namespace zip
