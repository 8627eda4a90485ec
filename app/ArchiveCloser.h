#pragma once
#include "zip/ZipArchiver.h"

namespace app {

// Closes an open archive when the scope ends, also when an error leaves it.
class TArchiveCloser {
public:
    explicit TArchiveCloser(zip::TZipArchiver& archiver) : FArchiver(archiver) {}
    ~TArchiveCloser() { FArchiver.Close(); }
    TArchiveCloser(const TArchiveCloser&) = delete;
    TArchiveCloser& operator=(const TArchiveCloser&) = delete;

private:
    zip::TZipArchiver& FArchiver;
};

} // namespace app
