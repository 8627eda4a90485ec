#pragma once
// The binding layer: the crypto and TLS libraries are loaded at run time by file name and their
// functions are fetched by name into the pointers below, so that the program never links them.
// Every pointer stays empty until the libraries are loaded; an optional function that the library
// lacks stays empty for good and is tested before each use.
#include "platform/Threads.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace http::ossl {

// The library's own objects are opaque to us.
struct SSL;
struct SSL_CTX;
struct SSL_METHOD;
struct SSL_CIPHER;
struct X509;
struct X509_NAME;
struct X509_STORE_CTX;
struct EVP_PKEY;
struct BIO;
struct PKCS12;
struct DH;
struct STACK;

using TPasswordCallback = int (*)(char* buffer, int size, int rwFlag, void* userData);
using TInfoCallback = void (*)(const SSL* ssl, int where, int ret);
using TVerifyCallback = int (*)(int ok, X509_STORE_CTX* storeContext);
using TStackFree = void (*)(void*);

// Numbers of the library's interface that we use.
constexpr int SSL_ERROR_NONE = 0;
constexpr int SSL_ERROR_SSL = 1;
constexpr int SSL_ERROR_WANT_READ = 2;
constexpr int SSL_ERROR_WANT_WRITE = 3;
constexpr int SSL_ERROR_SYSCALL = 5;
constexpr int SSL_ERROR_ZERO_RETURN = 6;

constexpr uint64_t SSL_OP_NO_SSLv2 = 0x01000000;
constexpr uint64_t SSL_OP_NO_SSLv3 = 0x02000000;
constexpr uint64_t SSL_OP_NO_TLSv1 = 0x04000000;
constexpr uint64_t SSL_OP_NO_TLSv1_1 = 0x10000000;
constexpr uint64_t SSL_OP_NO_TLSv1_2 = 0x08000000;
constexpr uint64_t SSL_OP_NO_TLSv1_3 = 0x20000000;

constexpr int SSL_CTRL_SET_TMP_DH = 3;
constexpr int SSL_CTRL_MODE = 33;
constexpr int SSL_CTRL_CLEAR_MODE = 78;
constexpr int SSL_CTRL_SET_TLSEXT_HOSTNAME = 55;
constexpr long SSL_MODE_AUTO_RETRY = 4;
constexpr long TLSEXT_NAMETYPE_host_name = 0;
constexpr int SSL_FILETYPE_PEM = 1;
constexpr long X509_V_OK = 0;

constexpr int SSL_CB_ALERT = 0x4000;
constexpr int SSL_CB_READ = 0x04;
constexpr int SSL_CB_WRITE = 0x08;

constexpr uint64_t OPENSSL_INIT_LOAD_CRYPTO_STRINGS = 0x00000002;
constexpr uint64_t OPENSSL_INIT_ADD_ALL_CIPHERS = 0x00000004;
constexpr uint64_t OPENSSL_INIT_ADD_ALL_DIGESTS = 0x00000008;
constexpr uint64_t OPENSSL_INIT_LOAD_SSL_STRINGS = 0x00200000;

// The TLS library.
inline int (*SSL_CTX_set_cipher_list)(SSL_CTX*, const char*);
inline SSL_CTX* (*SSL_CTX_new)(const SSL_METHOD*);
inline void (*SSL_CTX_free)(SSL_CTX*);
inline int (*SSL_set_fd)(SSL*, int);
inline int (*SSL_CTX_use_PrivateKey_file)(SSL_CTX*, const char*, int);
inline int (*SSL_CTX_use_PrivateKey)(SSL_CTX*, EVP_PKEY*);
inline int (*SSL_CTX_use_certificate)(SSL_CTX*, X509*);
inline int (*SSL_CTX_use_certificate_file)(SSL_CTX*, const char*, int);
inline const char* (*SSL_state_string_long)(const SSL*);
inline const char* (*SSL_alert_desc_string_long)(int);
inline const char* (*SSL_alert_type_string_long)(int);
inline X509* (*SSL_get_peer_certificate)(const SSL*);
inline void (*SSL_CTX_set_verify)(SSL_CTX*, int, TVerifyCallback);
inline void (*SSL_CTX_set_verify_depth)(SSL_CTX*, int);
inline void (*SSL_CTX_set_default_passwd_cb)(SSL_CTX*, TPasswordCallback);
inline void (*SSL_CTX_set_default_passwd_cb_userdata)(SSL_CTX*, void*);
inline int (*SSL_CTX_check_private_key)(const SSL_CTX*);
inline SSL* (*SSL_new)(SSL_CTX*);
inline void (*SSL_free)(SSL*);
inline int (*SSL_accept)(SSL*);
inline int (*SSL_connect)(SSL*);
inline int (*SSL_read)(SSL*, void*, int);
inline int (*SSL_write)(SSL*, const void*, int);
inline long (*SSL_ctrl)(SSL*, int, long, void*);
inline long (*SSL_CTX_ctrl)(SSL_CTX*, int, long, void*);
inline int (*SSL_get_error)(const SSL*, int);
inline int (*SSL_shutdown)(SSL*);
inline int (*SSL_CTX_load_verify_locations)(SSL_CTX*, const char*, const char*);
inline STACK* (*SSL_load_client_CA_file)(const char*);
inline void (*SSL_CTX_set_client_CA_list)(SSL_CTX*, STACK*);
inline int (*SSL_CTX_set_default_verify_paths)(SSL_CTX*);
inline int (*SSL_CTX_set_session_id_context)(SSL_CTX*, const unsigned char*, unsigned int);
inline char* (*SSL_CIPHER_description)(const SSL_CIPHER*, char*, int);
inline const SSL_CIPHER* (*SSL_get_current_cipher)(const SSL*);
inline const char* (*SSL_CIPHER_get_name)(const SSL_CIPHER*);
inline const char* (*SSL_CIPHER_get_version)(const SSL_CIPHER*);
inline int (*SSL_CIPHER_get_bits)(const SSL_CIPHER*, int*);
// Options were set through SSL_CTX_ctrl once; the present library has functions for them.
inline uint64_t (*SSL_CTX_set_options)(SSL_CTX*, uint64_t);
inline uint64_t (*SSL_CTX_clear_options)(SSL_CTX*, uint64_t);
inline void (*SSL_CTX_set_info_callback)(SSL_CTX*, TInfoCallback);
inline int (*SSL_set1_host)(SSL*, const char*);
inline long (*SSL_get_verify_result)(const SSL*);
// Replaces both the library initialisation and the loading of its error strings.
inline int (*OPENSSL_init_ssl)(uint64_t, const void*);
// Optional.
inline int (*SSL_CTX_use_certificate_chain_file)(SSL_CTX*, const char*);
inline int (*SSL_pending)(const SSL*);
inline int (*SSL_peek)(SSL*, void*, int);
inline int (*SSL_set_ex_data)(SSL*, int, void*);
inline void* (*SSL_get_ex_data)(const SSL*, int);

