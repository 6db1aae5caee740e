#pragma once

// Which idle pool of the battle board each ally attack kind returns to, and the shared steps of
// taking from and giving back to a pool. One table serves the projectile factory and the
// attack objects, so a kind cannot be launched from one pool and put away into another.

#include "game/state/BattleBoard.h"

namespace engine {
class GameObject;
}

namespace ally_pools {

using Pool = BattleBoard::Pool;

// The pool of a projectile type (bullet id of C_Battle_AllyBullet), or null for no type.
Pool* BulletPool(int bulletId);
// The pool of an explosion id (76 and 77 are looks of 75), or null for no id.
Pool* ExplosionPool(int explosionId);

// Takes the first idle object, or returns null when the pool is empty (the caller then skips
// its launch or effect). The caller places the object and then switches it on.
engine::GameObject* Take(Pool& pool);

// Switches the object off and appends it to `pool`, unless `pooled` says it already went back
// since its last start; returning twice is harmless.
void GiveBack(Pool* pool, engine::GameObject* object, bool& pooled);

// Held by every pooled ally attack component. When the last of them goes with its scene the
// ally pools are emptied, so no pool outlives the objects it lists; Live() tells the skills that
// pools and rosters belong to the battle now loaded.
class LiveToken {
public:
    LiveToken();
    ~LiveToken();
    LiveToken(const LiveToken&) = delete;
    LiveToken& operator=(const LiveToken&) = delete;
};
bool Live();

}  // namespace ally_pools
