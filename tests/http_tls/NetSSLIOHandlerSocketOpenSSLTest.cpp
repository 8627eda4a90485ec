/*
 * Exercises TNetSSLIOHandlerSocketOpenSSL directly, attached to a TNetTCPClient that connects to a
 * local TTlsTestServer. SetUp wires the client to the transport and trusts the test CA through the
 * root cert file option, so each test sets only what it varies. ConnectTo makes the TCP connection
 * and the handshake in one call, so handshake failures surface there. The tests cover reads and
 * the close-notify, status and verify events, server-name choice, option and password errors,
 * version sets, pass-through, timeouts, unclean closes, the registry lookup, and running when the
 * OpenSSL libraries cannot be loaded.
 */
#include "base/MemoryStream.h"
#include "http/NetOpenSSLExceptions.h"
#include "http/NetSSLIOHandlerSocketOpenSSL.h"
#include "http/NetIOHandlerRegistry.h"
#include "http/NetTCPClient.h"
#include "http/OpenSSLBinding.h"
#include "tests/http_tls/TlsFixture.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <stdexcept>

namespace {

using namespace http;
using namespace tlstest;

// A minimal request; tests compare the server's recorded request with it byte for byte.
const std::string Request = "GET /file HTTP/1.1\r\nHost: localhost\r\n\r\n";

// A connection over a TLS transport that trusts the test CA.
class NetSSLTransport : public ::testing::Test {
protected:
    void SetUp() override {
        // Runs before every test, so each test starts with the client sending through FTransport
        // and trusting the test CA file.
        FClient.SetIOHandler(&FTransport);
        FClient.Host = "localhost";
        FTransport.SSLOptions().SetRootCertFile(Certificates().CAFile);
    }
    void ConnectTo(const TTlsTestServer& server) {
        FClient.Port = server.Port();
        // Port must be set before Connect; Connect also performs the TLS handshake, so certificate
        // and option errors are raised from here.
        FClient.Connect();
    }
    std::string ReadUntilClose() {
        base::TMemoryStream body;
        // Called with -1 and true to read until the connection ends, as the uses below rely on; an
        // end without close-notify raises instead of returning, as
        // SessionCutWithoutCloseNotifyIsAnErrorNotAnEnd shows.
        FTransport.ReadStream(&body, -1, true);
        return std::string(reinterpret_cast<const char*>(body.Memory()), size_t(body.Size()));
    }

