// tarvello-get URL [-o FILE] [--timeout SECONDS]: downloads one URL the way the installer does, the
// body to FILE or to standard output, with a progress line on standard error.
//   --timeout SECONDS  fail when no byte arrives for that long (by default it waits, as the
//                      installer does)
// The body is written to a new file beside FILE, which replaces FILE only once the whole body has
// arrived: a failed download leaves what was there. Exit status: 0 on success, 1 when the download
// failed (the error on standard error), 2 for a wrong command line.
#include "ForwardStream.h"
#include "ProgressLine.h"
#include "base/FileStream.h"
#include "base/Format.h"
#include "http/NetHTTP.h"
#include "platform/FileSystem.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int Usage() {
    std::fputs("usage: tarvello-get URL [-o FILE] [--timeout SECONDS]\n", stderr);
    return 2;
}

struct TOptions {
    std::string Url;
    std::string Output;
    int ReadTimeout = -1; // milliseconds; -1 waits without limit
};

std::optional<int> ParseSeconds(const char* text) {
    char* end = nullptr;
    errno = 0;
    const double seconds = std::strtod(text, &end);
    if (errno != 0 || end == text || *end != '\0' || !(seconds > 0) || seconds > 86400.0 * 365)
        return std::nullopt;
    return int(seconds * 1000 + 0.5);
}

std::optional<TOptions> ParseArguments(int argc, char** argv) {
    TOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "-o" && i + 1 < argc && options.Output.empty()) {
            options.Output = argv[++i];
        } else if (argument == "--timeout" && i + 1 < argc) {
            const std::optional<int> milliseconds = ParseSeconds(argv[++i]);
            if (!milliseconds)
                return std::nullopt;
            options.ReadTimeout = *milliseconds;
        } else if (options.Url.empty() && !argument.empty() && argument[0] != '-') {
            options.Url = argument;
        } else {
            return std::nullopt;
        }
    }
    if (options.Url.empty())
        return std::nullopt;
    return options;
}

[[noreturn]] void RaiseCreateError(const std::string& fileName) {
    throw base::EFCreateError(base::Format("Impossible de cr\xE9" "er le fichier \"%s\". %s", base::Utf8ToAnsi(fileName),
                                           base::Utf8ToAnsi(std::strerror(errno))));
}

// A new file beside the target, removed again unless it is kept.
class TPartFile {
public:
    explicit TPartFile(const std::string& target) {
        std::string pattern = platform::ExtractFilePath(target) + "." + platform::ExtractFileName(target) + ".XXXXXX";
        const int handle = ::mkstemp(pattern.data());
        if (handle < 0)
            RaiseCreateError(target);
        // A downloaded file gets the usual permissions, not the private ones of a temporary file.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(handle, 0666 & ~mask);
        FName = pattern;
        FStream = std::make_unique<base::TFileStream>(handle, FName, base::fmCreate);
    }
    ~TPartFile() {
        FStream.reset();
        if (!FKept)
            platform::DeleteFile(FName);
    }
    base::TStream& Stream() { return *FStream; }
    // Puts the file in the target's place.
    void Keep(const std::string& target) {
        FStream->Flush();
        FStream.reset();
        if (!platform::RenameFile(FName, target))
            RaiseCreateError(target);
        FKept = true;
    }

private:
    std::string FName;
    std::unique_ptr<base::TFileStream> FStream;
    bool FKept = false;
};

int Download(const TOptions& options) {
    http::TNetHTTP client;
    client.Request().Pragma = "no-cache";
    client.Request().CacheControl = "no-cache";
    client.ReadTimeout = options.ReadTimeout;
    tarvello_get::TProgressLine progress(stderr);
    progress.Attach(client);
    if (options.Output.empty()) {
        tarvello_get::TForwardStream out(STDOUT_FILENO);
        client.Get(options.Url, &out);
        return 0;
    }
    TPartFile part(options.Output);
    client.Get(options.Url, &part.Stream());
    part.Keep(options.Output);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::optional<TOptions> options = ParseArguments(argc, argv);
    if (!options)
        return Usage();
    try {
        return Download(*options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
