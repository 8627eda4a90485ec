#pragma once
// A stream over a file descriptor that can only go forward, such as standard output. The client
// sizes and positions its target before writing; those calls are bookkeeping here, and only a
// move back over bytes already written fails.
#include "base/Stream.h"

namespace tarvello_get {

class TForwardStream : public base::TStream {
public:
    explicit TForwardStream(int descriptor) : FDescriptor(descriptor) {}

    int64_t Read(void* buffer, int64_t count) override;
    int64_t Write(const void* buffer, int64_t count) override;
    int64_t Seek(int64_t offset, base::TSeekOrigin origin) override;
    void SetSize(int64_t size) override;
    int64_t Size() override { return FSize; }

private:
    int FDescriptor;
    int64_t FWritten = 0;
    int64_t FSize = 0;
};

} // namespace tarvello_get