// The method functions, all optional; a protocol version is available when its three were found.
struct TMethodFunctions {
    const SSL_METHOD* (*Method)();
    const SSL_METHOD* (*ServerMethod)();
    const SSL_METHOD* (*ClientMethod)();
    bool Available() const { return Method && ServerMethod && ClientMethod; }
};
inline TMethodFunctions SSLv2Methods;
inline TMethodFunctions SSLv3Methods;
inline TMethodFunctions SSLv23Methods;
inline TMethodFunctions TLSv1Methods;
inline TMethodFunctions TLSv1_1Methods;
inline TMethodFunctions TLSv1_2Methods;

// The crypto library.
inline unsigned long (*ERR_get_error)();
inline void (*ERR_error_string_n)(unsigned long, char*, size_t);
inline void (*ERR_clear_error)();
inline unsigned long (*OpenSSL_version_num)();
// Replaces the add-all-ciphers and add-all-digests functions.
inline int (*OPENSSL_init_crypto)(uint64_t, const void*);
inline X509_NAME* (*X509_get_subject_name)(const X509*);
inline X509_NAME* (*X509_get_issuer_name)(const X509*);
inline char* (*X509_NAME_oneline)(const X509_NAME*, char*, int);
inline void (*X509_free)(X509*);
inline X509* (*X509_STORE_CTX_get_current_cert)(const X509_STORE_CTX*);
inline int (*X509_STORE_CTX_get_error)(const X509_STORE_CTX*);
inline int (*X509_STORE_CTX_get_error_depth)(const X509_STORE_CTX*);
inline void* (*X509_STORE_CTX_get_ex_data)(const X509_STORE_CTX*, int);
inline int (*SSL_get_ex_data_X509_STORE_CTX_idx)();
inline const char* (*X509_verify_cert_error_string)(long);
inline BIO* (*BIO_new_file)(const char*, const char*);
inline int (*BIO_free)(BIO*);
inline PKCS12* (*d2i_PKCS12_bio)(BIO*, PKCS12**);
inline int (*PKCS12_parse)(PKCS12*, const char*, EVP_PKEY**, X509**, STACK**);
inline void (*PKCS12_free)(PKCS12*);
inline void (*EVP_PKEY_free)(EVP_PKEY*);
inline void (*OPENSSL_sk_pop_free)(STACK*, TStackFree);
inline DH* (*PEM_read_bio_DHparams)(BIO*, DH**, TPasswordCallback, void*);
inline void (*DH_free)(DH*);

// Loads both libraries and fetches their functions, once per process; returns whether every
// required function is there. Safe to call from any thread.
bool LoadOpenSSLLibrary();
// Releases both libraries (TLS library first) and empties every pointer; the next use loads anew.
void UnloadOpenSSLLibrary();
bool OpenSSLLoaded();
// What went wrong at the last load: "Failed to load <file>." lines and missing function names.
std::vector<std::string> WhichFailedToLoad();
// Text put in front of the library file names ("" asks the loader by bare name, "/opt/ssl/" asks
// that folder).
void SetOpenSSLLibraryPrefix(std::string prefix);
std::string OpenSSLLibraryPrefix();

// The library's text for an error code, at most 160 characters.
std::string OpenSSLErrorString(unsigned long code);

// The password, status and verify callbacks each run under their own lock.
platform::TCriticalSection& PasswordCallbackLock();
platform::TCriticalSection& StatusCallbackLock();
platform::TCriticalSection& VerifyCallbackLock();

} // namespace http::ossl
