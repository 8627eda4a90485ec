/*
 * Hashes a whole program file with SHA-256 through OpenSSL and appends the signature block to that
 * same file. AppendSignatureBlock opens the file once and hands the stream to DigestOf. DigestOf
 * reads from the start to the current end, so the digest covers only what lies before the block.
 */
#include "SignatureBlock.h"

#include "base/Exception.h"
#include "base/FileStream.h"

#include <array>
#include <memory>
#include <openssl/evp.h>

namespace tarvello_pack {
namespace {

using TDigest = std::array<unsigned char, 32>;

TDigest DigestOf(base::TStream& file) {
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1)
        throw base::Exception("SHA-256 is not available");
    std::array<unsigned char, 1 << 16> buffer{};
    // Rewinds first, whatever position the caller left, so every byte up to the current end is
    // hashed.
    file.SetPosition(0);
    for (int64_t got; (got = file.Read(buffer.data(), int64_t(buffer.size()))) > 0;)
        EVP_DigestUpdate(context.get(), buffer.data(), size_t(got));
    TDigest digest{};
    EVP_DigestFinal_ex(context.get(), digest.data(), nullptr);
    return digest;
}

} // namespace

void AppendSignatureBlock(const std::string& path) {
    base::TFileStream file(path, base::fmOpenReadWrite | base::fmShareExclusive);
    const TDigest digest = DigestOf(file);
    std::string block(kSignatureMarker);
    block.append(reinterpret_cast<const char*>(digest.data()), digest.size());
    const int64_t end = file.Size() + int64_t(block.size());
    // The outer modulo gives no padding when the end already falls on a boundary. A 1001-byte file
    // ends at 1041 with the 40-byte block, so 15 zero bytes follow; a 1000-byte file gets none.
    block.append(size_t((16 - end % 16) % 16), '\0');
    file.Seek(0, base::TSeekOrigin::soEnd);
    file.WriteBuffer(block.data(), int64_t(block.size()));
}

} // namespace tarvello_pack
