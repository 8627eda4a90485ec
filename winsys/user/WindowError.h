#pragma once
// The error of the window system and of the displays under it: a dead handle, an unknown class,
// a display that cannot be opened.
#include "base/Exception.h"

namespace winsys {

class EWindowError : public base::Exception {
public:
    using base::Exception::Exception;
};

} // namespace winsys
