#pragma once

// The charge shield's shared fields, read by the unit's damage intake and by enemies, void zones
// and traps. C_Battle_AllyUnit_Shield inherits the board, so they stay
// C_Battle_AllyUnit_Shield::ShieldNum and the like.

#include "game/state/Board.h"

#define EF_SHIELD_BOARD(X) \
    /* True while the shield holds charges; the player's damage intake ignores hits then. */ \
    X(bool, IsShieldActive, false) \
    /* Charges held, and the most it may hold. */ \
    X(int, ShieldNum, 0) \
    X(int, ShieldMaxNum, 0)

struct ShieldBoard {
    EF_SHIELD_BOARD(EF_BOARD_FIELD)
    // Every field back to its start value.
    static void ResetBoard() { EF_SHIELD_BOARD(EF_BOARD_RESET) }
};