    TNetSSLIOHandlerSocketOpenSSL FTransport;
    TNetTCPClient FClient;
};

TEST_F(NetSSLTransport, ExchangesBytesAndTheCloseNotifyReadsAsZero) {
    const std::string response = "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello";
    TTlsTestServer server(ServerWith(Certificates().Valid, response));
    std::vector<std::string> status;
    FTransport.OnStatusInfo = [&](const std::string& message) { status.push_back(message); };
    ConnectTo(server);
    FTransport.Write(Request);
    // Reads exactly the length of the reply, so the next read has to meet the server's
    // close-notify.
    const std::vector<uint8_t> got = FTransport.ReadBytes(int64_t(response.size()));
    EXPECT_EQ(std::string(got.begin(), got.end()), response);
    EXPECT_EQ(server.LastRequest(), Request);
    // After the close-notify, a read from the source returns 0 instead of throwing, and the
    // transport marks the close as graceful. Any later read then raises ENetConnClosedGracefully.
    EXPECT_EQ(FTransport.ReadFromSource(false), 0);
    EXPECT_TRUE(FTransport.ClosedGracefully());
    EXPECT_THROW(FTransport.ReadBytes(1), ENetConnClosedGracefully);
    // The plain status event reports the negotiated cipher. The default version set includes TLS
    // 1.3, so that is the version named.
    const auto cipher = std::find_if(status.begin(), status.end(),
                                     [](const std::string& line) { return line.starts_with("Cipher: name = "); });
    ASSERT_NE(cipher, status.end());
    EXPECT_NE(cipher->find("; version = TLSv1.3; "), std::string::npos) << *cipher;
}

TEST_F(NetSSLTransport, ExtendedStatusNamesTheHandshakeStepsAndAlerts) {
    std::vector<std::string> events;
    FTransport.OnStatusInfoEx = [&](base::TObject* sender, const ossl::SSL*, int, int, const std::string& type,
                                    const std::string& message) {
        // The extended event must pass the transport itself as its sender.
        EXPECT_EQ(sender, &FTransport);
        events.push_back(type + ": " + message);
    };
    auto has = [&](const std::string& line) { return std::find(events.begin(), events.end(), line) != events.end(); };
    {
        // The server lives only inside this block, so it is gone before the self-signed server
        // below starts.
        TTlsTestServer server(ServerWith(Certificates().Valid));
        ConnectTo(server);
        FClient.Disconnect();
    }
    EXPECT_TRUE(has("Handshake Start: SSL status: \"before SSL initialization\"")) << testing::PrintToString(events);
    EXPECT_TRUE(has("Handshake Done: SSL status: \"SSL negotiation finished successfully\""));
    EXPECT_TRUE(has("Connect Exit: SSL status: \"SSL negotiation finished successfully\""));
    events.clear();
    // The client rejects a self-signed certificate, so it is the client that sends the fatal
    // "unknown CA" alert and reports the connect error.
    TTlsTestServer selfSigned(ServerWith(Certificates().SelfSigned));
    EXPECT_THROW(ConnectTo(selfSigned), ENetOSSLConnectError);
    EXPECT_TRUE(has("fatal Write Alert: unknown CA")) << testing::PrintToString(events);
    EXPECT_TRUE(has("Connect Error: SSL status: \"error\"")) << testing::PrintToString(events);
}

TEST_F(NetSSLTransport, ServerNameIsTheHostOfTheURIWithoutPortElseTheHost) {
    TTlsTestServer server(ServerWith(Certificates().Valid));
    struct TCase {
        std::string Host;
        std::string URI;
    };
    // The first case connects by address but gives a URI, and the URI's host without its port
    // becomes the server name. The second has no URI, so the client's Host is sent instead.
    const TCase cases[] = {
        {"127.0.0.1", "https://localhost:" + std::to_string(server.Port()) + "/file?x=1"},
        {"localhost", ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.URI);
        FClient.Host = c.Host;
        FTransport.URIToCheck = c.URI;
        ConnectTo(server);
        EXPECT_EQ(server.LastServerName(), "localhost");
        // Disconnecting lets the next case make a fresh connection and handshake.
        FClient.Disconnect();
    }
}

TEST_F(NetSSLTransport, TrustsTheCAOfSSL_CERT_FILEThroughTheSystemStore) {
    // With no root file, only the system store is left, and it does not hold the test CA, so the
    // first connect fails.
    FTransport.SSLOptions().SetRootCertFile("");
    TTlsTestServer server(ServerWith(Certificates().Valid));
    EXPECT_THROW(ConnectTo(server), ENetOSSLConnectError);
    // Setting the variable after that failure is enough for the next connect to succeed, so the
    // system store is consulted at connect time.
    TEnvironmentScope trust("SSL_CERT_FILE", Certificates().CAFile);
    ConnectTo(server);
    EXPECT_TRUE(FClient.Connected());
}

TEST_F(NetSSLTransport, OptionsTheContextCannotTakeFailTheConnectWithTheirOwnText) {
    TTlsTestServer server(ServerWith(Certificates().Valid));
    const std::string missing = Certificates().Folder + "/missing.pem";
    struct TCase {
        std::function<void(TNetSSLOptions&)> Set;
        std::string Text;
    };
    // Each case breaks one option. The ".p12" case gets the same key-loading text as the plain
    // missing key, and a cipher list that matches nothing fails with "SetCipher failed." rather
    // than a library error line.
    const TCase cases[] = {
        {[&](auto& o) { o.SetRootCertFile(missing); }, "Could not load root certificate.\r\nerror:"},
        {[&](auto& o) { o.SetCertFile(missing); }, "Could not load certificate.\r\nerror:"},
        {[&](auto& o) { o.SetKeyFile(missing); }, "Could not load key, check password.\r\nerror:"},
        {[&](auto& o) { o.SetKeyFile(missing + ".p12"); }, "Could not load key, check password.\r\nerror:"},
        {[&](auto& o) { o.SetDHParamsFile(missing); }, "Could not load DH Parameters.\r\nerror:"},
        {[&](auto& o) { o.SetCipherList("NO-SUCH-CIPHER"); }, "SetCipher failed."},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        // A fresh transport per case copies the fixture's options, so only the one setting under
        // test differs. The client is detached at the end of the loop so it never points at this
        // transport after it is destroyed.
        TNetSSLIOHandlerSocketOpenSSL transport;
        transport.SSLOptions().Assign(FTransport.SSLOptions());
        c.Set(transport.SSLOptions());
        FClient.SetIOHandler(&transport);
        try {
            ConnectTo(server);
            ADD_FAILURE() << "connected";
        } catch (const ENetOpenSSLError& e) {
            EXPECT_TRUE(e.Message().starts_with(c.Text)) << e.Message();
        }
        FClient.SetIOHandler(nullptr);
    }
}

TEST_F(NetSSLTransport, AnEncryptedKeyAsksTheExtendedPasswordEventFirst) {
    TTlsTestServer server(ServerWith(Certificates().Valid));
    const std::string right = Certificates().KeyPassword;
    struct TCase {
        std::string FromEx;
        std::string FromPlain;
        bool Loads;
    };
    // A non-empty password from the extended event is used even when wrong, so the third case
    // fails although the plain event has the right one. The plain event is asked only when the
    // extended one leaves the password empty, and both empty fails.
    const TCase cases[] = {{right, "", true}, {"", right, true}, {"wrong", right, false}, {"", "", false}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.FromEx + "/" + c.FromPlain);
        FTransport.SSLOptions().SetCertFile(Certificates().Valid.CertFile);
        FTransport.SSLOptions().SetKeyFile(Certificates().EncryptedKeyFile);
        FTransport.OnGetPasswordEx = [&](base::TObject*, std::string& password, bool) { password = c.FromEx; };
        FTransport.OnGetPassword = [&](std::string& password) { password = c.FromPlain; };
        if (c.Loads) {
            ConnectTo(server);
            FClient.Disconnect();
        } else {
            // A key that cannot be decrypted raises the key-loading error, not a connect error.
            EXPECT_THROW(ConnectTo(server), ENetOSSLLoadingKeyError);
        }
    }
}

