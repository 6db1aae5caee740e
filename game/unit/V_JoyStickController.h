#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// The virtual joystick that moves the player's unit.
class V_JoyStickController : public engine::Component {
public:
    // The stick direction, normalised (x, y, 0); zero while released and before a battle's first input.
    static inline engine::Vec3 _moveVector{};
};
