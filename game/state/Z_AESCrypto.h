#pragma once

#include "game/state/CryptoBoard.h"

#include <optional>
#include <string>
#include <string_view>

// The save cipher: AES-128-CBC with PKCS#7, key and IV both the UTF-8 bytes of the first 16
// characters of the pass-phrase, the cipher text stored as Base64. The pass-phrase is a setting
// (save_passphrase); the start-up hands it over through SetPassword. Never log PASSWORD or KEY.
// PASSWORD, KEY, kDefaultPassword and kKeyLength are on CryptoBoard.
class Z_AESCrypto : public CryptoBoard {
public:
    // Takes a new pass-phrase and its KEY. One whose first 16 characters are not 16 ASCII
    // characters cannot key AES-128; it is refused (false) and the current one kept, so a broken
    // settings file never makes the progress files unreadable or unwritable.
    static bool SetPassword(std::string_view password);

    // Base64 of the cipher over the UTF-8 bytes of `plain`; nullopt only if the crypto library
    // fails, in which case the caller must not overwrite the file.
    static std::optional<std::string> AESEncrypt128(std::string_view plain);
    // The deciphered bytes as UTF-8 text; nullopt for text that is not Base64 of a cipher made
    // under this pass-phrase (damaged or foreign files).
    static std::optional<std::string> AESDecrypt128(std::string_view encrypt);
};
