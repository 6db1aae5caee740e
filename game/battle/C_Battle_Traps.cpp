/*
 * Computes trap damage from the enemy attack variables as they stand at each call.
 */
#include "game/battle/C_Battle_Traps.h"

#include "engine/core/Math.h"
#include "game/state/Z_Database.h"

namespace battle_traps {

float TrapDamage() {
    using DB = Z_Database;
    // With U 50 and D 20: 1.5 * 20 * 0.8 = 24. D at 100 or more gives 0, never a negative strike.
    return engine::RoundHalfEven((DB::EnemyUnitVar_AttackRatioU + 100.0f) * 0.01f * 20.0f *
                                 engine::Clamp((100.0f - DB::EnemyUnitVar_AttackRatioD) * 0.01f, 0.0f, engine::kNoLimit));
}

}  // namespace battle_traps
