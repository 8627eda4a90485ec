#pragma once
#include "base/Text.h"

#include <cstdint>

namespace zip {

// Where a search stands and what it looks for.
struct TInternalSearchRec {
    int CurrentItem = -1;
    base::WideString Mask; // "/" separators, at most 260 characters
    bool HasWildcards = false;
    uint32_t SearchAttr = 0;
    base::WideString ExclusionMask;
    bool UseMaskLists = false;
};

// One item found by FindFirstItem / FindNextItem.
struct TZAArchiveItem {
    base::WideString Name; // the file-name part
    base::WideString Path; // the folder part with its trailing "/"
    int64_t PackedSize = 0;
    int64_t UnpackedSize = 0;
    double Ratio = 0; // percent saved
    bool IsEncrypted = false;
    uint16_t DosTime = 0;
    uint16_t DosDate = 0;
    uint32_t Crc32 = 0;
    uint32_t Attributes = 0;
    base::AnsiString Comment;
    TInternalSearchRec Handle;
};

} // namespace zip
