/*
 * Loads the crypto and TLS libraries at run time and binds their functions into the header's
 * pointers. A single process-wide TBinding does the work under its own lock: it opens the crypto
 * library and then the TLS library, trying each file name in turn with the prefix in front. It
 * then fetches every listed symbol, falling back to an alternative name, and runs the library's
 * initialisation. The same two symbol lists drive both fetching and clearing, so a pointer left
 * off a list is neither bound nor emptied. The free functions forward to that binding under its
 * lock; the three callback locks are separate statics.
 */
#include "http/OpenSSLBinding.h"

#include "base/Format.h"
#include "platform/Modules.h"

#include <mutex>

namespace http::ossl {
namespace {

// The present soname first, then the older ones that offer the same interface.
const std::vector<std::string> CryptoLibraryNames = {"libcrypto.so.3", "libcrypto.so.1.1"};
// Tried in order after the crypto library is open; the first file that opens is kept.
const std::vector<std::string> TLSLibraryNames = {"libssl.so.3", "libssl.so.1.1"};

// A Required symbol missing under both its names is added to Failures and fails the load; an
// Optional one just leaves its pointer empty.
enum class TNeed { Required, Optional };

// One entry of a symbol list: the name to look up, whether the load needs it, and an optional
// fallback name.
struct TSymbol {
    const char* Name;
    TNeed Need;
    // Tried when the library lacks Name: the same function under the name the present library uses.
    const char* AltName = nullptr;
};

// Short aliases so that the symbol lists below read as "Required" and "Optional".
constexpr TNeed Required = TNeed::Required;
constexpr TNeed Optional = TNeed::Optional;

// Several functions of the older interface are gone from the present library; each is bound to
// its present-day equivalent (the alternative names below), or is not bound at all where the
// library now does the work itself:
// - library init, error strings, add-all ciphers/digests: OPENSSL_init_ssl / OPENSSL_init_crypto;
// - the locking callback and CRYPTO_num_locks: the library has had its own locks since 1.1.0;
// - RAND_screen: there is no screen to seed from here, the library seeds itself;
// - the clean-up calls (RAND_cleanup, EVP_cleanup, ERR_free_strings, ERR_remove_thread_state,
//   CRYPTO_cleanup_all_ex_data, SSL_COMP_free_compression_methods): the library cleans up at
//   process exit by itself; calling them is a no-op there, so unloading skips them;
// - SSLeay: OpenSSL_version_num; SSL_get_peer_certificate: SSL_get1_peer_certificate;
// - SSLv23_*_method: TLS_*_method; SSL_CTX_ctrl with the option commands: SSL_CTX_set_options
//   and SSL_CTX_clear_options.
// Only the functions that this system calls are fetched; the crypto library's hash, HMAC, cipher,
// ASN.1 and stack services beyond those have no user here.
template <class Visit>
void ForEachTLSFunction(Visit&& visit) {
    // Each visit pairs a header pointer with its symbol; Fetch fills the pointer and Unload
    // empties it through this same list.
    visit(SSL_CTX_set_cipher_list, TSymbol{"SSL_CTX_set_cipher_list", Required});
    visit(SSL_CTX_new, TSymbol{"SSL_CTX_new", Required});
    visit(SSL_CTX_free, TSymbol{"SSL_CTX_free", Required});
    visit(SSL_set_fd, TSymbol{"SSL_set_fd", Required});
    visit(SSL_CTX_use_PrivateKey_file, TSymbol{"SSL_CTX_use_PrivateKey_file", Required});
    visit(SSL_CTX_use_PrivateKey, TSymbol{"SSL_CTX_use_PrivateKey", Required});
    visit(SSL_CTX_use_certificate, TSymbol{"SSL_CTX_use_certificate", Required});
    visit(SSL_CTX_use_certificate_file, TSymbol{"SSL_CTX_use_certificate_file", Required});
    visit(SSL_state_string_long, TSymbol{"SSL_state_string_long", Required});
    visit(SSL_alert_desc_string_long, TSymbol{"SSL_alert_desc_string_long", Required});
    visit(SSL_alert_type_string_long, TSymbol{"SSL_alert_type_string_long", Required});
    // Looked up under the old name first; on a library without it, the pointer is bound to
    // SSL_get1_peer_certificate, and a failure is still reported as "SSL_get_peer_certificate".
    visit(SSL_get_peer_certificate,
          TSymbol{"SSL_get_peer_certificate", Required, "SSL_get1_peer_certificate"});
    visit(SSL_CTX_set_verify, TSymbol{"SSL_CTX_set_verify", Required});
    visit(SSL_CTX_set_verify_depth, TSymbol{"SSL_CTX_set_verify_depth", Required});
    visit(SSL_CTX_set_default_passwd_cb, TSymbol{"SSL_CTX_set_default_passwd_cb", Required});
    visit(SSL_CTX_set_default_passwd_cb_userdata, TSymbol{"SSL_CTX_set_default_passwd_cb_userdata", Required});
    visit(SSL_CTX_check_private_key, TSymbol{"SSL_CTX_check_private_key", Required});
    visit(SSL_new, TSymbol{"SSL_new", Required});
    visit(SSL_free, TSymbol{"SSL_free", Required});
    visit(SSL_accept, TSymbol{"SSL_accept", Required});
    visit(SSL_connect, TSymbol{"SSL_connect", Required});
    visit(SSL_read, TSymbol{"SSL_read", Required});
    visit(SSL_write, TSymbol{"SSL_write", Required});
    visit(SSL_ctrl, TSymbol{"SSL_ctrl", Required});
    visit(SSL_CTX_ctrl, TSymbol{"SSL_CTX_ctrl", Required});
    visit(SSL_get_error, TSymbol{"SSL_get_error", Required});
    visit(SSL_shutdown, TSymbol{"SSL_shutdown", Required});
    visit(SSL_CTX_load_verify_locations, TSymbol{"SSL_CTX_load_verify_locations", Required});
    visit(SSL_load_client_CA_file, TSymbol{"SSL_load_client_CA_file", Required});
    visit(SSL_CTX_set_client_CA_list, TSymbol{"SSL_CTX_set_client_CA_list", Required});
    visit(SSL_CTX_set_default_verify_paths, TSymbol{"SSL_CTX_set_default_verify_paths", Required});
    visit(SSL_CTX_set_session_id_context, TSymbol{"SSL_CTX_set_session_id_context", Required});
    visit(SSL_CIPHER_description, TSymbol{"SSL_CIPHER_description", Required});
    visit(SSL_get_current_cipher, TSymbol{"SSL_get_current_cipher", Required});
    visit(SSL_CIPHER_get_name, TSymbol{"SSL_CIPHER_get_name", Required});
    visit(SSL_CIPHER_get_version, TSymbol{"SSL_CIPHER_get_version", Required});
    visit(SSL_CIPHER_get_bits, TSymbol{"SSL_CIPHER_get_bits", Required});
    visit(SSL_CTX_set_options, TSymbol{"SSL_CTX_set_options", Required});
    visit(SSL_CTX_clear_options, TSymbol{"SSL_CTX_clear_options", Required});
    visit(SSL_CTX_set_info_callback, TSymbol{"SSL_CTX_set_info_callback", Required});
    visit(SSL_set1_host, TSymbol{"SSL_set1_host", Required});
    visit(SSL_get_verify_result, TSymbol{"SSL_get_verify_result", Required});
    visit(OPENSSL_init_ssl, TSymbol{"OPENSSL_init_ssl", Required});
    visit(SSL_CTX_use_certificate_chain_file, TSymbol{"SSL_CTX_use_certificate_chain_file", Optional});
    visit(SSL_pending, TSymbol{"SSL_pending", Optional});
    visit(SSL_peek, TSymbol{"SSL_peek", Optional});
    visit(SSL_set_ex_data, TSymbol{"SSL_set_ex_data", Optional});
    visit(SSL_get_ex_data, TSymbol{"SSL_get_ex_data", Optional});
    visit(SSL_get_ex_data_X509_STORE_CTX_idx, TSymbol{"SSL_get_ex_data_X509_STORE_CTX_idx", Optional});
    // SSLv2 and SSLv3 are gone from the present library; their pointers stay empty.
    visit(SSLv2Methods.Method, TSymbol{"SSLv2_method", Optional});
    visit(SSLv2Methods.ServerMethod, TSymbol{"SSLv2_server_method", Optional});
    visit(SSLv2Methods.ClientMethod, TSymbol{"SSLv2_client_method", Optional});
    visit(SSLv3Methods.Method, TSymbol{"SSLv3_method", Optional});
    visit(SSLv3Methods.ServerMethod, TSymbol{"SSLv3_server_method", Optional});
    visit(SSLv3Methods.ClientMethod, TSymbol{"SSLv3_client_method", Optional});
    // These three are the only method entries with a fallback, so on a library without the SSLv23
    // names, SSLv23Methods binds the TLS_* functions and stays Available.
    visit(SSLv23Methods.Method, TSymbol{"SSLv23_method", Optional, "TLS_method"});
    visit(SSLv23Methods.ServerMethod, TSymbol{"SSLv23_server_method", Optional, "TLS_server_method"});
    visit(SSLv23Methods.ClientMethod, TSymbol{"SSLv23_client_method", Optional, "TLS_client_method"});
    visit(TLSv1Methods.Method, TSymbol{"TLSv1_method", Optional});
    visit(TLSv1Methods.ServerMethod, TSymbol{"TLSv1_server_method", Optional});
    visit(TLSv1Methods.ClientMethod, TSymbol{"TLSv1_client_method", Optional});
    visit(TLSv1_1Methods.Method, TSymbol{"TLSv1_1_method", Optional});
    visit(TLSv1_1Methods.ServerMethod, TSymbol{"TLSv1_1_server_method", Optional});
    visit(TLSv1_1Methods.ClientMethod, TSymbol{"TLSv1_1_client_method", Optional});
    visit(TLSv1_2Methods.Method, TSymbol{"TLSv1_2_method", Optional});
    visit(TLSv1_2Methods.ServerMethod, TSymbol{"TLSv1_2_server_method", Optional});
    visit(TLSv1_2Methods.ClientMethod, TSymbol{"TLSv1_2_client_method", Optional});
}

// The same pattern for the crypto library, fetched from the Crypto module after the TLS list.
template <class Visit>
void ForEachCryptoFunction(Visit&& visit) {
    visit(ERR_get_error, TSymbol{"ERR_get_error", Required});
    visit(ERR_error_string_n, TSymbol{"ERR_error_string_n", Required});
    visit(ERR_clear_error, TSymbol{"ERR_clear_error", Required});
    // SSLeay is tried first and OpenSSL_version_num second; if both are missing, the failure is
    // listed as "SSLeay".
    visit(OpenSSL_version_num, TSymbol{"SSLeay", Required, "OpenSSL_version_num"});
    visit(OPENSSL_init_crypto, TSymbol{"OPENSSL_init_crypto", Required});
    visit(X509_get_subject_name, TSymbol{"X509_get_subject_name", Required});
    visit(X509_get_issuer_name, TSymbol{"X509_get_issuer_name", Required});
    visit(X509_NAME_oneline, TSymbol{"X509_NAME_oneline", Required});
    visit(X509_free, TSymbol{"X509_free", Required});
    visit(X509_STORE_CTX_get_current_cert, TSymbol{"X509_STORE_CTX_get_current_cert", Required});
    visit(X509_STORE_CTX_get_error, TSymbol{"X509_STORE_CTX_get_error", Required});
    visit(X509_STORE_CTX_get_error_depth, TSymbol{"X509_STORE_CTX_get_error_depth", Required});
    visit(X509_STORE_CTX_get_ex_data, TSymbol{"X509_STORE_CTX_get_ex_data", Required});
    visit(X509_verify_cert_error_string, TSymbol{"X509_verify_cert_error_string", Required});
    visit(BIO_new_file, TSymbol{"BIO_new_file", Required});
    visit(BIO_free, TSymbol{"BIO_free", Required});
    visit(d2i_PKCS12_bio, TSymbol{"d2i_PKCS12_bio", Required});
    visit(PKCS12_parse, TSymbol{"PKCS12_parse", Required});
    visit(PKCS12_free, TSymbol{"PKCS12_free", Required});
    visit(EVP_PKEY_free, TSymbol{"EVP_PKEY_free", Required});
    // Bound under OPENSSL_sk_pop_free, or under sk_pop_free when the library only has that name.
    visit(OPENSSL_sk_pop_free, TSymbol{"OPENSSL_sk_pop_free", Required, "sk_pop_free"});
    visit(PEM_read_bio_DHparams, TSymbol{"PEM_read_bio_DHparams", Required});
    visit(DH_free, TSymbol{"DH_free", Required});
}

// The single loader state behind every public function; Prefix goes in front of each file name
// tried, and Failures holds what went wrong during the latest Load.
struct TBinding {
    platform::TCriticalSection Lock; // guards the "loaded" flag and everything below
    platform::TModule Crypto;
    platform::TModule TLS;
    std::string Prefix;
    std::vector<std::string> Failures;
    bool Loaded = false;

