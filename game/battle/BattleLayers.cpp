#include "game/battle/BattleLayers.h"

#include "engine/physics/PhysicsWorld.h"

namespace battle_layers {

namespace {

struct Meet {
    Layer a, b;
};

constexpr Layer kAll[] = {kEnemy, kUnitBody, kPickup, kShield, kEnemyZone, kAllyAttack, kItem, kLand, kWipe};

// Read off the handlers: the unit's body hurts on enemies, zones and trap parts and re-centres
// the terrain; the shield answers enemies and zones; attacks hit enemies; the pickup takes
// items; the wipe clears enemies and zones.
constexpr Meet kMeets[] = {
    {kEnemy, kEnemy},         {kEnemy, kUnitBody},   {kEnemy, kShield},   {kEnemy, kAllyAttack},
    {kEnemy, kWipe},          {kUnitBody, kEnemyZone}, {kUnitBody, kLand}, {kShield, kEnemyZone},
    {kEnemyZone, kWipe},      {kPickup, kItem},
};

}  // namespace

void Apply(engine::PhysicsWorld& world) {
    for (Layer a : kAll)
        for (Layer b : kAll) world.SetLayersMeet(a, b, false);
    for (const Meet& m : kMeets) world.SetLayersMeet(m.a, m.b, true);
}

}  // namespace battle_layers
