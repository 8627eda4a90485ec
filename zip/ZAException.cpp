/*
 * Turns a native error number into the message of its ErrorCode through one table whose row index
 * is the ErrorCode, and several native numbers may share one row. ErrorCodeOf searches the table
 * linearly, ErrorMessage indexes it with a fallback to row 0, and the constructor composes the
 * final text from both.
 */
#include "zip/ZAException.h"

#include <array>
#include <cstdio>

namespace zip {
namespace {

// One table row holds the message text, which may carry format directives, and the native numbers
// reported with it.
struct TErrorEntry {
    const char* Text;
    std::initializer_list<int> NativeErrors;
};

// Each message once, with the NativeErrors that report it; the position is the ErrorCode.
const std::array<TErrorEntry, 39> kErrors = {{
    {"Unknown error", {0}},
    {"Index out of bounds", {1, 2, 3, 4, 7, 16, 21, 24}},
    {"Invalid compression mode. Mode must be in [0-9] range", {5}},
    {"Unexpected nil pointer", {6}},
    {"Invalid size or check sum of file or unsupported compression format", {8}},
    {"File name is blank. Specify appropriate file name", {9, 10, 29}},
    {"File \"%s\" not found", {11, 12, 15, 18, 30, 31, 38, 42, 53, 54}},
    {"Archive is not open", {13, 14}},
    {"SFXStub property is not specified", {17}},
    {"Cannot create file \"%s\"", {19, 23}},
    {"Cannot create directory \"%s\"", {20}},
    {"Internal error. Update is not started", {22, 25}},
    {"Cannot open file \"%s\"", {33}},
    {"Cannot proceed when update is not ended. Preceding EndUpdate call is required.", {26}},
    {"Cannot delete file \"%s\"", {27}},
    {"In-memory archive can be created only", {28}},
    {"File is open in read-only mode", {32}},
    {"Invalid compressed size, rfs.size = %d, count = %d", {34}},
    {"Invalid archive file.", {35}},
    {"Cannot create output file. Probably file is locked by another process. FileName = '%s'.", {36}},
    {"Archive is open. You should close it beore performing this operation.", {37}},
    {"Unable to create directory", {39}},
    {"Cannot find Zip64 directory end record", {40}},
    {"Cannot compress file '%s'. Zip64 mode is not enabled", {41, 43}},
    {"Cannot open archive file. Opening aborted or invalid file", {44, 45}},
    {"Write to stream error", {46}},
    {"Cannot place SFX stub on volume. Volume size limit is too small", {47}},
    {"Archive is damaged. Open failed", {48, 57}},
    {"MakeSFX is not allowed for splitted or spanned archives. Set SFXStub before archive creation instead "
     "of MakeSFX",
     {49}},
    {"Archive already has SFX stub", {50}},
    {"Multi-volume archive is not allowed for custom stream", {51}},
    {"Multi-spanned archive is not allowed for modification. Use BeginUpdate/EndUpdate methods to add files "
     "several times",
     {52}},
    {"Deflate64 compression method is not supported", {55}},
    {"MakeSFX error", {56}},
    {"Hashed list of file names is invalid", {58, 59}},
    {"Cannot delete folder \"%s\"", {60}},
    {"File name is too long: \r\n\"%s\"", {61}},
    {"Multiple transactions are not supported for multi-volume archives", {62}},
    {"Item \"%s\" shares its data with another item", {neOverlappingItems}},
}};

// For example, native error 12 with component "Zip" and the argument "a.txt" gives "Zip: File
// "a.txt" not found - Native error: 00012". detail is appended right after the formatted message,
// before the native number.
base::AnsiString ComposeMessage(int errorCode, int nativeError, const base::AnsiString& componentName,
                                std::initializer_list<base::FormatArg> args, const base::AnsiString& detail) {
    base::AnsiString text = base::FormatText(ErrorMessage(errorCode), args) + detail;
    if (!componentName.empty())
        text = componentName + ": " + text;
    char number[32];
    // %05d pads the number to five digits, so 63 prints as 00063.
    std::snprintf(number, sizeof number, " - Native error: %05d", nativeError);
    return text + number;
}

} // namespace

// The first row listing the number wins. 12 gives 6, and neOverlappingItems (63) gives 38. An
// unlisted number such as 99 gives 0, as does 0 itself.
int ErrorCodeOf(int nativeError) {
    for (size_t code = 0; code < kErrors.size(); ++code)
        for (int native : kErrors[code].NativeErrors)
            if (native == nativeError)
                return int(code);
    return 0;
}

// Codes outside the table, negative ones included, get the text of row 0.
const char* ErrorMessage(int errorCode) {
    if (errorCode < 0 || size_t(errorCode) >= kErrors.size())
        return kErrors[0].Text;
    return kErrors[size_t(errorCode)].Text;
}

// ErrorCodeOf runs once for the message and once for FErrorCode, and both calls give the same row.
EZAException::EZAException(int nativeError, const base::AnsiString& componentName,
                           std::initializer_list<base::FormatArg> args, const base::AnsiString& detail)
    : base::Exception(ComposeMessage(ErrorCodeOf(nativeError), nativeError, componentName, args, detail)),
      FErrorCode(ErrorCodeOf(nativeError)), FNativeError(nativeError) {
}

} // namespace zip
