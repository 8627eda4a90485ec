#pragma once
#include "base/Exception.h"
#include "base/Format.h"

#include <initializer_list>

namespace zip {

// The fine-grained error numbers that the engine raises (NativeError); each maps to the message of
// its ErrorCode.
enum TZANativeError : int {
    neDamagedItem = 8,
    neBlankFileName = 10,
    neFileNotFound = 12,
    neArchiveNotOpen = 13,
    neIndexOutOfBounds = 16,
    neCannotCreateFile = 19,
    neCannotCreateDirectory = 20,
    neUpdateNotEnded = 26,
    neInMemoryCreateOnly = 28,
    neInvalidArchive = 35,
    neZip64EndMissing = 40,
    neMultiVolumeRefused = 44,
    neVolumeDeclined = 45,
    neWriteToStream = 46,
    neArchiveDamaged = 48,
    neDeflate64 = 55,
    neSizesExceedArchive = 57,
    neNamesIndexOutOfStep = 58,
    neDuplicateName = 59,
    neFileNameTooLong = 61,
    neOverlappingItems = 63,
};

// An error of the archive engine: a fine-grained NativeError, the ErrorCode of its message and the
// composed text "[component: ]message - Native error: NNNNN".
class EZAException : public base::Exception {
public:
    // args fill the message's directives; without args any "%s" stays in the text. detail follows
    // the message's text (what the table's text leaves out, such as the item and the system's
    // reason).
    EZAException(int nativeError, const base::AnsiString& componentName,
                 std::initializer_list<base::FormatArg> args = {}, const base::AnsiString& detail = {});

    int ErrorCode() const { return FErrorCode; }
    int NativeError() const { return FNativeError; }

private:
    int FErrorCode;
    int FNativeError;
};

// The message index of a NativeError; 0 ("Unknown error") for values without one.
int ErrorCodeOf(int nativeError);
const char* ErrorMessage(int errorCode);

} // namespace zip
