#pragma once

// The attack values of one hit on an enemy, whole, in the order of C_Battle_EnemyUnit's damage
// intake: every ally attack object builds one per enemy it strikes.

namespace ally_attack {

struct Hit {
    int magicId = 0;
    float damage = 0.0f;
    int criRan = 0;
    float criMul = 0.0f;
    float sv1 = 0.0f, sv2 = 0.0f, sv3 = 0.0f, sv4 = 0.0f;
    float stun = 0.0f, freeze = 0.0f;
};

}  // namespace ally_attack
