#pragma once

// The base of the five pooled ally attack components (bullets, arcane rays, explosions,
// tornadoes and ground patches): the hit list of the current window, the pool the object came
// from, the one-time lookup of the component on its pooled object, the once-only return to a
// pool and the token that empties the pools with their scene.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/state/BattleBoard.h"
#include "game/projectiles/AllyPools.h"

#include <vector>

namespace engine {
class GameObject;
class Transform;
class SpriteRenderer;
class BoxCollider;
class Collider;
struct Sprite;
}  // namespace engine
class V_SoundManager;
template <typename T>
class PooledLookup;

template <typename Attack>
class AllyAttack : public engine::Component {
public:
    ~AllyAttack() override;
    engine::ContactEvents contactEvents() const override { return engine::ContactEvents::Enter; }

    // The component of a pooled object, on it or on its first child, found once.
    static Attack* OfPooled(engine::GameObject* pooledObject);
    // The component of an object just taken from `pool`, homed to that pool; an object without
    // one goes straight back, so a broken template never leaks out of its pool.
    static Attack* Adopt(BattleBoard::Pool& pool, engine::GameObject* taken);

    // The enemies struck in the current hit window.
    std::vector<int> List_EnemyUnitID_Damage;
    // The pool the object was taken from; the return for a kind without its own pool.
    BattleBoard::Pool* HomePool = nullptr;

protected:
    friend class PooledLookup<Attack>;

    // Switches `object` off and appends it to `pool`, once per launch however often called.
    void ReturnTo(BattleBoard::Pool* pool, engine::GameObject* object) {
        ally_pools::GiveBack(pool, object, pooled_);
    }

    engine::GameObject* pooledRoot_ = nullptr;
    // Set by the return, cleared by the next start.
    bool pooled_ = false;
    ally_pools::LiveToken live_;
};

class C_Battle_AllyBullet;
class C_Battle_AllyArcaneRay;
class C_Battle_AllyExplosion;
class C_Battle_AllyTornado;
class C_Battle_AllyMeteorLand;
extern template class AllyAttack<C_Battle_AllyBullet>;
extern template class AllyAttack<C_Battle_AllyArcaneRay>;
extern template class AllyAttack<C_Battle_AllyExplosion>;
extern template class AllyAttack<C_Battle_AllyTornado>;
extern template class AllyAttack<C_Battle_AllyMeteorLand>;
