#pragma once
// The certificates, made once for the whole run in a folder of their own, and a client transport
// over the run-time loaded library that trusts the test CA.
#include "http/NetSSLIOHandlerSocketOpenSSL.h"
#include "tests/http_tls/TestCertificates.h"
#include "tests/http_tls/TlsTestServer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace tlstest {

const TTestCertificates& Certificates();

// A server answering every request with a short body and a proper close.
inline TTlsServerConfig ServerWith(const TCertificatePair& certificate, std::string response = {}) {
    if (response.empty())
        response = "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nConnection: close\r\n\r\nhello";
    return {certificate, false, std::move(response), true};
}

// Sets an environment variable for the life of the object.
class TEnvironmentScope {
public:
    TEnvironmentScope(const char* name, const std::string& value);
    ~TEnvironmentScope();
    TEnvironmentScope(const TEnvironmentScope&) = delete;
    TEnvironmentScope& operator=(const TEnvironmentScope&) = delete;

private:
    std::string FName;
    std::unique_ptr<std::string> FSaved;
};

} // namespace tlstest
