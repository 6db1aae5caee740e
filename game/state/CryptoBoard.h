#pragma once

// The save cipher's pass-phrase and key. Z_AESCrypto inherits the board, so they stay
// Z_AESCrypto::PASSWORD and Z_AESCrypto::KEY. Never log either.

#include "game/state/Board.h"

#include <cstddef>
#include <string>
#include <string_view>

#define EF_CRYPTO_BOARD(X) \
    /* The built-in pass-phrase and its first 16 characters until the settings hand over another. */ \
    X(std::string, PASSWORD, std::string(CryptoBoard::kDefaultPassword)) \
    X(std::string, KEY, std::string(CryptoBoard::kDefaultPassword.substr(0, CryptoBoard::kKeyLength)))

struct CryptoBoard {
    static constexpr std::string_view kDefaultPassword = "k7p2m9q4w8n3x6v1b5t0r2j7h4f9z3";
    static constexpr std::size_t kKeyLength = 16;
    EF_CRYPTO_BOARD(EF_BOARD_FIELD)
    // Every field back to its start value.
    static void ResetBoard() { EF_CRYPTO_BOARD(EF_BOARD_RESET) }
};
