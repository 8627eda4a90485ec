/*
 * Uses OpenSSL to generate P-256 keys and X.509 certificates and writes each one as PEM files into
 * a folder. MakeTestCertificates first builds a self-signed CA. It then uses one shared server key
 * for the valid, expired and wrong-host certificates, each signed by the CA, and for a self-signed
 * certificate. The same key is written again in encrypted form. Any failing step throws
 * std::runtime_error through Check, and keys and certificates are held in unique_ptrs that free
 * them with OpenSSL's own functions.
 */
#include "tests/http_tls/TestCertificates.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace tlstest {
namespace {

using TKey = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using TCert = std::unique_ptr<X509, decltype(&X509_free)>;

void Check(bool ok, const char* what) {
    if (!ok)
        throw std::runtime_error(std::string("test certificates: ") + what);
}

TKey NewKey() {
    TKey key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    Check(key != nullptr, "key generation");
    return key;
}

// The context names both issuer and subject so that the "hash" form of the subject key identifier
// can read the subject's public key. The issuer is the certificate itself when it signs itself.
// The extension built here is freed once it has been added.
void AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    Check(extension != nullptr, "extension");
    X509_add_ext(cert, extension, -1);
    X509_EXTENSION_free(extension);
}

// Validity is given in seconds relative to now. The defaults make a certificate valid from one
// hour ago until one day ahead.
struct TCertOrder {
    std::string CommonName;
    bool IsCA = false;
    long ValidFromSeconds = -3600;
    long ValidToSeconds = 86400;
};

// Signs with issuerKey as issuerCert; a null issuerCert makes the certificate sign itself.
TCert NewCertificate(const TCertOrder& order, EVP_PKEY* key, X509* issuerCert, EVP_PKEY* issuerKey) {
    // A function-local counter gives each certificate made in this process a distinct serial
    // number, starting at 1.
    static long serial = 1;
    TCert cert(X509_new(), X509_free);
    // The value 2 stands for X.509 version 3, the version that allows extensions.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial++);
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), order.ValidFromSeconds);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), order.ValidToSeconds);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(order.CommonName.c_str()), -1, -1, 0);
    // With no issuer the certificate names itself as issuer, which makes it self-signed.
    X509* issuer = issuerCert ? issuerCert : cert.get();
    X509_set_issuer_name(cert.get(), X509_get_subject_name(issuer));
    // A CA certificate gets CA:TRUE and certificate-signing key usage, both marked critical, so
    // that a verifier accepts it as an issuer.
    if (order.IsCA) {
        AddExtension(cert.get(), issuer, NID_basic_constraints, "critical,CA:TRUE");
        AddExtension(cert.get(), issuer, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        // A leaf certificate gets a DNS subject alternative name copied from the common name, so
        // "localhost" becomes "DNS:localhost". Hostname checks read this name.
        AddExtension(cert.get(), issuer, NID_basic_constraints, "CA:FALSE");
        AddExtension(cert.get(), issuer, NID_subject_alt_name, ("DNS:" + order.CommonName).c_str());
    }
    AddExtension(cert.get(), issuer, NID_subject_key_identifier, "hash");
    // X509_sign returns the size of the signature, which is 0 or less on failure.
    Check(X509_sign(cert.get(), issuerKey, EVP_sha256()) > 0, "signing");
    return cert;
}

template <class Write>
void WritePem(const std::string& fileName, Write write) {
    std::unique_ptr<FILE, decltype(&fclose)> file(fopen(fileName.c_str(), "w"), fclose);
    Check(file != nullptr, "writing a file");
    // The PEM_write functions return 1 on success. The file is closed when the unique_ptr goes out
    // of scope, after the write.
    Check(write(file.get()) == 1, "writing PEM");
}

TCertificatePair Save(const std::string& folder, const std::string& stem, X509* cert, EVP_PKEY* key) {
    // For example, folder "/tmp/c" and stem "valid" give "/tmp/c/valid.crt" and
    // "/tmp/c/valid.key".
    TCertificatePair pair{folder + "/" + stem + ".crt", folder + "/" + stem + ".key"};
    WritePem(pair.CertFile, [&](FILE* f) { return PEM_write_X509(f, cert); });
    WritePem(pair.KeyFile,
             [&](FILE* f) { return PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr); });
    return pair;
}

} // namespace

TTestCertificates MakeTestCertificates(const std::string& folder) {
    TTestCertificates result;
    result.Folder = folder;
    TKey caKey = NewKey();
    TKey serverKey = NewKey();
    // The CA is valid from one hour ago until 30 days ahead (86400 × 30 = 2592000 seconds).
    TCert ca = NewCertificate({"Tarvello Test CA", true, -3600, 86400 * 30}, caKey.get(), nullptr, caKey.get());
    result.CAFile = Save(folder, "ca", ca.get(), caKey.get()).CertFile;

    // Every CA-signed certificate carries serverKey, so all the .key files written for them hold
    // the same key.
    auto signedByCA = [&](const TCertOrder& order, const std::string& stem) {
        TCert cert = NewCertificate(order, serverKey.get(), ca.get(), caKey.get());
        return Save(folder, stem, cert.get(), serverKey.get());
    };
    result.Valid = signedByCA({"localhost"}, "valid");
    // Valid from two days ago (-172800 s) until one day ago (-86400 s), so the certificate is
    // already expired at the time of the test.
    result.Expired = signedByCA({"localhost", false, -2 * 86400, -86400}, "expired");
    result.OtherHost = signedByCA({"other.invalid"}, "otherhost");
    result.KeyPassword = "s3cret";
    result.EncryptedKeyFile = folder + "/encrypted.key";
    // Writes serverKey again, encrypted with AES-128-CBC under KeyPassword.
    WritePem(result.EncryptedKeyFile, [&](FILE* f) {
        return PEM_write_PrivateKey(f, serverKey.get(), EVP_aes_128_cbc(), nullptr, 0, nullptr,
                                    const_cast<char*>(result.KeyPassword.c_str()));
    });
    // Uses the same serverKey both as the subject key and as the signing key, with no issuer
    // certificate.
    TCert selfSigned = NewCertificate({"localhost"}, serverKey.get(), nullptr, serverKey.get());
    result.SelfSigned = Save(folder, "selfsigned", selfSigned.get(), serverKey.get());
    return result;
}

} // namespace tlstest
