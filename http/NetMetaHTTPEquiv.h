#pragma once
// The header values an HTML document declares in its head with META HTTP-EQUIV, kept apart
// from the reply's own headers.
#include "http/NetHeaderInfo.h"

#include <string_view>

namespace http {

class TNetMetaHTTPEquiv : public TNetEntityHeaderInfo {
public:
    // Every field comes from one document, so none outlives it.
    void Clear() override;
    // Replaces the record with what the head of html declares. A META CHARSET gives CharSet
    // when no declared Content-Type names one.
    void ProcessMetaHTTPEquiv(std::string_view html);
};

} // namespace http