TEST_F(NetSSLTransport, TheVersionSetDecidesWhatIsSpoken) {
    using V = TNetSSLVersion;
    struct TCase {
        TNetSSLVersions Versions;
        bool LegacyServer;
        const char* Spoken;
    };
    // The spoken version is the highest one both sides allow. Against a TLS 1.0-only server, the
    // set {TLSv1, TLSv1_3} still reaches agreement at TLSv1 although the versions between are left
    // out.
    const TCase cases[] = {
        {TNetSSLOptions().SSLVersions(), false, "TLSv1.3"},
        {{V::sslvTLSv1_2}, false, "TLSv1.2"},
        {{V::sslvTLSv1_1, V::sslvTLSv1_2}, false, "TLSv1.2"},
        {{V::sslvTLSv1}, true, "TLSv1"},
        {{V::sslvTLSv1, V::sslvTLSv1_3}, true, "TLSv1"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Spoken);
        TTlsServerConfig config = ServerWith(Certificates().Valid);
        config.Tls10Only = c.LegacyServer;
        TTlsTestServer server(config);
        // Each case sets its own versions and cipher list, so nothing carries over from the case
        // before.
        FTransport.SSLOptions().SetSSLVersions(c.Versions);
        // The library's floor for TLS 1.0 and 1.1.
        FTransport.SSLOptions().SetCipherList(c.LegacyServer ? "DEFAULT:@SECLEVEL=0" : "");
        ConnectTo(server);
        FTransport.Write(Request);
        EXPECT_TRUE(ReadUntilClose().starts_with("HTTP/1.1 200 OK")); // the server has noted its side by now
        EXPECT_EQ(server.LastProtocol(), c.Spoken);
        FClient.Disconnect();
    }
}

