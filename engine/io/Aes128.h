#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

using AesKey128 = std::array<std::uint8_t, 16>;

// AES-128-CBC with PKCS#7 padding over raw bytes. Encryption fails only if the crypto library
// does (out of memory); decryption fails on a length that is not a whole number of blocks or on
// bad padding, which is how damaged input usually shows. Neither throws.
std::optional<std::string> Aes128CbcEncrypt(std::string_view plain, const AesKey128& key, const AesKey128& iv);
std::optional<std::string> Aes128CbcDecrypt(std::string_view cipher, const AesKey128& key, const AesKey128& iv);

}  // namespace engine
