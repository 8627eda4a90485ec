/*
 * Runs the get program at TARVELLO_GET_PATH as a shell command against a loopback TLS server that
 * serves the certified "localhost" certificate, once per case. The first case points SSL_CERT_FILE
 * at the test CA and the second at a file that does not exist. Each run is checked for its exit
 * code, for the fetched body when it succeeds, and for a phrase in its captured stderr.
 */
#include "tests/http_tls/TlsFixture.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

using namespace tlstest;

// Returns the whole file as raw bytes; it reads both the fetched body and the stderr that the
// shell redirected into a file.
std::string FileText(const std::string& fileName) {
    std::ifstream file(fileName, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(TarvelloGet, FetchesOverHttpsTrustingSSL_CERT_FILEAndRefusesWithoutIt) {
    const std::string body = "the control file\nline 2\n";
    TTlsTestServer server(ServerWith(
        Certificates().Valid,
        "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body));
    const std::string output = Certificates().Folder + "/fetched";
    const std::string errors = Certificates().Folder + "/errors";
    const std::string url = "https://localhost:" + std::to_string(server.Port()) + "/inicio";
    struct TCase {
        std::string Trust;
        int ExitCode;
        std::string Output;
        std::string ErrorText;
    };
    const TCase cases[] = {
        {Certificates().CAFile, 0, body, ""},
        {Certificates().Folder + "/no-such-ca.pem", 1, "", "Error connecting with SSL."},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Trust);
        // Deletes any earlier download so that the success case compares a file written by this
        // run only.
        std::remove(output.c_str());
        // Every argument is wrapped in single quotes for the shell, and the TARVELLO_GET_PATH
        // string literal is joined at compile time between its quotes. The trailing 2> sends
        // stderr to the errors file.
        const std::string command = "SSL_CERT_FILE='" + c.Trust + "' '" TARVELLO_GET_PATH "' '" + url + "' -o '" +
                                    output + "' 2>'" + errors + "'";
        const int status = std::system(command.c_str());
        // std::system returns a wait status, and WIFEXITED is false when the program was killed by
        // a signal instead of exiting.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), c.ExitCode) << FileText(errors);
        if (c.ExitCode == 0) {
            EXPECT_EQ(FileText(output), c.Output);
        }
        // An empty ErrorText is found at position 0 of any text, so in the success case this check
        // passes whatever stderr holds.
        EXPECT_NE(FileText(errors).find(c.ErrorText), std::string::npos) << FileText(errors);
    }
}

} // namespace
