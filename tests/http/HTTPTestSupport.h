#pragma once
// Shared pieces of the HTTP exchange tests: a client set up as the installer sets it, and the
// text of a reply.
#include "ScriptedServer.h"
#include "base/MemoryStream.h"
#include "http/NetHTTP.h"

#include <string>
#include <vector>

namespace http_test {

inline std::string Url(const ScriptedServer& server, const std::string& path) {
    return "http://127.0.0.1:" + std::to_string(server.Port()) + path;
}

inline std::string Reply(const std::string& statusLine, const std::vector<std::string>& headers, const std::string& body = {}) {
    std::string text = statusLine + "\r\n";
    for (const std::string& header : headers)
        text += header + "\r\n";
    return text + "\r\n" + body;
}

inline std::string Content(base::TMemoryStream& stream) {
    return std::string(reinterpret_cast<const char*>(stream.Memory()), size_t(stream.Size()));
}

// The installer's client: defaults plus "no-cache" in Pragma and Cache-control.
struct InstallerClient {
    InstallerClient() {
        HTTP.Request().Pragma = "no-cache";
        HTTP.Request().CacheControl = "no-cache";
        HTTP.OnWorkBegin = [this](base::TObject*, http::TWorkMode, int64_t max) { Events.push_back("begin " + std::to_string(max)); };
        HTTP.OnWork = [this](base::TObject*, http::TWorkMode, int64_t count) { LastCount = count; ++Works; };
        HTTP.OnWorkEnd = [this](base::TObject*, http::TWorkMode) { Events.push_back("end"); };
    }
    http::TNetHTTP HTTP;
    std::vector<std::string> Events; // begins and ends
    int64_t LastCount = 0;
    int Works = 0;
};

} // namespace http_test
