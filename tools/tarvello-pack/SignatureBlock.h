#pragma once
// The block that closes the program file: a marker, the SHA-256 digest of every byte before the
// block, and zero padding to a 16-byte boundary. It follows the appended archive's end record,
// whose comment length does not cover it.
#include <string>

namespace tarvello_pack {

inline constexpr char kSignatureMarker[] = "TARVSIGN";

void AppendSignatureBlock(const std::string& path);

} // namespace tarvello_pack
