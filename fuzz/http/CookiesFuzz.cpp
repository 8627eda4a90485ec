// Set-Cookie texts from a server, stored for the URL that sent them and sent back.
#include "http/NetCookieManager.h"
#include "http/NetHeaderList.h"
#include "http/NetURI.h"

#include <cstdint>
#include <string>
#include <vector>

// Each line of the input, split at newlines, becomes one Set-Cookie text. Because the loop runs
// while start <= size, an empty input or a trailing newline still adds one empty text: "a\nb\n"
// gives "a", "b" and "".
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> cookies;
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size());
        cookies.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    // The URL that stores the cookies is also the first one they are requested for, so stored
    // cookies can match on host, port and path.
    const http::TNetURI uri("https://www.fuzz.example:8443/dir/sub/page?q=1");
    http::TNetCookieManager manager;
    manager.AddServerCookies(cookies, uri);
    http::TNetHeaderList headers;
    manager.GenerateClientCookies(uri, true, headers);
    // A second request, to an http URL on the parent domain with the flag false, takes the stored
    // cookies through a different matching case.
    manager.GenerateClientCookies(http::TNetURI("http://fuzz.example/"), false, headers);
    return 0;
}
