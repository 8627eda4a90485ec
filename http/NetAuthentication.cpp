#include "http/NetAuthentication.h"

#include <algorithm>
#include <cstdint>

namespace http {

using base::AnsiString;

AnsiString TNetBasicAuthentication::Authentication() {
    return "Basic " + EncodeBase64(Username + ":" + Password);
}

AnsiString EncodeBase64(std::string_view bytes) {
    static constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    AnsiString text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t count = std::min<size_t>(3, bytes.size() - i);
        uint32_t group = 0;
        for (size_t j = 0; j < 3; ++j)
            group = group << 8 | (j < count ? static_cast<unsigned char>(bytes[i + j]) : 0u);
        for (size_t j = 0; j < 4; ++j)
            text += j <= count ? Alphabet[(group >> (18 - 6 * j)) & 0x3F] : '=';
    }
    return text;
}

AnsiString AuthorizationValue(std::unique_ptr<TNetAuthentication>& authentication, bool basicAuthentication,
                              const AnsiString& username, const AnsiString& password) {
    if (!authentication && basicAuthentication) {
        authentication = std::make_unique<TNetBasicAuthentication>();
        authentication->Username = username;
        authentication->Password = password;
    }
    return authentication ? authentication->Authentication() : AnsiString();
}

} // namespace http
