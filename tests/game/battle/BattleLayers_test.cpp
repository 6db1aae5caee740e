#include "game/battle/BattleLayers.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/battle/C_Battle_EnemyExplosion.h"
#include "game/battle/C_Battle_EnemyUnitVoid.h"
#include "tests/game/battle/BattleFixture.h"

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

namespace {

using AU = C_Battle_AllyUnit;

const engine::BoxCollider* BoxIn(const engine::GameObject* o) {
    return o ? o->GetComponentInChildren<engine::BoxCollider>(true) : nullptr;
}

class BattleLayerPlacesTest : public BattleFixture {};

// Each collider of the battle sits on the layer its handlers answer for: a blast put among the
// attacks would hit enemies instead of the unit, a shield left on the default layer would block
// the unit's own attacks.
TEST_F(BattleLayerPlacesTest, EachColliderSitsOnItsLayer) {
    EnterBattle();
    AU* unit = bm->Script_AllyUnit;
    ASSERT_NE(unit, nullptr);
    C_Battle_EnemyUnit* special = BM::EnemyOfName(*BM::List_BattleUnitEnemySpecial_Empty.front());
    ASSERT_NE(special, nullptr);
    const engine::GameObject* part = nullptr;
    for (const engine::GameObject* p : special->Array_ObjUnitSpecialDummy)
        if (p && !part) part = p;
    engine::GameObject* group = BM::List_LandDecoGroup_Location.front();
    struct Place {
        const char* what;
        const engine::Collider* box;
        Layer layer;
    };
    const Place places[] = {
        {"enemy body", BM::EnemyOfName(*BM::List_BattleUnitEnemy_Empty.front())->BoxCollider_ObjUnit, kEnemy},
        {"special enemy body", special->BoxCollider_ObjUnit, kEnemy},
        {"trap part", BoxIn(part), kEnemyZone},
        {"void zone", BM::List_BattleUnitEnemyVoid_Empty.front()->GetComponent<C_Battle_EnemyUnitVoid>()->BoxCollider_ObjUnit, kEnemyZone},
        {"enemy blast", BM::List_ExplosionEnemy_Empty.front()->GetComponent<C_Battle_EnemyExplosion>()->BoxCollider_ObjExplosionSprite,
         kEnemyZone},
        {"decoration", BoxIn(group->transform().GetChild(1)->gameObject()), kEnemyZone},
        {"terrain group", group->GetComponent<engine::BoxCollider>(), kLand},
        {"field item", BoxIn(BM::List_Item_Enemy.front()), kItem},
        {"wipe ground", BoxIn(bm->Obj_ArmageddonGround_Destroy), kWipe},
        {"unit body", unit->BoxCollider_ObjUnit, kUnitBody},
        {"pickup area", unit->BoxCollider_ObjItemObtainArea, kPickup},
        {"shield", unit->BoxCollider_ObjShield, kShield},
        {"bullet", BoxIn(BM::List_BulletAlly_Empty.front()), kAllyAttack},
        {"explosion", BoxIn(BM::List_ExplosionAlly_Empty.front()), kAllyAttack},
        {"tornado", BoxIn(BM::List_Tornado_Empty.front()), kAllyAttack},
        {"arcane ray", BoxIn(BM::List_BulletArcaneRay_Empty.front()), kAllyAttack},
        {"meteor ground", BoxIn(BM::List_MeteorLand_Empty.front()), kAllyAttack},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(p.what);
        ASSERT_NE(p.box, nullptr);
        EXPECT_EQ(p.box->layer(), p.layer) << Name(p.box->layer());
    }
}

}  // namespace
