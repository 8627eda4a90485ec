/*
 * SetMessage renews the UTF-8 copy as well, so what() always matches Message().
 */
#include "base/Exception.h"

namespace base {

Exception::Exception(AnsiString message) { SetMessage(std::move(message)); }

void Exception::SetMessage(AnsiString message) {
    FMessage = std::move(message);
    FUtf8 = AnsiToUtf8(FMessage);
}

} // namespace base