    // Runs at static destruction and releases both modules at process exit.
    ~TBinding() { Unload(); }

    // Opens the first loadable name from the list into module and returns whether one opened.
    bool LoadModule(platform::TModule& module, const std::vector<std::string>& names) {
        // A module opened by an earlier attempt is kept, so a retry after a failed TLS load reuses
        // the open crypto library, and a changed Prefix does not reach it.
        if (module)
            return true;
        for (const std::string& name : names) {
            // Each failed attempt is replaced by the next name's attempt.
            module = platform::TModule(Prefix + name);
            if (module)
                return true;
        }
        // Only the first name is reported, though every name was tried; with prefix "/opt/ssl/"
        // this reads "Failed to load /opt/ssl/libcrypto.so.3.".
        Failures.push_back(base::Format("Failed to load %s.", Prefix + names.front()));
        return false;
    }

    // Looks up every symbol of one list in module and stores each address in its pointer,
    // converted to that pointer's own type.
    void Fetch(const platform::TModule& module, auto forEach) {
        forEach([&](auto& slot, const TSymbol& symbol) {
            void* address = module.Proc(symbol.Name);
            // The fallback is tried only when the primary name is absent.
            if (!address && symbol.AltName)
                address = module.Proc(symbol.AltName);
            slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(address);
            // The primary name is what gets recorded, even when a fallback was also tried.
            if (!address && symbol.Need == Required)
                Failures.emplace_back(symbol.Name);
        });
    }

