// Any bytes as the server's reply to a GET, delivered in pieces of any sizes, with the options
// that change how heads and bodies are read: the client must return or raise its own error, never
// crash, hang or let a foreign error out.
#include "ScriptedTransport.h"
#include "base/MemoryStream.h"
#include "http/NetHTTP.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3)
        return 0;
    // The first bytes choose options and piece sizes; the rest is the reply.
    const uint8_t options = data[0];
    const size_t pieces = std::min<size_t>(data[1] % 16, size - 2);
    const std::string pieceSizes(reinterpret_cast<const char*>(data) + 2, pieces);
    const std::string reply(reinterpret_cast<const char*>(data) + 2 + pieces, size - 2 - pieces);

    fuzz::TScriptedTransport transport(reply, pieceSizes);
    http::TNetHTTP client;
    client.SetIOHandler(&transport);
    client.HandleRedirects = options & 1;
    if (options & 2)
        client.HTTPOptions.Include(http::TNetHTTPOption::hoNoProtocolErrorException);
    if (options & 4)
        client.HTTPOptions.Include(http::TNetHTTPOption::hoWantProtocolErrorContent);
    if (options & 8)
        client.HTTPOptions.Include(http::TNetHTTPOption::hoNoReadChunked);
    if (options & 16)
        client.HTTPOptions.Include(http::TNetHTTPOption::hoWaitForUnexpectedData);
    if (options & 32)
        client.ProtocolVersion = http::TNetHTTPProtocolVersion::pv1_0;
    if (options & 64)
        client.OnChunkReceived = [](base::TObject*, std::vector<uint8_t>& chunk) { chunk.resize(chunk.size() / 2); };
    base::TMemoryStream body;
    try {
        client.Get((options & 128) ? "http://fuzz.example/dir/page.html" : "http://fuzz.example/f.xml", &body);
    } catch (const http::ENetException&) {
    }
    return 0;
}
