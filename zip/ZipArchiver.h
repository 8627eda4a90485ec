#pragma once
#include "zip/ZABaseArchiver.h"

namespace zip {

// The ZIP archiver component.
class TZipArchiver : public TZABaseArchiver {};

} // namespace zip
