#include "game/battle/BattleLayers.h"

#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace battle_layers;

const char* Name(int layer) {
    switch (layer) {
        case kEnemy: return "enemy";
        case kUnitBody: return "unit body";
        case kPickup: return "pickup";
        case kShield: return "shield";
        case kEnemyZone: return "enemy zone";
        case kAllyAttack: return "ally attack";
        case kItem: return "item";
        case kLand: return "land";
        case kWipe: return "wipe";
        default: return "default";
    }
}

struct Meet {
    Layer a, b;
};

// The pairs that play needs, each read off the handler that acts on it: enemies push each other
// apart and hurt the unit's body; the shield blocks enemies and zones; attacks hit enemies; the
// pickup takes items; the unit's body re-centres the terrain; the wipe clears enemies and zones.
constexpr Meet kIntended[] = {
    {kEnemy, kEnemy},       {kEnemy, kUnitBody}, {kEnemy, kShield},     {kEnemy, kAllyAttack}, {kEnemy, kWipe},
    {kUnitBody, kEnemyZone}, {kUnitBody, kLand}, {kShield, kEnemyZone}, {kEnemyZone, kWipe},   {kPickup, kItem},
};

constexpr Layer kNamed[] = {kEnemy, kUnitBody, kPickup, kShield, kEnemyZone, kAllyAttack, kItem, kLand, kWipe};

bool Intended(Layer a, Layer b) {
    for (const Meet& m : kIntended)
        if ((m.a == a && m.b == b) || (m.a == b && m.b == a)) return true;
    return false;
}

// Every pair of the battle's layers, both ways round: the intended pairs meet and no other does.
// A pair dropped from the table (the shield against the zones) lets a zone hurt through the
// shield; an extra one costs candidates every step.
TEST(BattleLayers, TheMeetTableIsExactlyThePairsPlayNeeds) {
    engine::PhysicsWorld world;
    Apply(world);
    for (Layer a : kNamed)
        for (Layer b : kNamed)
            EXPECT_EQ(world.LayersMeet(a, b), Intended(a, b)) << Name(a) << " / " << Name(b);
}

}  // namespace
