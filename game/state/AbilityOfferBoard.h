#pragma once

// The level-up offer's shared state, kept across scene changes and read by enemies, items and the
// battle flow. V_Ability_Manager inherits the board, so they stay V_Ability_Manager::AbilityChID
// and the like.

#include "game/state/Board.h"

#define EF_ABILITY_OFFER_BOARD(X) \
    /* Shared offer and trait state, kept across scene changes. */ \
    X(bool, Ability_SelectON, false) \
    X(int, AbilityRetrunNum, 0) /* skips since the last pick, 0 to 3 */ \
    X(int, Armageddon_LevelON, 0) /* the field wipe has joined this run's pool */ \
    X(int, AbilityChID, 0) \
    X(int, AbilityChLevel, 0) \
    X(int, AbilityChSelectID, 0)

struct AbilityOfferBoard {
    EF_ABILITY_OFFER_BOARD(EF_BOARD_FIELD)
    // Every field back to its start value.
    static void ResetBoard() { EF_ABILITY_OFFER_BOARD(EF_BOARD_RESET) }
};
