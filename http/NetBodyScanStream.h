#pragma once
// The stream a reply body is read through when the body is to be scanned for what it declares
// (META HTTP-EQUIV values, an XML encoding). Every call goes straight on to the caller's stream,
// so its bytes, its sizing and the work events are those of an unscanned body; the stream only
// keeps a copy of the body's first Limit bytes. The declarations sit at the start of a document,
// and a hostile server cannot make the copy grow with the body.
#include "base/Stream.h"

#include <string>

namespace http {

class TNetBodyScanStream : public base::TStream {
public:
    static constexpr int64_t Limit = 64 * 1024;

    // The body starts at the target's current position.
    explicit TNetBodyScanStream(base::TStream& target);

    int64_t Read(void* buffer, int64_t count) override { return FTarget.Read(buffer, count); }
    int64_t Write(const void* buffer, int64_t count) override;
    int64_t Seek(int64_t offset, base::TSeekOrigin origin) override { return FTarget.Seek(offset, origin); }
    void SetSize(int64_t size) override;
    int64_t Size() override { return FTarget.Size(); }

    // The first bytes of the body, at most Limit of them.
    const std::string& Head() const { return FHead; }

private:
    base::TStream& FTarget;
    int64_t FStart;
    std::string FHead;
};

} // namespace http
