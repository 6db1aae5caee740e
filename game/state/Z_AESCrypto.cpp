/*
 * Turns save text into Base64 cipher text and back, keyed by the KEY that SetPassword replaces.
 * Encrypting ciphers first and encodes last; decrypting undoes the two in reverse, and a failed
 * step ends either call with nullopt.
 */
#include "game/state/Z_AESCrypto.h"

#include "engine/io/Aes128.h"
#include "engine/io/Base64.h"

#include <algorithm>

namespace {

engine::AesKey128 KeyBytes() {
    engine::AesKey128 key{};
    // The smaller size bounds the copy: a shorter KEY leaves zero bytes at the end, a longer one
    // is cut.
    std::copy_n(Z_AESCrypto::KEY.begin(), std::min(Z_AESCrypto::KEY.size(), key.size()), key.begin());
    return key;
}

}  // namespace

bool Z_AESCrypto::SetPassword(std::string_view password) {
    if (password.size() < kKeyLength) return false;
    std::string_view key = password.substr(0, kKeyLength);
    // Sixteen characters are sixteen UTF-8 bytes only when they are all ASCII.
    if (!std::all_of(key.begin(), key.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        return false;
    }
    // Written only after both checks, so a refusal leaves PASSWORD and KEY still matching.
    PASSWORD = std::string(password);
    KEY = std::string(key);
    return true;
}

std::optional<std::string> Z_AESCrypto::AESEncrypt128(std::string_view plain) {
    const engine::AesKey128 key = KeyBytes();
    std::optional<std::string> cipher = engine::Aes128CbcEncrypt(plain, key, key);
    if (!cipher) return std::nullopt;
    return engine::Base64Encode(*cipher);
}

std::optional<std::string> Z_AESCrypto::AESDecrypt128(std::string_view encrypt) {
    std::optional<std::string> cipher = engine::Base64Decode(encrypt);
    if (!cipher) return std::nullopt;
    const engine::AesKey128 key = KeyBytes();
    return engine::Aes128CbcDecrypt(*cipher, key, key);
}
