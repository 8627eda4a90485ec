/*
 * Declares the enumerations and callback signatures through which the archive engine reports
 * progress. The callbacks also ask the caller to confirm overwrites and processing, to give
 * passwords, and to decide what to do on a failure or a full disk. Each callback gets its answer
 * back through reference parameters such as Cancel, Confirm, Action, SkipFile or DestFileName.
 */
#pragma once
// Enumerations and event types of the archive engine.
#include "base/Object.h"
#include "base/Text.h"

#include <cstdint>
#include <functional>

namespace zip {

// The search attribute that finds every item: read-only 0x1, hidden 0x2, system 0x4, volume label
// 0x8, folder 0x10, archive 0x20, normal 0x80, compressed 0x800, not content indexed 0x2000.
constexpr uint32_t kDefaultSearchAttr = 0x1 | 0x2 | 0x4 | 0x8 | 0x10 | 0x20 | 0x80 | 0x800 | 0x2000;
// The nine bits add up to 1+2+4+8+16+32+128+2048+8192 = 10431, so any edit to the list that
// changes the sum stops the build.
static_assert(kDefaultSearchAttr == 10431);

// The operation that a progress, confirmation or failure event is about.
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
// The phase passed with each progress event.
enum class TZAProgressPhase { ppStart, ppProcess, ppEnd };
// The answer to a failure event, set through its Action reference parameter.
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
