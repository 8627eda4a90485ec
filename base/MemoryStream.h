#pragma once
#include "base/Stream.h"

#include <vector>

namespace base {

// A stream held in memory; writing past the end grows it, seeking past the end is allowed.
class TMemoryStream : public TStream {
public:
    int64_t Read(void* buffer, int64_t count) override;
    int64_t Write(const void* buffer, int64_t count) override;
    int64_t Seek(int64_t offset, TSeekOrigin origin) override;
    void SetSize(int64_t size) override;
    int64_t Size() override { return int64_t(FData.size()); }

    const uint8_t* Memory() const { return FData.data(); }
    uint8_t* Memory() { return FData.data(); }
    void Clear();
    void LoadFromStream(TStream& source);
    void SaveToStream(TStream& target);

private:
    std::vector<uint8_t> FData;
    int64_t FPosition = 0;
};

} // namespace base
