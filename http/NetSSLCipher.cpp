/*
 * Reads the name, description, key bits and protocol version of a session's agreed cipher from the
 * library, gives empty text or zero when no cipher is current, and joins them into one status
 * line.
 */
#include "http/NetSSLCipher.h"

#include "base/Format.h"
#include "base/Text.h"

namespace http {
namespace {

// The library may return null, and a std::string cannot be built from a null pointer.
std::string Text(const char* text) { return text ? text : ""; }

} // namespace

std::string TNetSSLCipher::Name() const { return FCipher ? Text(ossl::SSL_CIPHER_get_name(FCipher)) : ""; }

std::string TNetSSLCipher::Description() const {
    char text[256] = {};
    // The library ends the description with a line break.
    return FCipher ? base::Trim(Text(ossl::SSL_CIPHER_description(FCipher, text, sizeof text))) : "";
}

int TNetSSLCipher::Bits() const {
    int algorithmBits = 0;
    return FCipher ? ossl::SSL_CIPHER_get_bits(FCipher, &algorithmBits) : 0;
}

std::string TNetSSLCipher::Version() const {
    return FCipher ? Text(ossl::SSL_CIPHER_get_version(FCipher)) : "";
}

std::string TNetSSLCipher::StatusLine() const {
    return base::Format("Cipher: name = %s; description = %s; bits = %d; version = %s; ", Name(), Description(),
                        Bits(), Version());
}

} // namespace http
