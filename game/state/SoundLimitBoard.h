#pragma once

// The sound player's limits: effect clips of each type that are playing now. The sound player
// alone changes them, and the battle set-up zeroes them. C_Battle_Manager inherits the board, so
// they stay C_Battle_Manager::SoundEffectLimitNum_BulletFire and the like.

#include "game/state/Board.h"

#define EF_SOUND_LIMIT_BOARD(X) \
    X(int, SoundEffectLimitNum_BulletFire, 0) \
    X(int, SoundEffectLimitNum_BulletHit, 0) \
    X(int, SoundEffectLimitNum_Explosion, 0) \
    X(int, SoundEffectLimitNum_Death, 0) \
    X(int, SoundEffectLimitNum_Blood, 0) \
    X(int, SoundEffectLimitNum_Etc, 0)

struct SoundLimitBoard {
    EF_SOUND_LIMIT_BOARD(EF_BOARD_FIELD)
    // Every field back to its start value.
    static void ResetBoard() { EF_SOUND_LIMIT_BOARD(EF_BOARD_RESET) }
};
