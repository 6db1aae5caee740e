#pragma once

// The stick's shared fields, read by the unit and its skills. V_JoyStickController inherits the
// board, so they stay V_JoyStickController::_moveVector and the like.

#include "engine/core/Math.h"
#include "game/state/Board.h"

#define EF_JOYSTICK_BOARD(X) \
    /* The stick direction, normalised (x, y, 0); zero while released and before a battle's first input. */ \
    X(engine::Vec3, _moveVector, {}) \
    /* The direction kept when the finger was lifted. */ \
    X(engine::Vec3, _moveVectorLast, {}) \
    /* World units per second, written by the unit's recompute; the ghost form adds its bonus. */ \
    X(float, UnitAlly_MoveSpeed, 0.0f) \
    X(float, UnitAlly_MoveSpeedBonus, 0.0f) \
    /* Extra HP per regeneration tick while standing still. */ \
    X(float, StopHpRegenRateNum, 0.0f)

struct JoyStickBoard {
    EF_JOYSTICK_BOARD(EF_BOARD_FIELD)
    // Every field back to its start value.
    static void ResetBoard() { EF_JOYSTICK_BOARD(EF_BOARD_RESET) }
};