    // Holds the lock for the whole load, so a second caller waits and then sees Loaded already
    // set.
    bool Load() {
        std::lock_guard guard(Lock);
        if (Loaded)
            return true;
        // Each attempt reports only its own problems.
        Failures.clear();
        // Crypto is opened before TLS; if crypto fails, TLS is not tried at all.
        if (!LoadModule(Crypto, CryptoLibraryNames) || !LoadModule(TLS, TLSLibraryNames))
            return false;
        // Both lists are fetched before Failures is checked, so one attempt reports every missing
        // function at once.
        Fetch(TLS, [](auto visit) { ForEachTLSFunction(visit); });
        Fetch(Crypto, [](auto visit) { ForEachCryptoFunction(visit); });
        // On failure, Loaded stays false and the pointers filled so far keep their values until
        // Unload.
        if (!Failures.empty())
            return false;
        // Ciphers, digests and crypto error strings are set up before the TLS initialisation.
        OPENSSL_init_crypto(OPENSSL_INIT_ADD_ALL_CIPHERS | OPENSSL_INIT_ADD_ALL_DIGESTS |
                                OPENSSL_INIT_LOAD_CRYPTO_STRINGS,
                            nullptr);
        // A result of zero or less is recorded as "OPENSSL_init_ssl", and the binding is not
        // marked loaded.
        if (OPENSSL_init_ssl(OPENSSL_INIT_LOAD_SSL_STRINGS | OPENSSL_INIT_LOAD_CRYPTO_STRINGS, nullptr) <= 0) {
            Failures.emplace_back("OPENSSL_init_ssl");
            return false;
        }
        Loaded = true;
        return true;
    }

