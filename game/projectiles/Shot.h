#pragma once

// The values one projectile launch hands to its object, whole: the BulletAttack list of the
// bullets and rays as one value, so a launcher names what it sets and leaves the rest 0.

#include "engine/core/Math.h"

namespace ally_attack {

struct Shot {
    int bulletId = 0, explosionId = 0, magicId = 0;
    engine::Vec3 from{}, to{};  // the launch point and the target point
    float attack = 0.0f;
    float aim = 0.0f;      // the spread
    float aimPlus = 0.0f;  // the angle offset
    int criRan = 0;
    float criMul = 0.0f;
    float pierce = 0.0f, area = 0.0f, size = 0.0f, speed = 0.0f;
    float rayTime = 0.0f;  // read by the arcane ray alone
    float sv1 = 0.0f, sv2 = 0.0f, sv3 = 0.0f, sv4 = 0.0f;
    float stun = 0.0f, freeze = 0.0f;
};

}  // namespace ally_attack
