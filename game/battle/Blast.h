#pragma once

// The values one ally explosion starts with, whole: C_Battle_AllyExplosion's ExplosionAttack list
// as one value, so a launcher names what it sets and leaves the rest 0. It sits with the battle
// world because the enemies' corpse explosion hands one through the battle calls.

namespace ally_attack {

struct Blast {
    int explosionId = 0, magicId = 0;
    float damage = 0.0f;
    int criRan = 0;
    float criMul = 0.0f;
    float area = 0.0f;
    float sv1 = 0.0f, sv2 = 0.0f, sv3 = 0.0f, sv4 = 0.0f;
    float stun = 0.0f, freeze = 0.0f;
};

}  // namespace ally_attack
