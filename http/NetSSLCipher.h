#pragma once
#include "http/OpenSSLBinding.h"

#include <string>

namespace http {

// The cipher a session agreed on.
class TNetSSLCipher {
public:
    explicit TNetSSLCipher(const ossl::SSL* ssl) : FCipher(ossl::SSL_get_current_cipher(ssl)) {}

    std::string Name() const;
    std::string Description() const;
    int Bits() const;
    std::string Version() const;
    // "Cipher: name = ...; description = ...; bits = ...; version = ...; "
    std::string StatusLine() const;

private:
    const ossl::SSL_CIPHER* FCipher;
};

} // namespace http
