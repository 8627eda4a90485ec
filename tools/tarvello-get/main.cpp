// tarvello-get URL [-o FILE]: downloads one URL the way the installer does, the body to FILE or to
// standard output, with a progress line on standard error.
#include "ForwardStream.h"
#include "ProgressLine.h"
#include "base/FileStream.h"
#include "http/NetHTTP.h"

#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

int Usage() {
    std::fputs("usage: tarvello-get URL [-o FILE]\n", stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::string url, output;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "-o" && i + 1 < argc)
            output = argv[++i];
        else if (url.empty() && argument[0] != '-')
            url = argument;
        else
            return Usage();
    }
    if (url.empty())
        return Usage();
    try {
        http::TNetHTTP client;
        client.Request().Pragma = "no-cache";
        client.Request().CacheControl = "no-cache";
        tarvello_get::TProgressLine progress(stderr);
        progress.Attach(client);
        std::unique_ptr<base::TStream> target;
        if (output.empty())
            target = std::make_unique<tarvello_get::TForwardStream>(STDOUT_FILENO);
        else
            target = std::make_unique<base::TFileStream>(output, base::fmCreate);
        client.Get(url, target.get());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