TEST_F(NetSSLTransport, PassThroughConnectsPlainlyAndLeavingItStartsTls) {
    TTlsTestServer server(ServerWith(Certificates().Valid));
    // With pass-through on, Connect makes only the TCP connection and no TLS session exists.
    FTransport.SetPassThrough(true);
    ConnectTo(server);
    EXPECT_EQ(FTransport.SSLSocket(), nullptr);
    // Turning pass-through off on an open connection runs the handshake there, so the SSL socket
    // now exists and the request below travels encrypted.
    FTransport.SetPassThrough(false);
    ASSERT_NE(FTransport.SSLSocket(), nullptr);
    FTransport.Write(Request);
    EXPECT_EQ(FTransport.ReadLn(), "HTTP/1.1 200 OK");
    EXPECT_EQ(server.LastRequest(), Request);
}

TEST_F(NetSSLTransport, ConnectedCheckDoesNotWaitOnRecordsWithoutData) {
    // The server sends its session tickets right after the handshake, then waits for the request.
    TTlsTestServer server(ServerWith(Certificates().Valid));
    ConnectTo(server);
    // The bound of 5000 only keeps the test from hanging if nothing arrives.
    ASSERT_TRUE(FTransport.Binding()->Select(5000)); // the tickets are in
    // Connected has to consume the ticket records without blocking in wait for application data
    // that the server will not send yet.
    EXPECT_TRUE(FClient.Connected());
    FTransport.Write(Request);
    EXPECT_EQ(FTransport.ReadLn(), "HTTP/1.1 200 OK");
    EXPECT_EQ(server.LastRequest(), Request); // it was still waiting, not timed out
}

TEST_F(NetSSLTransport, AServerSilentInTheHandshakeTimesOutAtTheReadTimeOut) {
    // Connects complete in the listen queue; nothing ever answers the hello.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zero-initialized, so sin_port is 0 and bind lets the kernel choose a free port.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // The kernel completes client connects into this backlog without an accept, so the TCP connect
    // succeeds and only the TLS handshake hangs.
    ASSERT_EQ(::listen(listener, 4), 0);
    socklen_t length = sizeof address;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    // Reads back the port the kernel chose, because bind was asked for port 0.
    FClient.Port = ntohs(address.sin_port);
    // This read timeout also bounds the wait for the server's hello, so the handshake fails
    // quickly instead of hanging.
    FClient.ReadTimeout = 100;
    try {
        FClient.Connect();
        ADD_FAILURE() << "connected";
    } catch (const ENetOSSLConnectError& e) {
        // The whole message is checked: the timeout text replaces the library's error lines.
        EXPECT_EQ(e.Message(), "Error connecting with SSL.\r\nConnection timed out.");
    }
    ::close(listener);
}

TEST_F(NetSSLTransport, SessionCutWithoutCloseNotifyIsAnErrorNotAnEnd) {
    // An HTTP/1.0 reply with no length has a body that runs until the close, so the read below
    // needs a clean close-notify.
    TTlsServerConfig config = ServerWith(Certificates().Valid, "HTTP/1.0 200 OK\r\n\r\ncut short");
    config.CloseNotify = false;
    TTlsTestServer server(config);
    ConnectTo(server);
    FTransport.Write(Request);
    // The unclean end is raised as an error rather than returned as the end of the body.
    EXPECT_THROW(ReadUntilClose(), ENetOpenSSLError);
}

TEST_F(NetSSLTransport, WritingToAServerThatHasGoneRaisesAndTheProcessLivesOn) {
    // The server sends an empty reply and drops the connection without close-notify after it
    // receives the request.
    TTlsServerConfig config = ServerWith(Certificates().Valid, "");
    config.CloseNotify = false;
    TTlsTestServer server(config);
    ConnectTo(server);
    FTransport.Write(Request);
    // 1000 writes of 65536 bytes each, about 64 MiB, is far more than the socket buffers hold, so
    // a write must meet the closed connection. The test passes only if that failure is raised as
    // an exception and does not end the process.
    const std::string block(65536, 'x');
    EXPECT_THROW(
        for (int i = 0; i < 1000; ++i) FTransport.Write(block), ENetException);
}