    // Closes the TLS module before the crypto module, then empties every listed pointer, so the
    // next Load starts from scratch; Prefix and Failures are left as they are.
    void Unload() {
        std::lock_guard guard(Lock);
        TLS.Reset();
        Crypto.Reset();
        // Optional pointers are cleared too, and so are the method tables' members.
        auto clear = [](auto& slot, const TSymbol&) { slot = nullptr; };
        ForEachTLSFunction(clear);
        ForEachCryptoFunction(clear);
        Loaded = false;
    }
};

// A function-local static, built on first use with thread-safe initialisation and destroyed at
// exit.
TBinding& Binding() {
    static TBinding binding;
    return binding;
}

} // namespace

bool LoadOpenSSLLibrary() { return Binding().Load(); }

void UnloadOpenSSLLibrary() { Binding().Unload(); }

// Read under the lock, so a caller never sees the flag while a load or unload is under way.
bool OpenSSLLoaded() {
    std::lock_guard guard(Binding().Lock);
    return Binding().Loaded;
}

// Returns a copy made under the lock, so it stays valid while another thread loads.
std::vector<std::string> WhichFailedToLoad() {
    std::lock_guard guard(Binding().Lock);
    return Binding().Failures;
}

// Takes effect only for a module that is not open yet; after a successful load it applies once
// UnloadOpenSSLLibrary has run.
void SetOpenSSLLibraryPrefix(std::string prefix) {
    std::lock_guard guard(Binding().Lock);
    Binding().Prefix = std::move(prefix);
}

std::string OpenSSLLibraryPrefix() {
    std::lock_guard guard(Binding().Lock);
    return Binding().Prefix;
}

// Returns empty text before the library is loaded, when the pointer is still empty.
std::string OpenSSLErrorString(unsigned long code) {
    if (!ERR_error_string_n)
        return {};
    // 161 bytes hold at most 160 characters plus the terminating null.
    char text[161] = {};
    ERR_error_string_n(code, text, sizeof text);
    return text;
}

// Each callback lock is its own function-local static, separate from the binding's lock.
platform::TCriticalSection& PasswordCallbackLock() {
    static platform::TCriticalSection lock;
    return lock;
}

platform::TCriticalSection& StatusCallbackLock() {
    static platform::TCriticalSection lock;
    return lock;
}

platform::TCriticalSection& VerifyCallbackLock() {
    static platform::TCriticalSection lock;
    return lock;
}

} // namespace http::ossl
