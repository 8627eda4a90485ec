#pragma once
#include "base/Exception.h"
#include "base/Format.h"

#include <initializer_list>

namespace zip {

// An error of the archive engine: a fine-grained NativeError, the ErrorCode of its message and the
// composed text "[component: ]message - Native error: NNNNN".
class EZAException : public base::Exception {
public:
    // args fill the message's directives; without args any "%s" stays in the text.
    EZAException(int nativeError, const base::AnsiString& componentName,
                 std::initializer_list<base::FormatArg> args = {});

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