TEST_F(NetSSLTransport, VerifyEventSeesTheChainAndDecides) {
    TTlsTestServer server(ServerWith(Certificates().Valid));
    std::vector<std::string> seen;
    bool accept = false;
    // The handler's return value decides the verdict: while accept is false the handshake fails
    // even though each certificate checks out as ok.
    FTransport.OnVerifyPeer = [&](TNetX509& certificate, bool ok, int depth, int) {
        seen.push_back(std::to_string(depth) + " " + certificate.Subject() + (ok ? " ok" : " bad"));
        return accept;
    };
    EXPECT_THROW(ConnectTo(server), ENetOSSLConnectError);
    accept = true;
    seen.clear();
    ConnectTo(server);
    // The handler is called from the CA at depth 1 down to the server's certificate at depth 0,
    // each with ok set.
    EXPECT_EQ(seen, (std::vector<std::string>{"1 /CN=Tarvello Test CA ok", "0 /CN=localhost ok"}));
}

TEST_F(NetSSLTransport, AnEventHandlersErrorLeavesTheHandshakeUnchanged) {
    TTlsTestServer server(ServerWith(Certificates().Valid));
    // An exception from the handler must leave Connect unchanged in type and text, and the client
    // must not stay connected.
    FTransport.OnVerifyPeer = [](TNetX509&, bool, int, int) -> bool { throw std::runtime_error("handler failed"); };
    try {
        ConnectTo(server);
        ADD_FAILURE() << "connected";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "handler failed");
    }
    EXPECT_FALSE(FClient.Connected());
}

TEST(NetSSLTransportRegistry, TheClientFindsTheTlsTransportByItsBase) {
    // Asking the registry for the base type must yield the OpenSSL implementation.
    std::unique_ptr<TNetSSLIOHandlerSocketBase> made = TNetIOHandlerRegistry::MakeOf<TNetSSLIOHandlerSocketBase>();
    EXPECT_NE(dynamic_cast<TNetSSLIOHandlerSocketOpenSSL*>(made.get()), nullptr);
}

// Each case loads from a folder of its own making and leaves the binding to load by bare name.
class NetSSLTransportWithoutLibrary : public NetSSLTransport {
protected:
    // After the base SetUp, the binding is unloaded and pointed at an empty folder, so the next
    // load finds no library.
    void SetUp() override {
        NetSSLTransport::SetUp();
        FFolder = std::filesystem::temp_directory_path() / ("tarvello-nossl-" + std::to_string(::getpid()));
        std::filesystem::create_directories(FFolder);
        ossl::UnloadOpenSSLLibrary();
        ossl::SetOpenSSLLibraryPrefix(FFolder.string() + "/");
    }
    // Unloads and clears the prefix so later tests load the real libraries by bare name again.
    void TearDown() override {
        ossl::UnloadOpenSSLLibrary();
        ossl::SetOpenSSLLibraryPrefix("");
        std::filesystem::remove_all(FFolder);
    }
    std::filesystem::path FFolder;
};

TEST_F(NetSSLTransportWithoutLibrary, TlsFailsButAPlainConnectionDoesNotNeedTheLibrary) {
    TTlsTestServer server(ServerWith(Certificates().Valid));
    try {
        ConnectTo(server);
        ADD_FAILURE() << "connected";
    } catch (const ENetOSSLCouldNotLoadSSLLibrary& e) {
        EXPECT_EQ(e.Message(), "Could not load SSL library.");
    }
    // Only the crypto library is named: it is tried first, and its failure ends the load.
    EXPECT_EQ(ossl::WhichFailedToLoad(),
              std::vector<std::string>{"Failed to load " + FFolder.string() + "/libcrypto.so.3."});
    // Pass-through never loads the library, so a plain connection still works.
    FTransport.SetPassThrough(true);
    ConnectTo(server);
    EXPECT_TRUE(FClient.Connected());
    // Leaving pass-through starts the handshake, which needs the library and so raises the load
    // error.
    EXPECT_THROW(FTransport.SetPassThrough(false), ENetOSSLCouldNotLoadSSLLibrary);
}

} // namespace
