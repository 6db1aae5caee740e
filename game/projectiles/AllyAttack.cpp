/*
 * Supplies the lookup, adoption and teardown that the five pooled attack components share, and
 * instantiates them for the types the header declares extern. An object taken from a pool goes
 * through Adopt, which finds its component and records the pool, so that a later return has a
 * destination.
 */
#include "game/projectiles/AllyAttack.h"

#include "game/projectiles/C_Battle_AllyArcaneRay.h"
#include "game/projectiles/C_Battle_AllyBullet.h"
#include "game/projectiles/C_Battle_AllyExplosion.h"
#include "game/projectiles/C_Battle_AllyMeteorLand.h"
#include "game/projectiles/C_Battle_AllyTornado.h"
#include "game/projectiles/PooledLookup.h"

template <typename Attack>
AllyAttack<Attack>::~AllyAttack() {
    PooledLookup<Attack>::Forget(pooledRoot_);
}

template <typename Attack>
Attack* AllyAttack<Attack>::OfPooled(engine::GameObject* pooledObject) {
    return PooledLookup<Attack>::Of(pooledObject);
}

template <typename Attack>
Attack* AllyAttack<Attack>::Adopt(BattleBoard::Pool& pool, engine::GameObject* taken) {
    Attack* a = OfPooled(taken);
    if (!a) {
        // No component means no flag of its own, so a fresh false one makes GiveBack append the
        // object.
        bool pooled = false;
        ally_pools::GiveBack(&pool, taken, pooled);
        return nullptr;
    }
    a->HomePool = &pool;
    return a;
}

template class AllyAttack<C_Battle_AllyBullet>;
template class AllyAttack<C_Battle_AllyArcaneRay>;
template class AllyAttack<C_Battle_AllyExplosion>;
template class AllyAttack<C_Battle_AllyTornado>;
template class AllyAttack<C_Battle_AllyMeteorLand>;
