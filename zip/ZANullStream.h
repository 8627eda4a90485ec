#pragma once
#include "base/Stream.h"

namespace zip {

// A stream that takes every write and keeps nothing: test runs decode into it.
class TNullStream : public base::TStream {
public:
    int64_t Read(void*, int64_t count) override { return count; }
    int64_t Write(const void*, int64_t count) override { return count; }
    int64_t Seek(int64_t, base::TSeekOrigin) override { return 0; }
    void SetSize(int64_t) override {}
};

} // namespace zip
