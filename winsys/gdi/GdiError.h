#pragma once
#include "base/Exception.h"

namespace winsys {

// Errors of the drawing layer: bad image files, fonts that cannot be loaded, files not written.
class EGdiError : public base::Exception {
public:
    using base::Exception::Exception;
};

} // namespace winsys
