/*
 * Builds and sets up one library context from a copy of a transport's options. InitContext picks
 * the method by version and mode and creates the context. It then applies the version switches,
 * auto-retry, the password callback, the default and configured verify locations, the certificate,
 * key and DH files, the cipher list and verification, and for a server the session id context and
 * client CA list. The free callbacks registered here find their owner through user data or the
 * socket in ex data slot 0 of the SSL handle. Each takes a lock from the binding, keeps errno, and
 * passes any exception through GuardCallback so that it is raised after the library call.
 */
#include "http/NetSSLContext.h"

#include "base/Format.h"
#include "base/Text.h"
#include "http/NetOpenSSLExceptions.h"
#include "http/NetSSLCallbackGuard.h"
#include "http/NetSSLSocket.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>

namespace http {
namespace {

using V = TNetSSLVersion;

constexpr const char* DefaultCipherList = "AES:ALL:!aNULL:!eNULL:+RC4:@STRENGTH";
constexpr unsigned char SessionIdContext[4] = {1, 0, 0, 0};
// Compared with OpenSSL_version_num in VersionAvailable, because TLS 1.3 has no method table of
// its own to check.
constexpr unsigned long FirstLibraryWithTLS13 = 0x10101000;

// The callbacks leave errno as they found it, since the socket layer reads it after the call.
class TSavedErrno {
public:
    ~TSavedErrno() { errno = FSaved; }

private:
    // Captured when the guard is built at callback entry; the destructor writes it back on every
    // way out, including the return that GuardCallback gives after an exception.
    int FSaved = errno;
};

// userData is the TNetSSLContext that InitContext registers. The callback copies at most size - 1
// bytes plus a terminating zero and returns the copied length. For example, a 10-character
// password with size 8 gives 7 bytes and returns 7. If the owner throws, it returns 0.
int PasswordCallback(char* buffer, int size, int rwFlag, void* userData) {
    std::lock_guard guard(ossl::PasswordCallbackLock());
    TSavedErrno savedErrno;
    return GuardCallback(
        [&] {
            const std::string password = static_cast<TNetSSLContext*>(userData)->Parent().GetPassword(rwFlag != 0);
            const int length = std::min<int>(int(password.size()), size - 1);
            std::memcpy(buffer, password.data(), size_t(length));
            buffer[length] = 0;
            return length;
        },
        0);
}

// The transport's TNetSSLSocket is read from ex data slot 0 of the SSL handle. When the library
// lacks SSL_get_ex_data this returns null, and the callbacks then return early.
TNetSSLSocket* SocketOf(const ossl::SSL* ssl) {
    return ossl::SSL_get_ex_data ? static_cast<TNetSSLSocket*>(ossl::SSL_get_ex_data(ssl, 0)) : nullptr;
}

// Registered only when the context was made with statusEvent. It passes each state change on with
// the library's long state text and skips handles that have no socket attached.
void InfoCallback(const ossl::SSL* ssl, int where, int ret) {
    std::lock_guard guard(ossl::StatusCallbackLock());
    TSavedErrno savedErrno;
    TNetSSLSocket* socket = SocketOf(ssl);
    if (!socket)
        return;
    GuardCallback(
        [&] {
            const char* state = ossl::SSL_state_string_long(ssl);
            socket->Parent().StatusInfo(ssl, where, ret, base::Format("SSL status: \"%s\"", state ? state : ""));
            return 0;
        },
        0);
}

// When the SSL handle or its socket cannot be found, ok is returned unchanged and the library's
// own verdict stands. Otherwise the owner decides, and an exception from the owner counts as a
// rejection (0).
int VerifyCallback(int ok, ossl::X509_STORE_CTX* storeContext) {
    std::lock_guard guard(ossl::VerifyCallbackLock());
    TSavedErrno savedErrno;
    if (!ossl::SSL_get_ex_data_X509_STORE_CTX_idx)
        return ok;
    auto* ssl = static_cast<ossl::SSL*>(
        ossl::X509_STORE_CTX_get_ex_data(storeContext, ossl::SSL_get_ex_data_X509_STORE_CTX_idx()));
    TNetSSLSocket* socket = ssl ? SocketOf(ssl) : nullptr;
    if (!socket)
        return ok;
    return GuardCallback(
        [&] {
            TNetX509 certificate(ossl::X509_STORE_CTX_get_current_cert(storeContext), false);
            const int depth = ossl::X509_STORE_CTX_get_error_depth(storeContext);
            // A certificate deeper than the configured VerifyDepth is reported as not ok even when
            // the library accepted it; for example, depth 3 with VerifyDepth 2 gives a false
            // verdict.
            const bool verdict = ok != 0 && depth <= socket->Context().Options().VerifyDepth();
            return socket->Parent().VerifyPeer(certificate, verdict, depth,
                                               ossl::X509_STORE_CTX_get_error(storeContext))
                       ? 1
                       : 0;
        },
        0);
}

// SSLv23 and TLS 1.3 both map to the flexible table, and SetVersionOptions then narrows that table
// to the allowed versions.
const ossl::TMethodFunctions& MethodFunctions(V version) {
    switch (version) {
    case V::sslvSSLv2:
        return ossl::SSLv2Methods;
    case V::sslvSSLv3:
        return ossl::SSLv3Methods;
    case V::sslvTLSv1:
        return ossl::TLSv1Methods;
    case V::sslvTLSv1_1:
        return ossl::TLSv1_1Methods;
    case V::sslvTLSv1_2:
        return ossl::TLSv1_2Methods;
    case V::sslvSSLv23:
    case V::sslvTLSv1_3: // no fixed-version method exists; the flexible one is held to it by options
        break;
    }
    return ossl::SSLv23Methods;
}

// TLS 1.3 counts as available only when the flexible methods are loaded and the library version is
// high enough; any other version needs its own method table loaded.
bool VersionAvailable(V version) {
    if (version == V::sslvTLSv1_3)
        return ossl::SSLv23Methods.Available() && ossl::OpenSSL_version_num() >= FirstLibraryWithTLS13;
    return MethodFunctions(version).Available();
}

// The check ignores case, so a name such as "Client.PFX" is read as PKCS#12.
bool EndsWithPKCS12(const std::string& fileName) {
    const std::string lower = base::LowerCase(fileName);
    return lower.ends_with(".p12") || lower.ends_with(".pfx");
}

// The certificate and key of a PKCS#12 file, owned for the time of their use.
class TPKCS12Contents {
public:
    // Parses the whole file with the password. Whatever PKCS12_parse puts into the key,
    // certificate and chain is freed by the destructor, including after a failed parse.
    bool Load(const std::string& fileName, const std::string& password) {
        ossl::BIO* bio = ossl::BIO_new_file(fileName.c_str(), "rb");
        if (!bio)
            return false;
        ossl::PKCS12* p12 = ossl::d2i_PKCS12_bio(bio, nullptr);
        ossl::BIO_free(bio);
        if (!p12)
            return false;
        const bool parsed = ossl::PKCS12_parse(p12, password.c_str(), &FKey, &FCertificate, &FChain) == 1;
        ossl::PKCS12_free(p12);
        return parsed;
    }
    ~TPKCS12Contents() {
        if (FKey)
            ossl::EVP_PKEY_free(FKey);
        if (FCertificate)
            ossl::X509_free(FCertificate);
        if (FChain)
            ossl::OPENSSL_sk_pop_free(FChain, reinterpret_cast<ossl::TStackFree>(ossl::X509_free));
    }
    ossl::EVP_PKEY* Key() const { return FKey; }
    ossl::X509* Certificate() const { return FCertificate; }

private:
    ossl::EVP_PKEY* FKey = nullptr;
    ossl::X509* FCertificate = nullptr;
    ossl::STACK* FChain = nullptr;
};

} // namespace

// Loads the library before copying the options, so a load failure throws before anything else is
// set; no library context exists until InitContext runs.
TNetSSLContext::TNetSSLContext(TNetSSLCallbacks& parent, const TNetSSLOptions& options, bool verifyEvent,
                               bool statusEvent)
    : FParent(parent), FVerifyEvent(verifyEvent), FStatusEvent(statusEvent) {
    if (!ossl::LoadOpenSSLLibrary())
        throw ENetOSSLCouldNotLoadSSLLibrary();
    FOptions.Assign(options);
}

TNetSSLContext::~TNetSSLContext() {
    if (FContext)
        ossl::SSL_CTX_free(FContext);
}

// The mode must be settled first because ChooseMethod throws ENetOSSLModeNotSet when it is
// unassigned; a mode already chosen in the options wins over isServer.
void TNetSSLContext::InitContext(bool isServer) {
    if (FOptions.Mode() == TNetSSLMode::sslmUnassigned)
        FOptions.SetMode(isServer ? TNetSSLMode::sslmServer : TNetSSLMode::sslmClient);
    const ossl::SSL_METHOD* method = ChooseMethod();
    // The error queue is cleared so that it holds only what SSL_CTX_new reports.
    ossl::ERR_clear_error();
    FContext = ossl::SSL_CTX_new(method);
    if (!FContext)
        throw ENetOSSLCreatingContextError();
    SetVersionOptions();
    // Auto-retry lets reads and writes carry on past non-data records inside the library instead
    // of returning a retry code.
    ossl::SSL_CTX_ctrl(FContext, ossl::SSL_CTRL_MODE, ossl::SSL_MODE_AUTO_RETRY, nullptr);
    ossl::SSL_CTX_set_default_passwd_cb(FContext, PasswordCallback);
    // The password callback receives this context and reaches the parent's GetPassword through it.
    ossl::SSL_CTX_set_default_passwd_cb_userdata(FContext, this);
    ossl::SSL_CTX_set_default_verify_paths(FContext);
    // Files load after the password callback is installed, because an encrypted PEM key asks for
    // its password while it is being loaded.
    LoadFiles();
    if (FStatusEvent)
        ossl::SSL_CTX_set_info_callback(FContext, InfoCallback);
    // An empty cipher list in the options means DefaultCipherList is used; a list the library
    // rejects throws ENetOSSLSettingCipherError.
    const std::string& cipherList = FOptions.CipherList().empty() ? DefaultCipherList : FOptions.CipherList();
    if (ossl::SSL_CTX_set_cipher_list(FContext, cipherList.c_str()) <= 0)
        throw ENetOSSLSettingCipherError();
    SetVerification();
    // Only sslmServer gets the server session setup; sslmBoth does not.
    if (FOptions.Mode() == TNetSSLMode::sslmServer)
        SetServerSession();
}

// Takes the client, server or general method function from the version's table according to the
// mode. If a function is missing and no fallback applies, this ends in ENetOSSLGetMethodError.
const ossl::SSL_METHOD* TNetSSLContext::ChooseMethod() const {
    const V version = FOptions.Method();
    const ossl::TMethodFunctions& methods = MethodFunctions(version);
    // A library without the TLS 1.1 or 1.2 methods serves those requests with the TLS 1.0 ones.
    const bool fallsBack = version == V::sslvTLSv1_1 || version == V::sslvTLSv1_2;
    auto pick = [&](auto member) {
        auto function = methods.*member;
        // For example, TLS 1.2 in client mode with no loaded ClientMethod uses
        // TLSv1Methods.ClientMethod; SSLv3 with no function stays null.
        return function || !fallsBack ? function : ossl::TLSv1Methods.*member;
    };
    const ossl::SSL_METHOD* (*function)() = nullptr;
    switch (FOptions.Mode()) {
    case TNetSSLMode::sslmClient:
        function = pick(&ossl::TMethodFunctions::ClientMethod);
        break;
    case TNetSSLMode::sslmServer:
        function = pick(&ossl::TMethodFunctions::ServerMethod);
        break;
    case TNetSSLMode::sslmBoth:
        function = pick(&ossl::TMethodFunctions::Method);
        break;
    case TNetSSLMode::sslmUnassigned:
        throw ENetOSSLModeNotSet();
    }
    if (!function)
        throw ENetOSSLGetMethodError();
    return function();
}

void TNetSSLContext::SetVersionOptions() {
    struct TVersionOption {
        V Version;
        uint64_t NoOption;
    };
    static constexpr TVersionOption versionOptions[] = {
        {V::sslvSSLv2, ossl::SSL_OP_NO_SSLv2},     {V::sslvSSLv3, ossl::SSL_OP_NO_SSLv3},
        {V::sslvTLSv1, ossl::SSL_OP_NO_TLSv1},     {V::sslvTLSv1_1, ossl::SSL_OP_NO_TLSv1_1},
        {V::sslvTLSv1_2, ossl::SSL_OP_NO_TLSv1_2}, {V::sslvTLSv1_3, ossl::SSL_OP_NO_TLSv1_3},
    };
    for (const TVersionOption& option : versionOptions) {
        if (!VersionAvailable(option.Version))
            continue;
        if (!FOptions.SSLVersions().Contains(option.Version))
            ossl::SSL_CTX_set_options(FContext, option.NoOption);
        else if (FOptions.Method() == V::sslvSSLv23)
            ossl::SSL_CTX_clear_options(FContext, option.NoOption);
    }
}

void TNetSSLContext::LoadFiles() {
    // Each failure reports the library's first queued error, so none may be left from before.
    ossl::ERR_clear_error();
    if (!FOptions.RootCertFile().empty() || !FOptions.VerifyDirs().empty()) {
        // An empty setting is passed as null so that the library skips that location while still
        // loading the other.
        auto orNull = [](const std::string& text) { return text.empty() ? nullptr : text.c_str(); };
        if (ossl::SSL_CTX_load_verify_locations(FContext, orNull(FOptions.RootCertFile()),
                                                orNull(FOptions.VerifyDirs())) <= 0)
            throw ENetOSSLLoadingRootCertError();
    }
    if (!FOptions.CertFile().empty())
        LoadCertificate();
    if (!FOptions.KeyFile().empty())
        LoadKey();
    if (!FOptions.DHParamsFile().empty())
        LoadDHParams();
}

// A PKCS#12 file is opened with the parent's password, and only its certificate is used. Other
// files go through the chain loader when the library exports it, and otherwise through the single
// PEM certificate loader.
void TNetSSLContext::LoadCertificate() {
    const std::string& fileName = FOptions.CertFile();
    bool loaded;
    if (EndsWithPKCS12(fileName)) {
        TPKCS12Contents contents;
        loaded = contents.Load(fileName, FParent.GetPassword(false)) &&
                 ossl::SSL_CTX_use_certificate(FContext, contents.Certificate()) > 0;
    } else if (ossl::SSL_CTX_use_certificate_chain_file) {
        loaded = ossl::SSL_CTX_use_certificate_chain_file(FContext, fileName.c_str()) > 0;
    } else {
        loaded = ossl::SSL_CTX_use_certificate_file(FContext, fileName.c_str(), ossl::SSL_FILETYPE_PEM) > 0;
    }
    // An exception thrown by the password callback during loading is raised here, before the
    // general load error.
    RaisePendingCallbackError();
    if (!loaded)
        throw ENetOSSLLoadingCertError();
}

// A PKCS#12 file supplies its key through the parent's password; any other file is read as a PEM
// key, which may call PasswordCallback.
void TNetSSLContext::LoadKey() {
    const std::string& fileName = FOptions.KeyFile();
    bool loaded;
    if (EndsWithPKCS12(fileName)) {
        TPKCS12Contents contents;
        loaded = contents.Load(fileName, FParent.GetPassword(false)) &&
                 ossl::SSL_CTX_use_PrivateKey(FContext, contents.Key()) > 0;
    } else {
        loaded = ossl::SSL_CTX_use_PrivateKey_file(FContext, fileName.c_str(), ossl::SSL_FILETYPE_PEM) > 0;
    }
    // A failure inside the password callback is raised here, ahead of ENetOSSLLoadingKeyError.
    RaisePendingCallbackError();
    if (!loaded)
        throw ENetOSSLLoadingKeyError();
}

// A missing file, unreadable parameters and a refused setting all end in
// ENetOSSLLoadingDHParamsError; the BIO and the DH object are freed here in every case.
void TNetSSLContext::LoadDHParams() {
    ossl::BIO* bio = ossl::BIO_new_file(FOptions.DHParamsFile().c_str(), "r");
    ossl::DH* dh = bio ? ossl::PEM_read_bio_DHparams(bio, nullptr, nullptr, nullptr) : nullptr;
    if (bio)
        ossl::BIO_free(bio);
    const bool loaded = dh && ossl::SSL_CTX_ctrl(FContext, ossl::SSL_CTRL_SET_TMP_DH, 0, dh) > 0;
    if (dh)
        ossl::DH_free(dh);
    if (!loaded)
        throw ENetOSSLLoadingDHParamsError();
}

void TNetSSLContext::SetVerification() {
    const TNetSSLVerifyModeSet mode = FOptions.VerifyMode();
    // With an empty verify mode the context keeps the library's default and no VerifyCallback is
    // installed.
    if (mode.Empty())
        return;
    // The bits follow the library's verify flags: peer 1, fail-if-no-peer-cert 2, client-once 4.
    // For example, peer plus fail-if-no-peer-cert gives 3.
    int bits = 0;
    if (mode.Contains(TNetSSLVerifyMode::sslvrfPeer))
        bits |= 1;
    if (mode.Contains(TNetSSLVerifyMode::sslvrfFailIfNoPeerCert))
        bits |= 2;
    if (mode.Contains(TNetSSLVerifyMode::sslvrfClientOnce))
        bits |= 4;
    // VerifyCallback is installed only when the owner handles certificates; otherwise the
    // library's verdict alone decides.
    ossl::SSL_CTX_set_verify(FContext, bits, FVerifyEvent ? VerifyCallback : nullptr);
    ossl::SSL_CTX_set_verify_depth(FContext, FOptions.VerifyDepth());
}

void TNetSSLContext::SetServerSession() {
    // Sets a fixed session id context for the server's sessions.
    ossl::SSL_CTX_set_session_id_context(FContext, SessionIdContext, sizeof SessionIdContext);
    // The root certificate file also supplies the CA names sent to clients; if it cannot be read,
    // no list is set.
    if (!FOptions.RootCertFile().empty())
        if (ossl::STACK* names = ossl::SSL_load_client_CA_file(FOptions.RootCertFile().c_str()))
            ossl::SSL_CTX_set_client_CA_list(FContext, names);
}

} // namespace http
