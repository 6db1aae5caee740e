#pragma once

// The electric zone's timings, set by the unit's recompute and read by the zone's routines.
// C_Battle_AllyElectricZone inherits the board, so they stay
// C_Battle_AllyElectricZone::ElectricZone_ADelay and the like.

#include "game/state/Board.h"

#define EF_ELECTRIC_ZONE_BOARD(X) \
    /* The plain zone's pause between windows and the fire ring's window length. */ \
    X(float, ElectricZone_ADelay, 0.2f) \
    /* The plain zone's frame time. */ \
    X(float, ElectricZone_AniDelay, 0.09f)

struct ElectricZoneBoard {
    EF_ELECTRIC_ZONE_BOARD(EF_BOARD_FIELD)
    // Every field back to its start value.
    static void ResetBoard() { EF_ELECTRIC_ZONE_BOARD(EF_BOARD_RESET) }
};
