/*
 * Wraps a certificate pointer, frees it on destruction only when owned, and gives its subject and
 * issuer names as one line of text.
 */
#include "http/NetX509.h"

namespace http {
namespace {

std::string OneLine(const ossl::X509_NAME* name) {
    char text[512] = {};
    // Empty text when the name is null or X509_NAME_oneline returns null; otherwise the text
    // written into the 512-byte buffer.
    return name && ossl::X509_NAME_oneline(name, text, sizeof text) ? text : "";
}

} // namespace

TNetX509::~TNetX509() {
    if (FOwned && FCertificate)
        ossl::X509_free(FCertificate);
}

std::string TNetX509::Subject() const { return OneLine(ossl::X509_get_subject_name(FCertificate)); }

std::string TNetX509::Issuer() const { return OneLine(ossl::X509_get_issuer_name(FCertificate)); }

} // namespace http
